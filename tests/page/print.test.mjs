// The page of a run, printed: headless Chromium's page.pdf(), on landscape
// A4 and US Letter, after each choice of the Print control.
//
//   node tests/page/print.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]
//
// - the built-in run prints 43 sheets for Every step (step 0, 41 steps,
//   the finished tree), 15 for Every entry (step 0, 13 entries, the tree)
//   and 1 for This step, on both papers: nothing of a position falls onto
//   another sheet;
// - each entry's sheet shows the standing after its walk, with all of the
//   walk's trace lines, as worked out by hand below;
// - step 27 printed holds its whole queue and its trace lines;
// - a queue of 88 entries prints whole, on one sheet;
// - printing shows no control, and the printed set is gone once printed.
// The browser's print dialog is never opened: window.print is replaced,
// and page.pdf() prints what the Print control prepared.
// Exits 77 (skipped) without Chromium, neato, playwright-core or
// poppler-utils; with CI=true that is a failure instead.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { checkRunner, launch, makePage, needs, onPath, root, skip } from "./browser.mjs";

const program = process.argv[2];
if (!program) {
  console.error("usage: node tests/page/print.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]");
  process.exit(2);
}
const examples = process.argv[3] ?? path.join(root, "examples");
const tools = await needs();
for (const tool of ["pdfinfo", "pdftotext"]) {
  if (!onPath(tool)) skip(`no ${tool} on PATH (Debian: apt-get install poppler-utils)`);
}

const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-print-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));

const builtinUrl = makePage(program, path.join(examples, "builtin-graph.txt"), path.join(scratch, "builtin.html"));

// A long queue: 0 reaches every other vertex with a heavy edge, then 1
// reaches each of 2..45 with a lighter one. After 1's walk (steps 46 to
// 90) the queue holds the 44 entries (100 + i, i), each stale, and the 44
// entries (50 + i, i): 88 in all. Every entry: 0's walk, 1's, one of two
// steps for each of 2..45, and one of two steps for each stale entry: 90
// entries, 266 steps.
const longLines = ["46 89"];
for (let i = 1; i <= 45; i++) longLines.push(`0 ${i} ${100 + i}`);
for (let i = 2; i <= 45; i++) longLines.push(`1 ${i} ${50 + i}`);
const longFile = path.join(scratch, "long-queue.txt");
writeFileSync(longFile, longLines.join("\n") + "\n");
const longUrl = makePage(program, longFile, path.join(scratch, "long-queue.html"));

const { check, results } = checkRunner();

function tool(name, args) {
  const result = spawnSync(name, args, { encoding: "utf8", timeout: 60_000 });
  if (result.status !== 0) throw new Error(`${name} ${args.join(" ")}: ${result.stderr}`);
  return result.stdout;
}

// Each sheet's text, with its runs of white space made one space.
function sheets(file) {
  const count = Number(/^Pages:\s+(\d+)$/m.exec(tool("pdfinfo", [file]))[1]);
  const texts = [];
  for (let n = 1; n <= count; n++) {
    texts.push(tool("pdftotext", ["-f", String(n), "-l", String(n), file, "-"]).replace(/\s+/g, " "));
  }
  return texts;
}

const browser = await launch(tools);
const problems = [];
const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
page.setDefaultTimeout(60_000); // a hang guard, not a limit
page.on("pageerror", (error) => problems.push(`script error: ${error.message}`));

async function open(url) {
  await page.goto(url);
  await page.evaluate(() => {
    window.printed = 0;
    window.print = () => window.printed++;
  });
}

// Prints a choice of the Print control on a paper; the sheets' texts.
const kPapers = ["A4", "Letter"];
let printedFiles = 0;
async function printed(choice, format) {
  await page.click("#print");
  await page.getByRole("button", { name: choice, exact: true }).click();
  if ((await page.evaluate(() => window.printed)) === 0) throw new Error(`${choice} did not print`);
  const file = path.join(scratch, `printed-${++printedFiles}.pdf`);
  writeFileSync(file, await page.pdf({ format, landscape: true }));
  return sheets(file);
}

function expectSheets(texts, count, what) {
  if (texts.length !== count) throw new Error(`${what}: ${texts.length} sheets, not ${count}`);
}

function expectHolds(text, pieces, what) {
  const missing = pieces.filter((piece) => !text.includes(piece));
  if (missing.length > 0) throw new Error(`${what} lacks ${missing.map((m) => JSON.stringify(m)).join(", ")}`);
}

function expectLacks(text, pieces, what) {
  const found = pieces.filter((piece) => text.includes(piece));
  if (found.length > 0) throw new Error(`${what} holds ${found.map((m) => JSON.stringify(m)).join(", ")}`);
}

await check("builtin-graph: Every step prints 43 sheets, one position each, on A4 and Letter", async () => {
  await open(builtinUrl + "#step=5");
  for (const format of kPapers) {
    const texts = await printed("Every step", format);
    expectSheets(texts, 43, format);
    texts.forEach((text, p) => {
      const line = p === 42 ? "finished · total weight 37" : `step ${p} of 41 ·`;
      if (!text.includes(line)) throw new Error(`${format}: sheet ${p + 1} lacks "${line}"`);
    });
  }
});

// By hand, from the file's adjacency lists: each entry taken, the steps
// of its walk, and the total once walked.
const kWalks = [
  [1, 2, 0], [3, 5, 4], [6, 9, 12], [10, 12, 14], [13, 16, 18], [17, 19, 20], [20, 23, 21],
  [24, 26, 21], [27, 29, 28], [30, 33, 28], [34, 37, 28], [38, 39, 37], [40, 41, 37],
];

await check("builtin-graph: Every entry prints 15 sheets, each walk's standing and trace lines", async () => {
  await open(builtinUrl);
  for (const format of kPapers) {
    const texts = await printed("Every entry", format);
    expectSheets(texts, 15, format);
    expectHolds(texts[0], ["step 0 of 41 ·", "(0, 0) is the start's entry"], `${format}, sheet 1`);
    kWalks.forEach(([first, last, total], i) => {
      expectHolds(texts[i + 1], [`entry ${i + 1} of 13 · steps ${first} to ${last} of 41 · total so far ${total}`],
        `${format}, sheet ${i + 2}`);
    });
    expectHolds(texts[14], ["finished · total weight 37"], `${format}, sheet 15`);
    // 3's walk: to 2, to 4 (which lowers 4's key from 10 to 9), to 5.
    expectHolds(texts[9], ["u = 3, v = 2, weight=7", "u = 3, v = 4, weight=9", "u = 3, v = 5, weight=14",
      "Queue: 4 entries, 3 stale", "(9, 4)", "(10, 4) stale"], `${format}, the sheet of entry 9`);
  }
});

await check("builtin-graph: This step prints step 27 on one sheet, its whole queue and its trace lines alone", async () => {
  await open(builtinUrl + "#step=27");
  for (const format of kPapers) {
    const texts = await printed("This step", format);
    expectSheets(texts, 1, format);
    expectHolds(texts[0], ["step 27 of 41 · total so far 28", "u = 3, v = 2, weight=7",
      "inMST[2]=1, key[2]=8", "Queue: 3 entries, 2 stale", "(7, 7) stale", "(8, 7) stale", "(10, 4)"], format);
    // Neither the lines of step 26 (6's stale walk, to 8) nor of 28 (to 4, lowering its key).
    expectLacks(texts[0], ["u = 6, v = 8", "inMST[8]=1", "u = 3, v = 4", "Update:"], format);
  }
  if ((await page.locator("#position").textContent()) !== "step 27 of 41 · total so far 28") {
    throw new Error("the page no longer shows step 27 once printed");
  }
});

await check("a queue of 88 entries prints whole, on one sheet; Every entry prints 92", async () => {
  await open(longUrl + "#step=90");
  const entries = [];
  for (let i = 2; i <= 45; i++) entries.push(`(${100 + i}, ${i}) stale`, `(${50 + i}, ${i})`);
  for (const format of kPapers) {
    const [text, ...more] = await printed("This step", format);
    if (more.length > 0) throw new Error(`${format}: ${more.length + 1} sheets, not 1`);
    expectHolds(text, ["step 90 of 266", "Queue: 88 entries, 44 stale", ...entries], format);
    const numbers = [...text.matchAll(/(?:^| )(\d+)\. \(/g)].map((m) => Number(m[1]));
    if (Math.max(...numbers) !== 88) throw new Error(`${format}: the queue's numbers end at ${Math.max(...numbers)}`);
  }
  expectSheets(await printed("Every entry", "Letter"), 92, "Every entry, Letter");
});

await check("printing shows no control; the printed set is gone once printed", async () => {
  await open(builtinUrl);
  const controls = page.locator("button, input, select");
  const count = await controls.count();
  if (count < 10) throw new Error(`only ${count} controls found`);
  const shown = async () => {
    const seen = [];
    for (let i = 0; i < count; i++) {
      if (await controls.nth(i).isVisible()) seen.push(await controls.nth(i).evaluate((c) => c.outerHTML.slice(0, 80)));
    }
    return seen;
  };
  await page.emulateMedia({ media: "print" });
  const printedAlone = await shown();
  if (printedAlone.length > 0) throw new Error(`printed, the page shows ${printedAlone.join(", ")}`);
  await page.emulateMedia({ media: "screen" });
  await page.click("#print");
  await page.getByRole("button", { name: "Every step", exact: true }).click();
  await page.emulateMedia({ media: "print" });
  const printedSet = await shown();
  if (printedSet.length > 0) throw new Error(`with a set to print, the page shows ${printedSet.join(", ")}`);
  const sheetsShown = await page.locator("#print-set > *").evaluateAll((all) => all.filter((s) => s.checkVisibility()).length);
  if (sheetsShown !== 43) throw new Error(`${sheetsShown} sheets show in print, not 43`);
  await page.emulateMedia({ media: "screen" });
  await page.pdf({ format: "A4", landscape: true });
  const left = await page.locator("#print-set > *").count();
  if (left > 0) throw new Error(`${left} sheets are left once printed`);
  if (!(await page.locator("#next").isVisible())) throw new Error("the controls are gone from the screen");
});

await check("no script errors", async () => {
  if (problems.length > 0) throw new Error(problems.join("\n"));
});

await browser.close();
const passed = results.filter(Boolean).length;
console.log(`print: ${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
