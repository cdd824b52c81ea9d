// page-bench: how long a page of prim-trace-file --html takes to open in
// headless Chromium, and to show its finished tree after End.
//
//   node bench/page_bench.mjs build/prim-trace-file [REPEATS]
//
// For the built-in graph and random connected graphs of 40, 150 and 500
// vertices (3 edges a vertex, weights 1 to 9, a fixed seed): the page's
// size, its steps, and the best of REPEATS (default 5) of the time from
// navigation to the first position shown, and from the End key to the
// finished tree shown, each at the frame that shows it. Progress goes to
// standard error, the table to standard output. Needs chromium, neato and
// node_modules/playwright-core, as the page test does.
import { mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, makePage, needs, root, watchPositionLine } from "../tests/page/browser.mjs";

const program = process.argv[2];
if (!program) {
  console.error("usage: node bench/page_bench.mjs PRIM_TRACE_FILE [REPEATS]");
  process.exit(2);
}
const repeats = Number(process.argv[3] ?? 5);
const tools = await needs();
const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-page-bench-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));

// A random tree, then random pairs: connected, and the same on every run.
function randomGraphFile(V, E, seed) {
  let state = seed;
  const random = () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
  const below = (n) => Math.floor(random() * n);
  const lines = [];
  for (let v = 1; v < V; v++) lines.push(`${below(v)} ${v} ${1 + below(9)}`);
  while (lines.length < E) lines.push(`${below(V)} ${below(V)} ${1 + below(9)}`);
  const file = path.join(scratch, `random-${V}.txt`);
  writeFileSync(file, `${V} ${E}\n${lines.join("\n")}\n`);
  return file;
}

const graphs = [
  ["built-in", path.join(root, "examples/builtin-graph.txt")],
  ["40 vertices", randomGraphFile(40, 120, 1)],
  ["150 vertices", randomGraphFile(150, 450, 2)],
  ["500 vertices", randomGraphFile(500, 1500, 3)],
];

const browser = await launch(tools);
const rows = [];
for (const [name, file] of graphs) {
  console.error(`${name}: drawing the page`);
  const html = path.join(scratch, `${rows.length}.html`);
  const url = makePage(program, file, html);
  let opened = Infinity;
  let ended = Infinity;
  let steps = 0;
  for (let r = 0; r < repeats; r++) {
    console.error(`${name}: opening it, ${r + 1} of ${repeats}`);
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    await watchPositionLine(context);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.__shown.length > 0, null, { timeout: 60000 });
    await page.keyboard.press("End");
    await page.waitForFunction(() => window.__shown.some((s) => s.text.startsWith("finished")),
      null, { timeout: 60000 });
    const { shown, keyAt } = await page.evaluate(() => ({ shown: window.__shown, keyAt: window.__keyAt }));
    steps = Number(/of (\d+)/.exec(shown[0].text)?.[1] ?? 0);
    opened = Math.min(opened, shown[0].at);
    ended = Math.min(ended, shown.find((s) => s.text.startsWith("finished")).at - keyAt);
    await context.close();
  }
  rows.push([name, (statSync(html).size / 1024).toFixed(1), String(steps), opened.toFixed(0), ended.toFixed(0)]);
}
await browser.close();

console.log(`\nthe page in headless Chromium at 1280x900; best of ${repeats}\n`);
const header = ["graph", "KiB", "steps", "open ms", "End ms"];
const width = [14, 9, 9, 9, 9];
const line = (cells) => cells.map((c, i) => (i === 0 ? c.padEnd(width[i]) : c.padStart(width[i]))).join(" ");
console.log(line(header));
for (const row of rows) console.log(line(row));
