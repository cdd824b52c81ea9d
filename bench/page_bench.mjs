// page-bench: how large a page of prim-trace-file --html is, how long it
// takes to open in headless Chromium, and how long a step takes.
//
//   node bench/page_bench.mjs build/prim-trace-file [REPEATS] [EARLIER_PRIM_TRACE_FILE]
//
// For the built-in graph and random connected graphs of 40, 200, 500 and
// 1000 vertices (E = 3V, weights 1 to 9, a fixed seed): the page's size,
// its steps, and the best of REPEATS (default 5) of the time from
// navigation to the first position shown, and from the End key to the
// finished tree shown, each at the frame that shows it. Then, mid-run, the
// median of 40 steps of each kind: Next and Back (the script's work and
// the layout it causes, to the end of the click), and a step to the frame
// that shows it; and the JS heap after them. With an earlier build named, its pages are measured in
// the same run, and a second table gives each figure's ratio, this build
// to the earlier one. The load average is printed with the tables: on a
// loaded machine the ratios hold better than the figures. Progress goes to
// standard error, the tables to standard output. Needs chromium, neato
// and node_modules/playwright-core, as the page test does.
import { mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, makePage, needs, root, watchPositionLine } from "../tests/page/browser.mjs";

const program = process.argv[2];
if (!program) {
  console.error("usage: node bench/page_bench.mjs PRIM_TRACE_FILE [REPEATS] [EARLIER_PRIM_TRACE_FILE]");
  process.exit(2);
}
const repeats = Number(process.argv[3] ?? 5);
const earlier = process.argv[4];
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
  ["200 vertices", randomGraphFile(200, 600, 2)],
  ["500 vertices", randomGraphFile(500, 1500, 3)],
  ["1000 vertices", randomGraphFile(1000, 3000, 4)],
];

const median = (values) => {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// Mid-run: Next and Back, each to the end of its click with the layout it
// causes, and Next to the frame after it.
async function stepTimes(page) {
  return page.evaluate(async () => {
    const next = document.getElementById("next");
    const back = document.getElementById("back");
    const last = Number(document.getElementById("slider").max);
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    location.hash = `#step=${Math.floor(last / 2)}`;
    await new Promise((resolve) => setTimeout(resolve, 200));
    await frame();
    const timed = async (button) => {
      await frame();
      const from = performance.now();
      button.click();
      void document.body.offsetHeight; // the layout the step causes
      return performance.now() - from;
    };
    const nexts = [], backs = [], framed = [];
    for (let i = 0; i < 40; i++) nexts.push(await timed(next));
    for (let i = 0; i < 40; i++) backs.push(await timed(back));
    for (let i = 0; i < 40; i++) {
      await frame();
      const from = performance.now();
      next.click();
      await frame();
      framed.push(performance.now() - from);
    }
    return { nexts, backs, framed };
  });
}

const browser = await launch(tools);

// One build's figures for one graph: [KiB, steps, open, End, Next, Back, Next to its frame].
async function measure(build, name, file, tag) {
  console.error(`${name}: drawing the page (${tag})`);
  const html = path.join(scratch, `${tag}-${name.replace(/ /g, "-")}.html`);
  const url = makePage(build, file, html);
  let opened = Infinity;
  let ended = Infinity;
  let steps = 0;
  let step = null;
  let heap = 0;
  for (let r = 0; r < repeats; r++) {
    console.error(`${name}: opening it, ${r + 1} of ${repeats} (${tag})`);
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    await watchPositionLine(context);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.__shown.length > 0, null, { timeout: 120000 });
    await page.keyboard.press("End");
    await page.waitForFunction(() => window.__shown.some((s) => s.text.startsWith("finished")),
      null, { timeout: 120000 });
    const { shown, keyAt } = await page.evaluate(() => ({ shown: window.__shown, keyAt: window.__keyAt }));
    steps = Number(/of (\d+)/.exec(shown[0].text)?.[1] ?? 0);
    opened = Math.min(opened, shown[0].at);
    ended = Math.min(ended, shown.find((s) => s.text.startsWith("finished")).at - keyAt);
    if (r === 0) {
      step = await stepTimes(page);
      // The JS heap once the run has been walked to the end and back, after a collection.
      const session = await context.newCDPSession(page);
      await session.send("HeapProfiler.collectGarbage");
      heap = (await session.send("Runtime.getHeapUsage")).usedSize / (1024 * 1024);
    }
    await context.close();
  }
  return [statSync(html).size / 1024, steps, opened, ended, median(step.nexts), median(step.backs), median(step.framed), heap];
}

const rows = [];
for (const [name, file] of graphs) {
  const now = await measure(program, name, file, "this");
  let before = null;
  if (earlier) {
    try {
      before = await measure(earlier, name, file, "earlier");
    } catch (error) {
      console.error(`${name}: the earlier build makes no page: ${error.message.split("\n")[0]}`);
    }
  }
  rows.push([name, now, before]);
}
await browser.close();

const header = ["graph", "KiB", "steps", "open ms", "End ms", "Next ms", "Back ms", "frame ms", "heap MiB"];
const width = [14, 9, 7, 9, 9, 9, 9, 9, 9];
const line = (cells) => cells.map((c, i) => (i === 0 ? c.padEnd(width[i]) : c.padStart(width[i]))).join(" ");
const digits = [1, 0, 0, 0, 1, 1, 1, 1];
console.log(`\nthe page in headless Chromium at 1280x900; open and End: best of ${repeats};`);
console.log(`Next, Back (to the end of the click) and frame (Next to the frame that shows it): median of 40, mid-run`);
console.log(`load average ${os.loadavg().map((l) => l.toFixed(2)).join(" ")} on ${os.cpus().length} CPUs\n`);
console.log(line(header));
for (const [name, now] of rows) console.log(line([name, ...now.map((v, i) => v.toFixed(digits[i]))]));
if (earlier) {
  console.log(`\nthis build against ${earlier}: each figure's ratio, this / earlier\n`);
  console.log(line(header));
  for (const [name, now, before] of rows) {
    const ratio = (v, i) => (before === null ? "-" : i === 1 ? String(v) : (v / before[i]).toFixed(2));
    console.log(line([name, ...now.map(ratio)]));
  }
}
