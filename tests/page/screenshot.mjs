// A picture of the page as a person sees it: the page of a graph file (the
// built-in graph by default) at one step, in a 1280 by 900 window.
//
//   node tests/page/screenshot.mjs PRIM_TRACE_FILE OUT.png [GRAPH_FILE] [STEP]
//
// Exits 77 without Chromium, neato or node_modules/playwright-core.
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, makePage, needs, root } from "./browser.mjs";

const [programArg, outArg, graphArg, step = "27"] = process.argv.slice(2);
if (!programArg || !outArg) {
  console.error("usage: node tests/page/screenshot.mjs PRIM_TRACE_FILE OUT.png [GRAPH_FILE] [STEP]");
  process.exit(2);
}
const program = path.resolve(programArg);
const out = path.resolve(outArg);
// The page's heading is the path the program was given: the built-in
// graph's is given from the project's root, as the README writes it.
let graphFile = graphArg;
if (!graphFile) {
  process.chdir(root);
  graphFile = "examples/builtin-graph.txt";
}
const tools = await needs();
const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-screenshot-"));
try {
  const url = makePage(program, graphFile, path.join(scratch, "page.html"));
  const browser = await launch(tools);
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.goto(`${url}#step=${step}`);
  await page.screenshot({ path: out });
  await browser.close();
  console.log(`${out}: ${path.basename(graphFile)} at #step=${step}, 1280x900`);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
