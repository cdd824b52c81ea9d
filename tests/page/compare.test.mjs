// The page's table of the three queues (prim-trace-file --html), in
// headless Chromium: the table --compare prints, for the graph on show.
//
//   node tests/page/compare.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]
//
// - The built-in graph's table, worked out by hand from its lists (the
//   README's "Three queues"), with the row of the page's queue in bold
//   and no other: keys by default, edges and indexed with --queue.
// - A graph with two-place weights: the page's cells are --compare's,
//   read from its output, the total with the file's places.
// - A practice page (--practice=2 --seed=3): New graph shows the second
//   graph's table, which is --compare's of the second graph file
//   (--graphs), and going on again shows the first's once more.
// - At 360 pixels wide the table scrolls inside its box, never the page.
// - No script errors, and no request for anything but the page itself.
// Exits 77 (skipped) without Chromium, neato or node_modules/playwright-core;
// with CI=true that is a failure instead, since CI installs them.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { checkRunner, launch, makePage, needs, requestGuard, root, run } from "./browser.mjs";

const program = process.argv[2];
if (!program) {
  console.error("usage: node tests/page/compare.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]");
  process.exit(2);
}
const examples = process.argv[3] ?? path.join(root, "examples");
const tools = await needs();
const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-compare-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));

const header = ["queue", "pushed", "taken", "stale", "decreased", "largest", "steps", "total"];
// The built-in graph from 0, by hand: keys pushes the start's entry and one
// per lowered key (12), 4 of them stale, at most 6 waiting (after 2's walk),
// and walks 41 entries; edges pushes 14 edges, drops 6 (34 steps: 28
// entries and the 6 drops); indexed inserts each vertex once and decreases
// 4 keys, at most 4 waiting. Each tree weighs 37.
const builtinTable = [
  header,
  ["keys", "13", "13", "4", "0", "6", "41", "37"],
  ["edges", "14", "14", "6", "0", "8", "34", "37"],
  ["indexed", "9", "9", "0", "4", "4", "28", "37"],
];

// --compare's output as cells: a row a line, split at the spaces.
function compareCells(args) {
  return run(program, ["--compare", ...args]).trimEnd().split("\n").map((line) => line.trim().split(/ +/));
}

const builtin = path.join(examples, "builtin-graph.txt");
const decimal = path.join(examples, "decimal-weights.txt");
const pages = {};
for (const queue of ["keys", "edges", "indexed"]) {
  pages[queue] = makePage(program, builtin, path.join(scratch, `builtin-${queue}.html`), [`--queue=${queue}`]);
}
pages.decimal = makePage(program, decimal, path.join(scratch, "decimal.html"), ["--queue=edges"]);
const practicePath = path.join(scratch, "practice.html");
writeFileSync(practicePath, run(program, ["--practice=2", "--seed=3"]));
pages.practice = pathToFileURL(practicePath).href;
const graphsDir = scratch;
run(program, ["--practice=2", "--seed=3", `--graphs=${graphsDir}`]);
const practiceFiles = [1, 2].map((k) => path.join(graphsDir, `practice-${k}.txt`));

const browser = await launch(tools);
const { guarded, problems } = requestGuard(browser, new Set(Object.values(pages)));
const { check, results } = checkRunner();

// The table on show: its heading, its cells, and the rows in bold.
function shownTable() {
  const table = document.getElementById("queues");
  const heading = table.closest(".queues-table").previousElementSibling;
  const rows = [...table.rows];
  return {
    heading: heading.tagName + " " + heading.textContent,
    cells: rows.map((row) => [...row.cells].map((cell) => cell.textContent)),
    bold: [...table.tBodies[0].rows].filter((row) => [...row.cells].every((cell) => Number(getComputedStyle(cell).fontWeight) >= 700))
      .map((row) => row.cells[0].textContent),
  };
}

async function tableOf(url, options = {}) {
  const context = await guarded(url, options);
  const page = await context.newPage();
  await page.goto(url);
  const table = await page.evaluate(shownTable);
  return { context, page, table };
}

function same(found, expected, what) {
  if (JSON.stringify(found) !== JSON.stringify(expected)) {
    throw new Error(`${what}:\n  found    ${JSON.stringify(found)}\n  expected ${JSON.stringify(expected)}`);
  }
}

for (const queue of ["keys", "edges", "indexed"]) {
  await check(`the built-in graph's table by hand, ${queue}'s row in bold`, async () => {
    const { context, table } = await tableOf(pages[queue]);
    same(table.heading, "H2 The three queues", "heading");
    same(table.cells, builtinTable, "cells");
    same(table.bold, [queue], "rows in bold");
    await context.close();
  });
}

await check("two-place weights: the page's table is --compare's", async () => {
  const expected = compareCells([decimal]);
  if (expected[1][7] !== "1.67") throw new Error(`--compare's total: ${expected[1][7]}, by hand 1.67`);
  const { context, table } = await tableOf(pages.decimal);
  same(table.cells, expected, "cells");
  same(table.bold, ["edges"], "rows in bold");
  await context.close();
});

await check("a practice page: New graph shows the second graph's table, and then the first's", async () => {
  const [first, second] = practiceFiles.map((file) => compareCells([file]));
  if (JSON.stringify(first) === JSON.stringify(second)) throw new Error("the two graphs' tables are alike");
  const { context, page, table } = await tableOf(pages.practice);
  same(table.cells, first, "graph 1's cells");
  await page.click("#new-graph");
  const next = await page.evaluate(shownTable);
  same(next.cells, second, "graph 2's cells");
  same(next.bold, ["keys"], "graph 2's rows in bold");
  await page.click("#new-graph");
  same((await page.evaluate(shownTable)).cells, first, "graph 1's cells again");
  await context.close();
});

await check("360 pixels wide: the table scrolls in its box, the page never sideways", async () => {
  const { context, page, table } = await tableOf(pages.decimal, {
    viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true,
  });
  same(table.cells.length, 4, "rows");
  const widths = await page.evaluate(() => {
    const box = document.querySelector(".queues-table").getBoundingClientRect();
    return { page: document.documentElement.scrollWidth, right: box.right, screen: window.innerWidth };
  });
  if (widths.page > widths.screen || widths.right > widths.screen) {
    throw new Error(`wider than the screen: ${JSON.stringify(widths)}`);
  }
  await context.close();
});

await browser.close();
for (const problem of problems) console.log(`FAIL ${problem}`);
const failed = results.filter((ok) => !ok).length + problems.length;
console.log(failed === 0 ? "all passed" : `${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
