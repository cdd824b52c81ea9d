// A picture of the page as a person sees it: the page of a graph file (the
// built-in graph by default) at one step, in a 1280 by 900 window or one
// of another size (a phone's, 360x740, is shown as a phone shows it),
// zoomed in by pressing + ZOOM times.
//
//   node tests/page/screenshot.mjs PRIM_TRACE_FILE OUT.png [GRAPH_FILE] [STEP] [WxH] [ZOOM]
//
// Exits 77 without Chromium, neato or node_modules/playwright-core.
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, makePage, needs, root } from "./browser.mjs";

const [programArg, outArg, graphArg, step = "27", size = "1280x900", zoom = "0"] = process.argv.slice(2);
const [width, height] = size.split("x").map(Number);
if (!programArg || !outArg) {
  console.error("usage: node tests/page/screenshot.mjs PRIM_TRACE_FILE OUT.png [GRAPH_FILE] [STEP] [WxH] [ZOOM]");
  process.exit(2);
}
const program = path.resolve(programArg);
const out = path.resolve(outArg);
// The page's heading is the path the program was given: the built-in
// graph's is given from the project's root, as the README writes it.
let graphFile = graphArg;
if (!graphFile || graphFile === "-") {
  process.chdir(root);
  graphFile = "examples/builtin-graph.txt";
}
const tools = await needs();
const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-screenshot-"));
try {
  const url = makePage(program, graphFile, path.join(scratch, "page.html"));
  const browser = await launch(tools);
  const phone = width < 600;
  const page = await browser.newPage({ viewport: { width, height }, isMobile: phone, hasTouch: phone });
  await page.goto(`${url}#step=${step}`);
  for (let i = 0; i < Number(zoom); i++) await page.keyboard.press("+");
  await page.screenshot({ path: out });
  await browser.close();
  console.log(`${out}: ${path.basename(graphFile)} at #step=${step}, ${width}x${height}, zoomed ${zoom} times`);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
