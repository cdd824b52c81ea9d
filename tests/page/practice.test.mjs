// A page of several graphs, and the progress a page keeps, in headless Chromium.
//
//   node tests/page/practice.test.mjs PRIM_TRACE_FILE EXAMPLES_DIR PAGE_OF_GRAPHS
//
// PAGE_OF_GRAPHS (tests/page_of_graphs.cpp) makes the page of several
// graph files as makePage makes it; here, of three graphs whose runs are
// worked out by hand from vertex 0 (the answers below).
// - "Graph 1 of 3", "Seed 42" and <html data-pass="70">; New graph goes
//   on to the next graph at step 0, with its file's name, its picture and
//   its table, and after the last to the first; in Your turn it goes on
//   to the next graph's questions, each graph keeping its own.
// - The score of the graph on show and the score in all, through graphs
//   and back; once every graph is done, the event says done.
// - A reload comes back to the same graph, level, question and score,
//   a wrong answer still waiting for Go on included, never counted twice;
//   Start again forgets it all; progress kept by another page, or spoilt,
//   is let go of; a one-graph page keeps its progress too.
// - Where storage throws (a private window, a sandboxed frame), the page
//   works as ever and keeps nothing.
// - The event exercise-progress after each answer, on opening and after
//   Start again, with the totals the score shows.
// - 360 pixels wide: no sideways scrolling; no script errors, no requests.
// Exits 77 (skipped) without Chromium, neato or node_modules/playwright-core.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { checkRunner, launch, makePage, needs, requestGuard, run } from "./browser.mjs";

const [program, examples, pageOfGraphs] = process.argv.slice(2);
if (!pageOfGraphs) {
  console.error("usage: node tests/page/practice.test.mjs PRIM_TRACE_FILE EXAMPLES_DIR PAGE_OF_GRAPHS");
  process.exit(2);
}
const tools = await needs();
const started = Date.now();
const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-practice-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));

// --- The graphs, and their runs by hand (Entries only) ------------------------

const tinyFile = path.join(scratch, "tiny.txt");
writeFileSync(tinyFile, "2 1\n0 1 5\n");
const J = "Joins the tree";
const S = "Stale";
const graphs = [
  // The triangle: 0 pushes (1, 1) and (4, 2); 1 joins and pushes (2, 2);
  // 2 joins; (4, 2) is stale. 8 steps: each vertex's two entries, and the stale walk.
  { file: path.join(examples, "triangle.txt"), name: "triangle.txt", vertices: 3, steps: 8,
    answers: ["(0, 0)", J, "(1, 1)", J, "(2, 2)", J, "(4, 2)", S] },
  // The tie: 0 pushes (5, 2) then (5, 1); 1 leaves first, the lower
  // vertex; 1 pushes (2, 3); 3 pushes (2, 2); (5, 2) is stale. 10 steps.
  { file: path.join(examples, "tie.txt"), name: "tie.txt", vertices: 4, steps: 10,
    answers: ["(0, 0)", J, "(5, 1)", J, "(2, 3)", J, "(2, 2)", J, "(5, 2)", S] },
  // One edge: 0, then (5, 1). 2 steps.
  { file: tinyFile, name: "tiny.txt", vertices: 2, steps: 2, answers: ["(0, 0)", J, "(5, 1)", J] },
];
const multiPath = path.join(scratch, "three.html");
writeFileSync(multiPath, run(pageOfGraphs, ["--seed=42", "--pass=70", ...graphs.map((g) => g.file)]));
const multiUrl = pathToFileURL(multiPath).href;
const oneUrl = makePage(program, graphs[0].file, path.join(scratch, "triangle.html"));
const otherUrl = makePage(program, graphs[1].file, path.join(scratch, "tie.html"));

// --- The browser ---------------------------------------------------------------

const browser = await launch(tools);
const { guarded, problems, loads } = requestGuard(browser, new Set([multiUrl, oneUrl, otherUrl]));

// Each event the page dispatches, kept in the page; and, for a browser
// that refuses storage, a localStorage that throws.
function watchProgress() {
  window.__progress = [];
  document.addEventListener("exercise-progress", (event) => window.__progress.push(event.detail));
}
function refuseStorage() {
  Object.defineProperty(window, "localStorage", {
    get() {
      throw new DOMException("The document is sandboxed and lacks the 'allow-same-origin' flag.", "SecurityError");
    },
  });
}

async function opened(url, { address = "", refuse = false, label = "page", options = {} } = {}) {
  const context = await guarded(label, options);
  await context.addInitScript(watchProgress);
  if (refuse) await context.addInitScript(refuseStorage);
  const page = await context.newPage();
  await page.goto(url + address);
  return { context, page };
}

// What the page shows of the graphs and of Your turn.
const shown = (page) => page.evaluate(() => {
  const el = (id) => document.getElementById(id);
  const visible = (e) => !!e && e.checkVisibility();
  return {
    graph: visible(el("graph-shown")) ? el("graph-shown").textContent : "",
    seed: visible(el("seed")) ? el("seed").textContent : "",
    newGraph: visible(el("new-graph")),
    heading: document.querySelector("header .file").textContent,
    title: document.title,
    pass: document.documentElement.dataset.pass,
    rows: document.querySelectorAll("#vertices tbody tr").length,
    nodes: document.querySelectorAll("#picture svg g.node").length,
    pictures: document.querySelectorAll("#picture svg").length,
    position: el("position").textContent,
    address: location.hash,
    question: (el("exercise-question")?.textContent ?? "").replace(/^Right\. /, ""), // the last answer's verdict aside
    scores: Array.from(document.querySelectorAll("#exercise-score strong"), (s) => s.textContent),
    answers: Array.from(document.querySelectorAll("#exercise-answers button"), (b) => b.textContent),
    levels: Array.from(document.querySelectorAll(".exercise-bar button[aria-pressed]"), (b) => `${b.textContent}=${b.getAttribute("aria-pressed")}`),
    progress: window.__progress,
  };
});

const answer = async (page, label) => {
  await page.locator("#exercise-answers button:enabled", { hasText: label }).and(page.locator(`text="${label}"`)).click();
};
const answerAll = async (page, labels) => {
  for (const label of labels) await answer(page, label);
};
const control = (page, name) => page.click(`#exercise button:text-is("${name}")`);

function expectEqual(what, found, expected) {
  if (JSON.stringify(found) !== JSON.stringify(expected)) {
    throw new Error(`${what}: ${JSON.stringify(found)}, expected ${JSON.stringify(expected)}`);
  }
}

const { check, results } = checkRunner();

await check("the page of three graphs: Graph 1 of 3, the seed, data-pass, and New graph through them all", async () => {
  const { context, page } = await opened(multiUrl);
  const seen = [];
  for (let i = 0; i <= graphs.length; i++) {
    const g = graphs[i % graphs.length];
    const now = await shown(page);
    expectEqual(`graph ${i + 1}`, [now.graph, now.seed, now.newGraph, now.heading, now.title, now.pass, now.rows, now.nodes, now.pictures, now.position, now.address],
      [`Graph ${(i % graphs.length) + 1} of 3`, "Seed 42", true, g.name, `Prim's algorithm, step by step: ${g.name}`, "70", g.vertices, g.vertices, 1, `step 0 of ${g.steps} · total so far 0`, "#step=0"]);
    seen.push(now.heading);
    // The controls step the graph on show.
    await page.click("#last");
    const end = await shown(page);
    if (!end.position.startsWith("finished")) throw new Error(`${g.name}: Last shows "${end.position}"`);
    await page.click("#new-graph");
  }
  await context.close();
});

await check("Your turn: New graph goes on to the next graph's questions; the score per graph and in all", async () => {
  const { context, page } = await opened(multiUrl, { address: "#practice" });
  let now = await shown(page);
  expectEqual("the first question", [now.graph, now.question, now.answers, now.scores], ["Graph 1 of 3", "Which entry leaves the queue?", ["(0, 0)"], ["Graph 1 of 3: 0 of 0 right", "In all: 0 of 0 right"]]);
  await answer(page, "(0, 0)");
  await answer(page, S); // wrong: 0 joins
  now = await shown(page);
  expectEqual("after a wrong answer", now.scores, ["Graph 1 of 3: 1 of 2 right", "In all: 1 of 2 right"]);
  await control(page, "Go on");
  await page.click("#new-graph");
  now = await shown(page);
  expectEqual("graph 2", [now.graph, now.heading, now.question, now.answers, now.scores, now.address], ["Graph 2 of 3", "tie.txt", "Which entry leaves the queue?", ["(0, 0)"], ["Graph 2 of 3: 0 of 0 right", "In all: 1 of 2 right"], "#practice"]);
  await answerAll(page, ["(0, 0)", J]);
  now = await shown(page);
  expectEqual("graph 2, two answers", [now.scores, now.answers], [["Graph 2 of 3: 2 of 2 right", "In all: 3 of 4 right"], ["(5, 2)", "(5, 1)"]]);
  // Round to graph 1 again: where it stood, its own score.
  await page.click("#new-graph");
  await page.click("#new-graph");
  now = await shown(page);
  expectEqual("graph 1 again", [now.graph, now.question, now.answers, now.scores], ["Graph 1 of 3", "Which entry leaves the queue?", ["(1, 1)", "(4, 2)"], ["Graph 1 of 3: 1 of 2 right", "In all: 3 of 4 right"]]);
  // Every graph done: each graph's own end, a New graph to go on, and done at the last.
  await answerAll(page, graphs[0].answers.slice(2));
  now = await shown(page);
  expectEqual("graph 1 done", [now.question, now.answers, now.progress.at(-1)], ["Done: 7 of 8 right.", ["New graph"], { right: 9, asked: 10, done: false }]);
  await answer(page, "New graph");
  await answerAll(page, graphs[1].answers.slice(2));
  await page.click("#new-graph");
  await answerAll(page, graphs[2].answers);
  now = await shown(page);
  expectEqual("every graph done", [now.question, now.scores, now.progress.at(-1)],
    ["Done: 4 of 4 right. Every graph done: 21 of 22 right in all.", ["Graph 3 of 3: 4 of 4 right", "In all: 21 of 22 right"], { right: 21, asked: 22, done: true }]);
  await context.close();
});

await check("a reload comes back to the same graph, level, question and score; Start again forgets it", async () => {
  const { context, page } = await opened(multiUrl, { address: "#practice" });
  await answerAll(page, ["(0, 0)", J, "(1, 1)"]);
  await page.click("#new-graph");
  await control(page, "Every step");
  await answerAll(page, ["(0, 0)", J]);
  // Every step: the edges of 0's list, 0-2 of weight 5 first.
  const before = await shown(page);
  if (!/does the edge to 2, of weight 5, lower 2's key\?$/.test(before.question)) throw new Error(`question "${before.question}"`);
  await page.reload();
  let now = await shown(page);
  expectEqual("after the reload", [now.graph, now.heading, now.question, now.scores, now.levels, now.answers, now.progress],
    ["Graph 2 of 3", "tie.txt", before.question, before.scores, ["Entries only=false", "Every step=true"], before.answers, [{ right: 5, asked: 5, done: false }]]);
  // A wrong answer whose Go on waits comes back waiting, counted once.
  await answer(page, "Changes nothing");
  const wrong = await shown(page);
  await page.reload();
  now = await shown(page);
  expectEqual("a wrong answer, reloaded", [now.question, now.scores, now.answers], [wrong.question, ["Graph 2 of 3: 2 of 3 right", "In all: 5 of 6 right"], ["Lowers the key", "Changes nothing", "Go on"]]);
  await control(page, "Go on");
  now = await shown(page);
  if (!/does the edge to 1, of weight 5, lower 1's key\?$/.test(now.question)) throw new Error(`after Go on: "${now.question}"`);
  // Stepping, the graph on show is kept too.
  await page.click("#your-turn");
  await page.click("#new-graph");
  await page.click("#next");
  await page.reload();
  now = await shown(page);
  expectEqual("stepping graph 3, reloaded", [now.graph, now.heading, now.address, now.position.startsWith("step 1 of 2 ")], ["Graph 3 of 3", "tiny.txt", "#step=1", true]);
  await page.click("#your-turn");
  await control(page, "Start again");
  now = await shown(page);
  expectEqual("Start again", [now.graph, now.question, now.scores, now.progress.at(-1)], ["Graph 1 of 3", "Which entry leaves the queue?", ["Graph 1 of 3: 0 of 0 right", "In all: 0 of 0 right"], { right: 0, asked: 0, done: false }]);
  await page.reload();
  now = await shown(page);
  expectEqual("Start again, reloaded", [now.graph, now.question, now.scores], ["Graph 1 of 3", "Which entry leaves the queue?", ["Graph 1 of 3: 0 of 0 right", "In all: 0 of 0 right"]]);
  await context.close();
});

await check("progress spoilt or kept in another form is let go of", async () => {
  const { context, page } = await opened(multiUrl, { address: "#practice" });
  const key = await page.evaluate(() => JSON.parse(document.getElementById("page-data").textContent).progress);
  const spoilt = [
    "not JSON",
    JSON.stringify({ graph: 5, level: 0, graphs: [] }),
    JSON.stringify({ graph: 0, level: 0, graphs: [{ at: 2, answers: [[0, 0], [1, 7]] }] }),
    JSON.stringify({ graph: 0, level: 0, graphs: [{ at: 1, answers: [[0, 0], [0, 0]] }] }),
    JSON.stringify({ graph: 0, level: 0, graphs: [{ at: 99, answers: [] }] }),
    JSON.stringify({ graph: 0, level: 3, graphs: [] }),
    JSON.stringify({ graph: 0, level: 0, graphs: [{ at: 0, answers: [[0, 0]] }] }),
  ];
  for (const text of spoilt) {
    await page.evaluate(([k, t]) => localStorage.setItem(k, t), [key, text]);
    await page.reload();
    const now = await shown(page);
    expectEqual(`kept ${text}`, [now.graph, now.question, now.scores], ["Graph 1 of 3", "Which entry leaves the queue?", ["Graph 1 of 3: 0 of 0 right", "In all: 0 of 0 right"]]);
  }
  await context.close();
});

await check("a page of one graph keeps its progress, under a key of its own", async () => {
  const { context, page } = await opened(oneUrl, { address: "#practice" });
  await answerAll(page, ["(0, 0)", J, "(4, 2)"]);
  const before = await shown(page);
  expectEqual("one graph", [before.graph, before.seed, before.newGraph, before.scores], ["", "", false, ["2 of 3 right"]]);
  await page.reload();
  const now = await shown(page);
  expectEqual("reloaded", [now.question, now.scores, now.answers], [before.question, before.scores, before.answers]);
  const other = await context.newPage();
  await other.goto(`${otherUrl}#practice`);
  const fresh = await shown(other);
  expectEqual("another page", fresh.scores, ["0 of 0 right"]);
  await context.close();
});

await check("where storage is refused, the page works and keeps nothing", async () => {
  for (const [label, refuse, options] of [["sandboxed", true, {}], ["quota", false, {}]]) {
    const { context, page } = await opened(multiUrl, { address: "#practice", refuse, label });
    if (!refuse) await page.evaluate(() => { Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); }; });
    await answerAll(page, ["(0, 0)", J]);
    await page.click("#new-graph");
    await answer(page, "(0, 0)");
    let now = await shown(page);
    expectEqual(`${label}: playing`, [now.graph, now.scores, now.progress.at(-1)], ["Graph 2 of 3", ["Graph 2 of 3: 1 of 1 right", "In all: 3 of 3 right"], { right: 3, asked: 3, done: false }]);
    await page.reload();
    if (!refuse) await page.evaluate(() => { Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); }; });
    now = await shown(page);
    expectEqual(`${label}: reloaded`, [now.graph, now.scores], ["Graph 1 of 3", ["Graph 1 of 3: 0 of 0 right", "In all: 0 of 0 right"]]);
    void options;
    await context.close();
  }
});

await check("360 pixels wide: Graph 1 of 3, New graph and the scores fit, in Your turn too", async () => {
  const { context, page } = await opened(multiUrl, { options: { viewport: { width: 360, height: 740 } } });
  const wide = () => page.evaluate(() => document.documentElement.scrollWidth);
  const found = [];
  if ((await wide()) > 360) found.push(`stepping: ${await wide()} pixels wide`);
  await page.click("#your-turn");
  await answerAll(page, ["(0, 0)", S]);
  if ((await wide()) > 360) found.push(`Your turn: ${await wide()} pixels wide`);
  const button = await page.locator("#new-graph").boundingBox();
  if (!button || button.x + button.width > 360) found.push(`New graph at ${JSON.stringify(button)}`);
  if (found.length > 0) throw new Error(found.join("; "));
  await context.close();
});

// print.js reads the data once: the sets it prints are still the graph on show's.
await check("Print prints the graph on show: every step and every entry of the tie, after New graph", async () => {
  const { context, page } = await opened(multiUrl);
  await page.evaluate(() => { window.print = () => {}; });
  await page.click("#new-graph");
  const found = [];
  // The tie: 12 positions (step 0, 10 steps, the finished tree); 5
  // entries taken, a sheet each, besides step 0 and the tree.
  for (const [choice, sheets] of [["Every step", 12], ["Every entry", 7]]) {
    await page.click("#print");
    await page.click(`#print-choices button:text-is("${choice}")`);
    const printed = await page.evaluate(() => ({
      sheets: document.querySelectorAll("#print-set .print-page").length,
      nodes: document.querySelectorAll("#print-set .print-page:first-child svg g.node").length,
      title: document.querySelector("#print-set .print-title")?.textContent,
    }));
    if (printed.sheets !== sheets || printed.nodes !== 4 || !printed.title.endsWith("tie.txt")) found.push(`${choice}: ${JSON.stringify(printed)}`);
    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
  }
  if (found.length > 0) throw new Error(found.join("; "));
  await context.close();
});

await check("no script errors, no console errors, no request for anything but the pages", async () => {
  if (loads() < 10) throw new Error(`only ${loads()} page loads went through the check of requests`);
  if (problems.length > 0) throw new Error(problems.slice(0, 12).join("\n"));
});

await browser.close();
const passed = results.filter(Boolean).length;
console.log(`practice: ${passed} passed, ${results.length - passed} failed (${((Date.now() - started) / 1000).toFixed(1)} s)`);
process.exit(passed === results.length ? 0 : 1);
