// "Your turn" with the edges and the indexed queue (prim-trace-file --html
// --queue=edges|indexed), in headless Chromium.
//
//   node tests/page/queue_exercise.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]
//
// On the built-in graph, the runs worked out by hand from its adjacency
// lists (README, "Three queues"):
// - edges: a learner who answers as the book's lazy version runs scores
//   28 of 28 in Entries only (14 edges taken, each joining or dropped) and
//   56 of 56 in Every step (28 examined entries more: does the edge go
//   into the queue?); while each question waits the page shows the step
//   before it;
// - indexed: 9 of 9 in Entries only and 37 of 37 in Every step (28
//   examined entries: inserted, decreased, or nothing?);
// - a wrong answer at the first drop (6-8 6, step 24) and at the first
//   decrease (the edge 8-7 of weight 7, step 12) gets its sentence; so does
//   a wrong edge picked while an edge to drop is least;
// - no script errors, and no request for anything but the page itself.
// The keys queue's exercise is tests/page/exercise.test.mjs's.
// Exits 77 (skipped) without Chromium, neato or node_modules/playwright-core.
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { checkRunner, launch, makePage, needs, requestGuard, root } from "./browser.mjs";

const program = process.argv[2];
if (!program) {
  console.error("usage: node tests/page/queue_exercise.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]");
  process.exit(2);
}
const examples = process.argv[3] ?? path.join(root, "examples");
const tools = await needs();
const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-queue-exercise-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));

const builtin = path.join(examples, "builtin-graph.txt");
const pages = {};
for (const queue of ["edges", "indexed"]) {
  pages[queue] = makePage(program, builtin, path.join(scratch, `${queue}.html`), [`--queue=${queue}`]);
}

// --- The runs, by hand ---------------------------------------------------------
// Adjacency lists of the built-in graph, in the file's order:
//   0: 1 4, 7 8           3: 2 7, 4 9, 5 14        6: 5 2, 7 1, 8 6
//   1: 0 4, 2 8, 7 11     4: 3 9, 5 10             7: 0 8, 1 11, 6 1, 8 7
//   2: 1 8, 3 7, 8 2, 5 4 5: 2 4, 3 14, 4 10, 6 2  8: 2 2, 6 6, 7 7
// Edges: the start's walk is steps 1-2; each edge taken, dropped or not,
// and the step at which it leaves; a drop is a step of its own.
const kEdgeTakes = [
  ["0-1 4", false, 3], ["0-7 8", false, 6], ["7-6 1", false, 10], ["6-5 2", false, 13],
  ["5-2 4", false, 17], ["2-8 2", false, 21], ["6-8 6", true, 24], ["7-8 7", true, 25],
  ["2-3 7", false, 26], ["1-2 8", true, 29], ["3-4 9", false, 30], ["5-4 10", true, 32],
  ["1-7 11", true, 33], ["5-3 14", true, 34],
];
const kEdgeSteps = 34;
const kPushSteps = new Set([1, 2, 4, 5, 8, 9, 10, 12, 13, 14, 15, 18, 19, 27]);
// Indexed: each vertex taken and its first step.
const kIndexedTakes = [
  ["(0, 0)", 1], ["(4, 1)", 3], ["(8, 2)", 6], ["(2, 8)", 10], ["(4, 5)", 13], ["(2, 6)", 17],
  ["(1, 7)", 20], ["(7, 3)", 24], ["(9, 4)", 27],
];
const kIndexedSteps = 28;
const kInserts = new Set([1, 2, 4, 7, 8, 9, 11, 15]);
const kDecreases = new Set([12, 16, 18, 25]);

// The questions a learner expects, in order: the answer to give and the
// step whose standing the page shows meanwhile.
function edgesPlan(everyStep) {
  const plan = [];
  const walk = (from, to) => {
    if (!everyStep) return;
    for (let step = from; step < to; step++) {
      plan.push({ answer: kPushSteps.has(step) ? "Goes into the queue" : "Not pushed", shows: step - 1 });
    }
  };
  walk(1, kEdgeTakes[0][2]);
  kEdgeTakes.forEach(([edge, dropped, step], i) => {
    plan.push({ answer: edge, shows: step - 1, entry: true });
    plan.push({ answer: dropped ? "Dropped" : "Joins the tree", shows: step - 1 });
    if (!dropped) walk(step, i + 1 < kEdgeTakes.length ? kEdgeTakes[i + 1][2] : kEdgeSteps + 1);
  });
  return plan;
}
function indexedPlan(everyStep) {
  const plan = [];
  kIndexedTakes.forEach(([entry, first], i) => {
    plan.push({ answer: entry, shows: first - 1, entry: true });
    if (!everyStep) return;
    const end = i + 1 < kIndexedTakes.length ? kIndexedTakes[i + 1][1] : kIndexedSteps + 1;
    for (let step = first; step < end; step++) {
      const answer = kInserts.has(step) ? "Inserted" : kDecreases.has(step) ? "Decreased" : "Nothing";
      plan.push({ answer, shows: step - 1 });
    }
  });
  return plan;
}

// --- The browser ---------------------------------------------------------------

// In the page: answers the plan, the right answer or, at `wrongAt`, the
// answer `wrong`; what went otherwise than planned, and the sentence of
// the wrong answer.
function learn([plan, wrongAt, wrong]) {
  const found = [];
  let told = null;
  const buttons = () => Array.from(document.querySelectorAll("#exercise-answers button"));
  for (const [i, step] of plan.entries()) {
    const question = document.getElementById("exercise-question").textContent;
    const where = `question ${i + 1} "${question}" (${step.answer})`;
    const position = document.getElementById("position").textContent;
    const shows = Number(/^step (\d+) of/.exec(position)?.[1] ?? NaN);
    if (shows !== step.shows) found.push(`${where}: shows "${position}", not step ${step.shows}`);
    const labels = buttons().map((b) => b.textContent);
    if (step.entry) {
      const queue = Array.from(document.querySelectorAll("#exercise-queue li"), (li) => li.textContent);
      if (JSON.stringify(queue) !== JSON.stringify(labels)) found.push(`${where}: answers ${labels}, queue ${queue}`);
    }
    const label = i === wrongAt ? wrong : step.answer;
    const button = buttons().find((b) => b.textContent === label && !b.disabled);
    if (!button) {
      found.push(`${where}: no button "${label}" among ${JSON.stringify(labels)}`);
      break;
    }
    button.click();
    if (i === wrongAt) {
      told = document.getElementById("exercise-feedback").textContent;
      buttons().find((b) => b.textContent === "Go on")?.click();
    }
  }
  return { found, told, question: document.getElementById("exercise-question").textContent };
}

const browser = await launch(tools);
const { guarded, problems } = requestGuard(browser, new Set(Object.values(pages)));
const { check, results } = checkRunner();

// Opens the queue's page in Your turn at `level`, answers `plan`, and
// gives what learn() found.
async function answered(queue, level, plan, wrongAt = -1, wrong = "") {
  const context = await guarded(`${queue}, ${level}`);
  const page = await context.newPage();
  await page.goto(`${pages[queue]}#practice`);
  // A level takes effect at the next question: Start again asks the first one at it.
  if (level !== "Entries only") {
    await page.click(`#exercise button:text-is("${level}")`);
    await page.click('#exercise button:text-is("Start again")');
  }
  const result = await page.evaluate(learn, [plan, wrongAt, wrong]);
  await context.close();
  return result;
}

function fail(what, list) {
  if (list.length > 0) throw new Error(`${what}:\n${list.slice(0, 12).join("\n")}`);
}

for (const [queue, planOf, entriesOnly, everyStep] of [
  ["edges", edgesPlan, 28, 56],
  ["indexed", indexedPlan, 9, 37],
]) {
  for (const [level, every, count] of [["Entries only", false, entriesOnly], ["Every step", true, everyStep]]) {
    await check(`${queue}, ${level}: ${count} of ${count} when answered as the book runs`, async () => {
      const plan = planOf(every);
      if (plan.length !== count) throw new Error(`the plan has ${plan.length} questions, not ${count}`);
      const { found, question } = await answered(queue, level, plan);
      if (question !== `Right. Done: ${count} of ${count} right.`) found.push(`at the end: "${question}"`);
      fail("differences", found);
    });
  }
}

// A wrong answer, its question found in the plan by the step shown and the right answer.
const wrongCases = [
  {
    what: "Joins the tree at the first drop",
    queue: "edges",
    plan: edgesPlan(true),
    at: (q) => q.shows === 23 && q.answer === "Dropped",
    wrong: "Joins the tree",
    why: "Both ends of 6-8 are in the tree already: the edge is dropped.",
  },
  {
    what: "a live edge picked while the edge to drop is least",
    queue: "edges",
    plan: edgesPlan(false),
    at: (q) => q.shows === 23 && q.entry,
    wrong: "2-3 7",
    why: "6-8 6 leaves the queue first, though both its ends are in the tree: an edge stays in the queue until it " +
      "reaches the top, and is dropped when it leaves; weight 6 is less than weight 7.",
  },
  {
    what: "Inserted at the first decrease",
    queue: "indexed",
    plan: indexedPlan(true),
    at: (q) => q.shows === 11,
    wrong: "Inserted",
    why: "Weight 7 is less than key 8, vertex 7's key, and 7 is waiting: its key is decreased in place.",
  },
  {
    what: "Nothing at 6's decrease",
    queue: "indexed",
    plan: indexedPlan(true),
    at: (q) => q.shows === 15,
    wrong: "Nothing",
    why: "Weight 2 is less than key 6, vertex 6's key, and 6 is waiting: its key is decreased in place.",
  },
];
for (const c of wrongCases) {
  await check(`${c.queue}: ${c.what}, its sentence, and the run going on`, async () => {
    const at = c.plan.findIndex(c.at);
    const level = c.plan.some((q) => !q.entry && /^(Goes|Not|Inserted|Decreased|Nothing)/.test(q.answer)) ? "Every step" : "Entries only";
    const { found, told, question } = await answered(c.queue, level, c.plan, at, c.wrong);
    if (told !== `You answered ${c.wrong}. ${c.why}`) found.push(`the sentence: "${told}"`);
    const count = c.plan.length;
    if (question !== `Right. Done: ${count - 1} of ${count} right.`) found.push(`at the end: "${question}"`);
    fail("differences", found);
  });
}

await check("no script errors and no requests", async () => fail("problems", problems));

await browser.close();
process.exit(results.every(Boolean) ? 0 : 1);
