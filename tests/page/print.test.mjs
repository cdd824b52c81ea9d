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
//   walk's trace lines and the sentence of each of its steps, as worked
//   out by hand below: a stale entry's sheet says that it is stale;
// - every sheet of each choice carries the legend of the marks, each
//   drawn with its look;
// - the picture takes the sheet's whole free width beside the panel and,
//   the built-in graph being taller than wide, its whole height below the
//   head; every text of a sheet, the picture's numbers among them, is at
//   least 8 pt on the printed page (pdftohtml's font sizes);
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
for (const tool of ["pdfinfo", "pdftotext", "pdftohtml"]) {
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

// Prints a choice of the Print control on a paper; the PDF file. The
// sheets as prepared, before the browser prints and empties them:
// `prepared.legends`, each one's legend (legendsDrawn), and
// `prepared.boxes`, each one's boxes as laid out for print (sheetBoxes).
const kPapers = ["A4", "Letter"];
let printedFiles = 0;
const prepared = { legends: [], boxes: [] };
async function printedFile(choice, format) {
  await page.click("#print");
  await page.getByRole("button", { name: choice, exact: true }).click();
  if ((await page.evaluate(() => window.printed)) === 0) throw new Error(`${choice} did not print`);
  prepared.legends = await legendsDrawn();
  await page.emulateMedia({ media: "print" });
  prepared.boxes = await sheetBoxes();
  const file = path.join(scratch, `printed-${++printedFiles}.pdf`);
  writeFileSync(file, await page.pdf({ format, landscape: true }));
  await page.emulateMedia({ media: "screen" }); // the page's own again, with its controls
  return file;
}

// The sheets' texts.
async function printed(choice, format) {
  return sheets(await printedFile(choice, format));
}

// Each text of each sheet with its font size in points, as pdftohtml
// reads the PDF: at -zoom 3 it writes a font's size in thirds of a point,
// rounded down, so that 24 is 8 pt or more.
function fontSizes(file) {
  const xml = tool("pdftohtml", ["-xml", "-i", "-stdout", "-q", "-zoom", "3", file]);
  const sizeOf = new Map();
  for (const [, id, size] of xml.matchAll(/<fontspec id="(\d+)" size="(-?\d+)"/g)) sizeOf.set(id, Number(size) / 3);
  return xml.split(/<page /).slice(1).map((one) =>
    [...one.matchAll(/<text [^>]*font="(\d+)"[^>]*>(.*?)<\/text>/g)].map(([, font, text]) => ({
      points: sizeOf.get(font),
      text: text.replace(/<[^>]*>/g, ""),
    })));
}

// The legend of the marks, as every sheet says it: each mark of the
// picture and the queue, named by its look.
const kLegend = [
  "filled: in the tree", "white: not in the tree yet", "dashed circle: not reached yet",
  "double circle: the start", "thick orange outline: the vertex whose list is walked",
  "thick black: an edge of the tree", "dashed blue: the edge a vertex's key comes from",
  "orange, a step thicker, weight in bold: the entry examined", "thin grey: any other edge",
  "struck through: a stale entry",
];

// Each sheet prepared: its legend's marks, each with its drawn sample.
async function legendsDrawn() {
  return page.locator("#print-set .print-page").evaluateAll((sheets) => sheets.map((sheet) =>
    [...sheet.querySelectorAll(".legend li")].map((item) => {
      const sample = item.querySelector("svg circle, svg line, .stale-sample");
      return !sample ? "none" : sample.matches(".stale-sample")
        ? getComputedStyle(sample).textDecorationLine : sample.tagName;
    })));
}

function expectLegends(texts, drawn, what) {
  texts.forEach((text, n) => expectHolds(text, kLegend, `${what}, sheet ${n + 1}`));
  // Five vertices, four edges, and a struck-through entry.
  const expected = "circle circle circle circle circle line line line line line-through";
  drawn.forEach((marks, n) => {
    if (marks.join(" ") !== expected) throw new Error(`${what}, sheet ${n + 1}: the legend draws ${marks.join(" ")}`);
  });
  if (drawn.length !== texts.length) throw new Error(`${what}: ${drawn.length} legends for ${texts.length} sheets`);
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
    expectLegends(texts, prepared.legends, `${format}, Every step`);
  }
});

// By hand, from the file's adjacency lists: each entry taken, the steps
// of its walk, and the total once walked.
const kWalks = [
  [1, 2, 0], [3, 5, 4], [6, 9, 12], [10, 12, 14], [13, 16, 18], [17, 19, 20], [20, 23, 21],
  [24, 26, 21], [27, 29, 28], [30, 33, 28], [34, 37, 28], [38, 39, 37], [40, 41, 37],
];
// The entries in the order taken, as (key, vertex): the key a vertex
// joins the tree with, or null for a stale entry, whose vertex is in the
// tree already.
const kTaken = [
  [0, 0, 0], [4, 1, 4], [8, 2, 8], [2, 8, 2], [4, 5, 4], [2, 6, 2], [1, 7, 1],
  [6, 6, null], [7, 3, 7], [7, 7, null], [8, 7, null], [9, 4, 9], [10, 4, null],
];

// The opening of each sentence of an entry's walk, as the page says it:
// the first step says what the entry taken does, each later one why the
// list is walked.
function walkSentences([first, last], [key, vertex, joins]) {
  const entry = `(${key}, ${vertex})`;
  const said = [];
  for (let step = first; step <= last; step++) {
    const why = step > first
      ? (joins === null ? `${vertex}'s list is walked again, for the stale entry ${entry};`
        : `${vertex}'s list is walked, since ${entry} left the queue;`)
      : (joins === null ? `${entry} leaves the queue, but ${vertex} is in the tree already: the entry is stale,`
        : `${entry} leaves the queue, and ${vertex} joins the tree with weight ${joins};`);
    said.push(`Step ${step} of 41: ${why}`);
  }
  return said;
}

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
    expectLegends(texts, prepared.legends, `${format}, Every entry`);
  }
});

await check("builtin-graph: each entry's sheet says every step of its walk; a stale entry's, that it is stale", async () => {
  await open(builtinUrl + "#step=12");
  for (const format of kPapers) {
    const texts = await printed("Every entry", format);
    expectSheets(texts, 15, format);
    expectHolds(texts[0], ["Step 0 of 41: (0, 0) is the start's entry, alone in the queue"], `${format}, sheet 1`);
    kWalks.forEach((walk, i) => {
      const what = `${format}, the sheet of entry ${i + 1}`;
      expectHolds(texts[i + 1], walkSentences(walk, kTaken[i]), what);
      // Only its own walk's: not the step before it, nor the one after.
      expectLacks(texts[i + 1], [`Step ${walk[0] - 1} of 41:`, `Step ${walk[1] + 1} of 41:`], what);
    });
    // (6, 6): 6's list, to 5, 7 and 8, all in the tree; its sentences whole.
    expectHolds(texts[8], [
      "Step 24 of 41: (6, 6) leaves the queue, but 6 is in the tree already: the entry is stale, and 6's list is " +
        "walked again; the edge to 5, of weight 2, changes nothing: 5 is in the tree.",
      "Step 25 of 41: 6's list is walked again, for the stale entry (6, 6); the edge to 7, of weight 1, changes " +
        "nothing: 7 is in the tree.",
      "Step 26 of 41: 6's list is walked again, for the stale entry (6, 6); the edge to 8, of weight 6, changes " +
        "nothing: 8 is in the tree.",
    ], `${format}, the sheet of (6, 6)`);
    expectHolds(texts[14], ["Finished. The queue is empty, so the tree is grown: total weight 37."], `${format}, sheet 15`);
  }
});

// Each sheet's boxes in millimetres, laid out for print: the sheet, the
// room below its head, the picture and the panel's first column.
async function sheetBoxes() {
  return page.locator("#print-set .print-page").evaluateAll((sheets) => sheets.map((sheet) => {
    const mm = 96 / 25.4;
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left / mm, right: r.right / mm, top: r.top / mm, bottom: r.bottom / mm, width: r.width / mm, height: r.height / mm };
    };
    const body = sheet.querySelector(".print-body");
    return {
      sheet: box(sheet), body: box(body), picture: box(sheet.querySelector(".print-picture svg")),
      panel: box(sheet.querySelector(".print-steps")), gap: parseFloat(getComputedStyle(body).columnGap) / mm,
      scaled: sheet.firstElementChild.style.transform !== "",
    };
  }));
}

const at = (mm) => mm.toFixed(1);

// The picture on each sheet takes all the room the panel leaves it: the
// whole width from the sheet's left edge to the panel, and, `tall`, the
// whole height below the head too; it stays inside the sheet, and the
// panel keeps two columns of words, not a strip.
function expectPictureFills(boxes, tall, what) {
  boxes.forEach(({ sheet, body, picture, panel, gap, scaled }, n) => {
    const where = `${what}, sheet ${n + 1}`;
    if (scaled) throw new Error(`${where} is scaled down to fit`);
    const freeWidth = panel.left - gap - sheet.left;
    if (Math.abs(picture.left - sheet.left) > 0.3 || picture.width < freeWidth - 0.3 || picture.right > panel.left - gap + 0.3) {
      throw new Error(`${where}: the picture spans ${at(picture.left)} to ${at(picture.right)} mm, the free width ${at(sheet.left)} to ${at(sheet.left + freeWidth)} mm`);
    }
    const freeHeight = sheet.bottom - body.top;
    if ((tall && picture.height < freeHeight - 0.5) || picture.bottom > sheet.bottom + 0.3) {
      throw new Error(`${where}: the picture is ${at(picture.height)} mm tall, the room below the head ${at(freeHeight)} mm`);
    }
    if (sheet.right - panel.left < 120) throw new Error(`${where}: the panel is ${at(sheet.right - panel.left)} mm wide`);
  });
}

function describe([{ sheet, body, picture, panel, gap }]) {
  return `the picture ${at(picture.width)} × ${at(picture.height)} mm, the free room ` +
    `${at(panel.left - gap - sheet.left)} × ${at(sheet.bottom - body.top)} mm`;
}

await check("builtin-graph: the picture fills the sheet's free width and height; every text at least 8 pt", async () => {
  await open(builtinUrl);
  for (const format of kPapers) {
    const file = await printedFile("Every entry", format);
    const { boxes } = prepared;
    if (boxes.length !== 15) throw new Error(`${format}: ${boxes.length} sheets laid out, not 15`);
    expectPictureFills(boxes, true, format);
    const sizes = fontSizes(file);
    const least = Math.min(...sizes.flat().map(({ points }) => points));
    console.log(`     ${format}: ${describe(boxes)}; the least text ${least.toFixed(2)} pt`);
    if (sizes.length !== 15) throw new Error(`${format}: pdftohtml reads ${sizes.length} pages, not 15`);
    sizes.forEach((texts, n) => {
      const small = texts.filter(({ points }) => !(points >= 8)).map(({ points, text }) => `"${text}" ${points?.toFixed(2)} pt`);
      if (small.length > 0) throw new Error(`${format}, sheet ${n + 1}: under 8 pt: ${small.join(", ")}`);
      // The picture's numbers are among them: every weight of the graph.
      const words = new Set(texts.map(({ text }) => text.trim()));
      const missing = ["1", "2", "4", "6", "7", "8", "9", "10", "11", "14"].filter((weight) => !words.has(weight));
      if (missing.length > 0) throw new Error(`${format}, sheet ${n + 1}: no weight ${missing.join(", ")} read alone`);
    });
  }
});

// decimal-weights.txt is drawn about as wide as tall: its picture is
// bounded by the sheet's width beside the panel, not by its height, and
// the legend goes below it where it fits, so that no sheet is scaled.
await check("decimal-weights: the picture fills the sheet's free width", async () => {
  const url = makePage(program, path.join(examples, "decimal-weights.txt"), path.join(scratch, "decimal.html"));
  await open(url);
  await printedFile("Every entry", "A4");
  const { boxes } = prepared;
  if (boxes.length < 3) throw new Error(`${boxes.length} sheets laid out`);
  expectPictureFills(boxes, false, "A4");
  console.log(`     A4: ${describe(boxes)}`);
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
    expectHolds(texts[0], ["Step 27 of 41: (7, 3) leaves the queue, and 3 joins the tree with weight 7;"], format);
    expectLacks(texts[0], ["Step 26 of 41:", "Step 28 of 41:"], format);
    expectLegends(texts, prepared.legends, `${format}, This step`);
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
