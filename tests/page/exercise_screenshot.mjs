// A picture of "Your turn" as a learner sees it after a wrong answer: the
// built-in run in Entries only, answered as the README's walk says up to
// the tie after row 8, where (7, 7) is picked instead of (7, 3); in a
// 1280 by 900 window.
//
//   node tests/page/exercise_screenshot.mjs PRIM_TRACE_FILE OUT.png
//
// Exits 77 without Chromium, neato or node_modules/playwright-core.
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, makePage, needs, root } from "./browser.mjs";

const [programArg, outArg, size = "360x740"] = process.argv.slice(2);
const [width, height] = size.split("x").map(Number);
if (!programArg || !outArg) {
  console.error("usage: node tests/page/exercise_screenshot.mjs PRIM_TRACE_FILE OUT.png [WxH]");
  process.exit(2);
}
const program = path.resolve(programArg);
const out = path.resolve(outArg);
process.chdir(root); // the page's heading is the path as the README writes it
const tools = await needs();
const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-screenshot-"));
try {
  const url = makePage(program, "examples/builtin-graph.txt", path.join(scratch, "page.html"));
  const browser = await launch(tools);
  const phone = width < 600;
  const page = await browser.newPage({ viewport: { width, height }, isMobile: phone, hasTouch: phone });
  await page.goto(`${url}#practice`);
  // Rows 1 to 8 of the walk: each entry taken, then whether it joins.
  const rows = ["(0, 0)", "(4, 1)", "(8, 2)", "(2, 8)", "(4, 5)", "(2, 6)", "(1, 7)", "(6, 6)"];
  for (const [row, entry] of rows.entries()) {
    await page.click(`#exercise-answers button:text-is("${entry}")`);
    await page.click(`#exercise-answers button:text-is("${row === 7 ? "Stale" : "Joins the tree"}")`);
  }
  await page.click('#exercise-answers button:text-is("(7, 7)")');
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.screenshot({ path: out });
  await browser.close();
  console.log(`${out}: Your turn, (7, 7) picked at the tie, ${width}x${height}`);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
