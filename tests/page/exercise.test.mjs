// "Your turn", the page's exercise, in headless Chromium.
//
//   node tests/page/exercise.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]
//
// - On the built-in graph, a learner who answers as the README's walk
//   through the run says scores 26 of 26 in Entries only (13 entries, 13
//   joins-or-stale) and 67 of 67 in Every step (41 examined entries more),
//   answering the stale rows 8, 10, 11 and 13 Stale and the tie (7, 3);
//   while each question waits the page shows the step before it, the queue
//   in the order of pushes, and nothing that gives the answer away, and
//   the step keys do not step.
// - Picking (7, 7) at the tie: the sentence naming (7, 3) and the tie
//   rule, one mistake counted, the run going on with (7, 3), and the
//   summary's link to #step=27.
// - Picking the live (7, 3) while the stale (6, 6) is least: the sentence
//   that a stale entry stays in the queue until it reaches the top; the
//   wrong answer outlined and marked in words, not struck through.
// - The whole exercise with the digit keys alone; #practice, Your turn,
//   the levels (taking effect at the next question) and Start again.
// - On every example (one named, from another start), a learner who
//   answers from the console's trace scores N of N, and one who answers
//   wrong wherever there is a wrong answer has each caught, explained and
//   counted.
// - 360 pixels wide: no sideways scrolling; no script errors, no requests.
// Exits 77 (skipped) without Chromium, neato or node_modules/playwright-core.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { checkRunner, launch, makePage, needs, requestGuard, root, run } from "./browser.mjs";

const program = process.argv[2];
if (!program) {
  console.error("usage: node tests/page/exercise.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]");
  process.exit(2);
}
const examples = process.argv[3] ?? path.join(root, "examples");
const tools = await needs();
const started = Date.now();
const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-exercise-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));

// --- What a learner knows: the run as the console tells it ------------------

// Each vertex's number of adjacency entries, by its name in the file: the
// steps of one walk of its list.
function degrees(text) {
  const words = text.split("\n").map((line) => line.replace(/#.*/, "").trim()).filter(Boolean).join(" ").split(/\s+/);
  const degree = new Map();
  for (let i = 0; i < Number(words[1]); i++) {
    for (const x of [words[2 + 3 * i], words[3 + 3 * i]]) degree.set(x, (degree.get(x) ?? 0) + 1);
  }
  return degree;
}

// The walks of the run: the vertex walked, whether it was walked before
// (a stale entry), its first step, and whether each step lowered a key.
function walksOf(consoleText, degree) {
  const starts = [...consoleText.matchAll(/\nu = /g)].map((m) => m.index);
  const steps = starts.map((at, i) => consoleText.slice(at, starts[i + 1] ?? consoleText.length));
  const walks = [];
  const walked = new Set();
  for (let i = 0; i < steps.length; ) {
    const u = /^\nu = (\S+),/.exec(steps[i])[1];
    const lowered = steps.slice(i, i + degree.get(u)).map((text) => /\nUpdate: /.test(text));
    walks.push({ u, stale: walked.has(u), firstStep: i + 1, lowered });
    walked.add(u);
    i += degree.get(u);
  }
  return { walks, steps: steps.length };
}

const graphs = [
  ["builtin-graph", "builtin-graph.txt"],
  ["tie", "tie.txt"],
  ["two-pieces", "two-pieces.txt"],
  ["builtin-graph-letters from c", "builtin-graph-letters.txt", ["--start", "c"]],
  ["loops-and-parallel", "loops-and-parallel.txt"],
  ["negative-weights", "negative-weights.txt"],
  ["exercise-from-one", "exercise-from-one.txt", ["--names"]],
].map(([name, file, options = []]) => {
  const graphFile = path.join(examples, file);
  const { walks, steps } = walksOf(run(program, [...options, graphFile]), degrees(readFileSync(graphFile, "utf8")));
  const url = makePage(program, graphFile, path.join(scratch, name.replaceAll(" ", "-") + ".html"), options);
  return { name, url, walks, steps };
});
const [builtin] = graphs;
const named = graphs[3];
// A graph whose queue grows long, for the narrow screen.
const wideFile = path.join(scratch, "wide.txt");
{
  // 0 reaches every other vertex at once; the others make a ring.
  const V = 30;
  const lines = [];
  for (let x = 1; x < V; x++) lines.push(`0 ${x} ${100 - x}`, `${x} ${(x % (V - 1)) + 1} ${x}`);
  writeFileSync(wideFile, `${V} ${lines.length}\n${lines.join("\n")}\n`);
}
const wideUrl = makePage(program, wideFile, path.join(scratch, "wide.html"));

// --- The README's walk through the built-in run, by hand ------------------

// Each row: the entry taken, whether it is stale, its first step; and the
// steps whose edge lowers a key (the adjacency lists' table).
const readmeRows = [
  ["(0, 0)", false, 1], ["(4, 1)", false, 3], ["(8, 2)", false, 6], ["(2, 8)", false, 10],
  ["(4, 5)", false, 13], ["(2, 6)", false, 17], ["(1, 7)", false, 20], ["(6, 6)", true, 24],
  ["(7, 3)", false, 27], ["(7, 7)", true, 30], ["(8, 7)", true, 34], ["(9, 4)", false, 38],
  ["(10, 4)", true, 40],
];
const loweringSteps = new Set([1, 2, 4, 7, 8, 9, 11, 12, 15, 16, 18, 28]);
const kBuiltInSteps = 41;

// The questions a learner of the built-in run expects, in order, with the
// answer to give and the step whose standing the page shows meanwhile.
function readmePlan(everyStep) {
  const plan = [];
  readmeRows.forEach(([entry, stale, first], row) => {
    const end = row + 1 < readmeRows.length ? readmeRows[row + 1][2] : kBuiltInSteps + 1;
    plan.push({ kind: "entry", answer: entry, shows: first - 1 });
    plan.push({ kind: "joins", answer: stale ? "Stale" : "Joins the tree", shows: first - 1, row: row + 1 });
    if (!everyStep) return;
    for (let step = first; step < end; step++) {
      plan.push({ kind: "lowers", answer: loweringSteps.has(step) ? "Lowers the key" : "Changes nothing", shows: step - 1 });
    }
  });
  return plan;
}

// --- The browser ---------------------------------------------------------------

const browser = await launch(tools);
const pageAddresses = new Set([...graphs.map((g) => g.url), wideUrl]);
const { guarded, problems, loads } = requestGuard(browser, pageAddresses);

async function opened(g, address = "#practice", options = {}) {
  const context = await guarded(g.name ?? "page", options);
  await context.addInitScript(learnerInPage);
  const page = await context.newPage();
  await page.goto(`${g.url}${address}`);
  return { context, page };
}

// The learner's eyes and hands, put into every page: what the exercise
// shows (and whatever could give an answer away), and a learner who
// answers a plan of questions, checking each against what it expects.
function learnerInPage() {
  const el = (id) => document.getElementById(id);
  window.__shown = () => {
    const visible = (e) => !!e && e.checkVisibility();
    return {
      question: el("exercise-question")?.textContent ?? "",
      feedback: el("exercise-feedback")?.textContent ?? "",
      score: document.querySelector("#exercise-score strong")?.textContent ?? "",
      answers: Array.from(document.querySelectorAll("#exercise-answers button"), (b) => ({ label: b.textContent, enabled: !b.disabled })),
      queue: Array.from(document.querySelectorAll("#exercise-queue li"), (li) => li.textContent),
      summary: Array.from(document.querySelectorAll("#exercise-summary li"), (li) => ({ text: li.textContent, link: li.querySelector("a")?.getAttribute("href") })),
      position: el("position").textContent,
      address: location.hash,
      practising: !el("exercise").hidden && el("your-turn").getAttribute("aria-pressed") === "true",
      giveaways: [
        ...["sentence", "trace", "queue", "queue-heading", "next", "slider"].filter((id) => visible(el(id))).map((id) => `#${id} is visible`),
        ...Array.from(document.querySelectorAll("#exercise-queue li, #exercise-answers button"), (e) => e.textContent)
          .filter((t) => /stale/.test(t) && t !== "Stale").map((t) => `"${t}" is marked`),
      ],
    };
  };
  const kinds = {
    entry: (q) => /^(Right\. )?Which entry leaves the queue\?$/.test(q),
    joins: (q) => /^(Right\. )?\(\S+, \S+\) leaves the queue\. Does \S+ join the tree, or is the entry stale\?$/.test(q),
    lowers: (q) => /^(Right\. )?Walking \S+'s list( again, for the stale entry \(\S+, \S+\))?: does the edge to \S+, of weight \S+, lower \S+'s key\?$/.test(q),
  };
  // The question on show against the plan's step; the button to press.
  // An entry is chosen, when the plan names only its vertex, as the one
  // of that vertex with the least key: the one that left.
  window.__question = (step, wrong) => {
    const now = window.__shown();
    const where = `question "${now.question}" (${step.kind}${step.answer ? ", " + step.answer : ""})`;
    const found = [];
    if (!kinds[step.kind](now.question)) found.push(`${where}: not a question of ${step.kind}`);
    const shows = Number(/^step (\d+) of/.exec(now.position)?.[1] ?? NaN);
    if (shows !== step.shows) found.push(`${where}: shows "${now.position}", not step ${step.shows}`);
    for (const g of now.giveaways) found.push(`${where}: ${g}`);
    let right = step.answer;
    if (step.vertex !== undefined) {
      const mine = now.answers.map((a) => /^\((\S+), (\S+)\)$/.exec(a.label)).filter((m) => m && m[2] === step.vertex);
      mine.sort((a, b) => Number(a[1]) - Number(b[1]));
      right = mine[0]?.[0];
    }
    const label = (wrong && now.answers.find((a) => a.label !== right)?.label) || right;
    const index = now.answers.findIndex((a) => a.label === label && a.enabled);
    if (index < 0) found.push(`${where}: no button "${label}" among ${JSON.stringify(now.answers.map((a) => a.label))}`);
    return { found, index, label, right, now };
  };
  window.__afterWrong = (label) => {
    const now = window.__shown();
    const found = [];
    if (!now.feedback.startsWith(`You answered ${label}. `) || now.feedback.length < `You answered ${label}. `.length + 20) {
      found.push(`after ${label}: feedback "${now.feedback}"`);
    }
    return { found, goOn: now.answers.findIndex((a) => a.label === "Go on" && a.enabled) };
  };
  // The whole plan at once, each answer pressed with the button's own click.
  window.__learn = (plan, wrongs) => {
    const found = [];
    const log = [];
    for (const [i, step] of plan.entries()) {
      const asked = window.__question(step, wrongs[i]);
      found.push(...asked.found);
      log.push({ step, now: asked.now, label: asked.label });
      if (asked.index < 0 || found.length > 20) break;
      document.querySelectorAll("#exercise-answers button")[asked.index].click();
      if (asked.label !== asked.right) {
        const after = window.__afterWrong(asked.label);
        found.push(...after.found);
        document.querySelectorAll("#exercise-answers button")[after.goOn]?.click();
      }
    }
    return { found, log };
  };
}

function shown(page) {
  return page.evaluate(() => window.__shown());
}

// Answers the plan: in the page with clicks, or from here with the digit
// keys; `wrong` marks the questions to answer otherwise.
async function answerPlan(page, plan, { keys = false, wrong = () => false } = {}) {
  const wrongs = plan.map((step, i) => wrong(step, i));
  if (!keys) return page.evaluate(([p, w]) => window.__learn(p, w), [plan, wrongs]);
  const found = [];
  const log = [];
  for (const [i, step] of plan.entries()) {
    const asked = await page.evaluate(([s, w]) => window.__question(s, w), [step, wrongs[i]]);
    found.push(...asked.found);
    log.push({ step, now: asked.now, label: asked.label });
    if (asked.index < 0 || asked.index > 8 || found.length > 20) break;
    await page.keyboard.press(String(asked.index + 1));
    if (asked.label !== asked.right) {
      found.push(...(await page.evaluate((l) => window.__afterWrong(l), asked.label)).found);
      await page.keyboard.press("1"); // Go on, the only answer left to press
    }
  }
  return { found, log };
}

// An answer's button, by its label.
const press = (page, label) => page.click(`#exercise-answers button:text-is("${label}")`);

function fail(what, list, limit = 12) {
  if (list.length === 0) return;
  const more = list.length > limit ? `\n... and ${list.length - limit} more` : "";
  throw new Error(`${what}:\n${list.slice(0, limit).join("\n")}${more}`);
}

const { check, results } = checkRunner();

// --- The checks -----------------------------------------------------------------

// One of the exercise's own buttons (a level, Start again), by its name.
const control = (page, name) => page.click(`#exercise button:text-is("${name}")`);
const labels = (now) => JSON.stringify(now.answers.map((a) => a.label));
const tieAnswers = '["(8, 7)","(7, 3)","(7, 7)","(10, 4)"]'; // pushes 2, 4, 8 and 9

await check("builtin-graph: answered as the README's walk says, 26 of 26 and 67 of 67", async () => {
  const { context, page } = await opened(builtin);
  const found = [];
  const levels = () => page.$$eval("#exercise button[aria-pressed]", (list) => list.map((b) => `${b.textContent}=${b.getAttribute("aria-pressed")}`));
  if (JSON.stringify(await levels()) !== '["Entries only=true","Every step=false"]') found.push(`levels: ${await levels()}`);
  const entriesOnly = await answerPlan(page, readmePlan(false));
  found.push(...entriesOnly.found);
  const staleRows = entriesOnly.log.filter((q) => q.label === "Stale").map((q) => q.step.row);
  if (JSON.stringify(staleRows) !== "[8,10,11,13]") found.push(`answered Stale at rows ${staleRows}`);
  const tie = entriesOnly.log.find((q) => q.label === "(7, 3)");
  if (labels(tie.now) !== tieAnswers) found.push(`the tie offers ${labels(tie.now)}, not ${tieAnswers}`);
  for (const { step, now } of entriesOnly.log) {
    if (step.kind === "entry" && JSON.stringify(now.queue) !== labels(now)) found.push(`the queue ${JSON.stringify(now.queue)} is not the answers' order`);
  }
  const end = await shown(page);
  if (end.score !== "26 of 26 right") found.push(`Entries only: "${end.score}"`);
  if (end.question !== "Right. Done: 26 of 26 right." || end.feedback !== "No mistakes.") found.push(`the summary: "${end.question}" "${end.feedback}"`);
  if (!end.position.startsWith("finished")) found.push(`at the end the page shows "${end.position}"`);

  await control(page, "Every step");
  await control(page, "Start again");
  if ((await shown(page)).score !== "0 of 0 right") found.push(`after Start again: "${(await shown(page)).score}"`);
  found.push(...(await answerPlan(page, readmePlan(true))).found);
  const everyStep = await shown(page);
  if (everyStep.score !== "67 of 67 right") found.push(`Every step: "${everyStep.score}"`);
  await context.close();
  fail("wrong", found);
});

await check("builtin-graph: (7, 7) at the tie is caught, explained, counted, and the run goes on with (7, 3)", async () => {
  const { context, page } = await opened(builtin);
  await control(page, "Every step");
  const plan = readmePlan(true);
  const tie = plan.findIndex((s) => s.answer === "(7, 3)");
  const { found } = await answerPlan(page, plan.slice(0, tie));
  // While it waits, the step keys do not step (Space too, away from a button).
  await page.evaluate(() => document.activeElement?.blur());
  for (const key of ["ArrowRight", "End", "Home", "PageDown", "PageUp", "ArrowLeft", " "]) {
    await page.keyboard.press(key);
    const now = await shown(page);
    if (!now.position.startsWith("step 26 of") || now.address !== "#practice") found.push(`${key} moved the page to "${now.position}" at ${now.address}`);
  }
  await press(page, "(7, 7)");
  const after = await shown(page);
  const why = "You answered (7, 7). (7, 3) leaves the queue first: on equal keys, the lower vertex leaves first, " +
    "and vertex 3 is lower than vertex 7.";
  if (after.feedback !== why) found.push(`feedback "${after.feedback}"`);
  if (after.score !== `${tie} of ${tie + 1} right`) found.push(`score "${after.score}" after ${tie} right and one wrong`);
  const live = await page.$eval("#exercise-feedback", (e) => e.closest("[aria-live]")?.getAttribute("aria-live"));
  if (live !== "polite") found.push(`the feedback's region has aria-live=${live}`);
  await press(page, "Go on");
  const next = await shown(page);
  if (next.question !== "(7, 3) leaves the queue. Does 3 join the tree, or is the entry stale?") found.push(`then "${next.question}"`);
  found.push(...(await answerPlan(page, plan.slice(tie + 1))).found);
  const end = await shown(page);
  if (end.score !== "66 of 67 right") found.push(`at the end "${end.score}"`);
  const mistake = "step 27: Which entry leaves the queue? You answered (7, 7). (7, 3) leaves the queue first: on equal keys, " +
    "the lower vertex leaves first, and vertex 3 is lower than vertex 7.";
  if (JSON.stringify(end.summary) !== JSON.stringify([{ text: mistake, link: "#step=27" }])) found.push(`summary ${JSON.stringify(end.summary)}`);
  await page.click("#exercise-summary a");
  await page.waitForFunction(() => location.hash === "#step=27" && document.getElementById("position").textContent.startsWith("step 27 of"), null, { timeout: 2000 }).catch(() => {});
  const viewer = await shown(page);
  if (viewer.practising || viewer.address !== "#step=27" || !viewer.position.startsWith("step 27 of")) {
    found.push(`the summary's link leads to "${viewer.position}" at ${viewer.address}, practising: ${viewer.practising}`);
  }
  await context.close();
  fail("wrong", found);
});

await check("builtin-graph: the live (7, 3) taken while the stale (6, 6) is least: stale entries stay in the queue; the wrong mark is no strike-through", async () => {
  const { context, page } = await opened(builtin);
  const plan = readmePlan(false);
  const row8 = plan.findIndex((s) => s.answer === "(6, 6)");
  const { found } = await answerPlan(page, plan.slice(0, row8));
  await press(page, "(7, 3)");
  const after = await shown(page);
  const why = "You answered (7, 3). (6, 6) leaves the queue first, though it is stale: a stale entry stays in the queue " +
    "until it reaches the top, and changes nothing when it leaves; key 6 is less than key 7.";
  if (after.feedback !== why) found.push(`feedback "${after.feedback}"`);
  // The chosen answer: outlined, with its mark in words; never struck through as a stale entry is.
  const mark = await page.$eval('#exercise-answers button:text-is("(7, 3)")', (b) => {
    const style = getComputedStyle(b);
    return {
      line: style.textDecorationLine,
      border: style.borderTopStyle,
      after: getComputedStyle(b, "::after").content,
    };
  });
  if (/line-through/.test(mark.line)) found.push(`the wrong answer is struck through: ${mark.line}`);
  if (mark.border === "none") found.push("the wrong answer has no outline");
  if (mark.after !== '" \u2717 wrong"') found.push(`the wrong answer's mark is ${mark.after}`);
  // At the tie, the higher (10, 4): the lesser key named, and no tie rule.
  await press(page, "Go on");
  await press(page, "Stale");
  await press(page, "(10, 4)");
  const tie = (await shown(page)).feedback;
  if (tie !== "You answered (10, 4). (7, 3) leaves the queue first: key 7 is less than key 10.") found.push(`at the tie, "${tie}"`);
  await context.close();
  fail("wrong", found);
});

await check("builtin-graph: the whole exercise with the digit keys alone", async () => {
  const { context, page } = await opened(builtin);
  await page.focus("#your-turn"); // where a keyboard learner starts
  const { found } = await answerPlan(page, readmePlan(false), { keys: true });
  const end = await shown(page);
  if (end.score !== "26 of 26 right") found.push(`Entries only with keys: "${end.score}"`);
  await control(page, "Every step");
  await control(page, "Start again");
  // One slip, at the tie, and Go on with its key.
  found.push(...(await answerPlan(page, readmePlan(true), { keys: true, wrong: (s) => s.answer === "(7, 3)" })).found);
  if ((await shown(page)).score !== "66 of 67 right") found.push(`Every step with keys: "${(await shown(page)).score}"`);
  await context.close();
  fail("wrong", found);
});

await check("builtin-graph: Your turn and #practice, a level chosen mid-way, Start again", async () => {
  const { context, page } = await opened(builtin, "#step=5");
  const found = [];
  if ((await shown(page)).practising) found.push("practising at #step=5");
  await page.click("#your-turn");
  let now = await shown(page);
  if (!now.practising || now.address !== "#practice" || now.question !== "Which entry leaves the queue?" || !now.position.startsWith("step 0 of")) {
    found.push(`Your turn: ${now.address} "${now.question}" "${now.position}"`);
  }
  found.push(...(await answerPlan(page, readmePlan(false).slice(0, 2))).found);
  await control(page, "Every step");
  now = await shown(page); // the question on show stays
  if (labels(now) !== '["(4, 1)","(8, 7)"]') found.push(`after Every step: ${labels(now)}`);
  await press(page, "(4, 1)");
  await press(page, "Joins the tree");
  now = await shown(page);
  if (now.question !== "Right. Walking 1's list: does the edge to 0, of weight 4, lower 0's key?") found.push(`then "${now.question}"`);
  if (now.score !== "4 of 4 right") found.push(`score "${now.score}"`);
  await page.click("#your-turn"); // back to the viewer, at the step shown
  now = await shown(page);
  if (now.practising || now.address !== "#step=2" || !now.position.startsWith("step 2 of")) found.push(`leaving: ${now.address} "${now.position}"`);
  await page.keyboard.press("ArrowRight");
  if (!(await shown(page)).position.startsWith("step 3 of")) found.push("the viewer's keys do not step again");
  await page.evaluate(() => { location.hash = "#practice"; });
  await page.waitForFunction(() => location.hash === "#practice" && !document.getElementById("exercise").hidden, null, { timeout: 2000 }).catch(() => {});
  now = await shown(page);
  if (!now.practising || now.score !== "4 of 4 right") found.push(`#practice again: ${now.address}, "${now.score}"`);
  await control(page, "Start again");
  now = await shown(page);
  if (now.score !== "0 of 0 right" || now.question !== "Which entry leaves the queue?") found.push(`Start again: "${now.score}" "${now.question}"`);
  await context.close();
  fail("wrong", found);
});

await check("builtin-graph: once Your turn is left, the digit keys answer nothing", async () => {
  const { context, page } = await opened(builtin);
  const found = [...(await answerPlan(page, readmePlan(false).slice(0, 1))).found]; // (0, 0) taken
  const before = await shown(page);
  await page.click("#your-turn"); // back to the viewer, the focus on the toggle
  const address = (await shown(page)).address;
  for (let digit = 1; digit <= 9; digit++) await page.keyboard.press(String(digit));
  const out = await shown(page);
  if (out.address !== address || out.score !== before.score) found.push(`out of Your turn, 1 to 9: at ${out.address}, "${out.score}"`);
  await page.click("#your-turn");
  const back = await shown(page);
  if (back.score !== "1 of 1 right" || back.question !== before.question.replace(/^Right\. /, "")) {
    found.push(`Your turn again: "${back.score}" "${back.question}", not "${before.question}"`);
  }
  await context.close();
  fail("wrong", found);
});

// A learner who knows the run from the console's trace alone: the vertex
// of each walk, whether it was walked before, and each step's Update.
function tracePlan(g, everyStep) {
  const plan = [];
  for (const walk of g.walks) {
    plan.push({ kind: "entry", vertex: walk.u, shows: walk.firstStep - 1 });
    plan.push({ kind: "joins", answer: walk.stale ? "Stale" : "Joins the tree", shows: walk.firstStep - 1 });
    if (!everyStep) continue;
    walk.lowered.forEach((lowered, i) => plan.push({ kind: "lowers", answer: lowered ? "Lowers the key" : "Changes nothing", shows: walk.firstStep + i - 1 }));
  }
  return plan;
}

for (const g of graphs) {
  await check(`${g.name}: answered from the trace, N of N; answered wrong, each mistake caught and counted`, async () => {
    const found = [];
    const { context, page } = await opened(g);
    for (const [level, everyStep] of [["Entries only", false], ["Every step", true]]) {
      await control(page, level);
      await control(page, "Start again");
      const plan = tracePlan(g, everyStep);
      const N = plan.length;
      found.push(...(await answerPlan(page, plan)).found);
      const right = await shown(page);
      if (right.score !== `${N} of ${N} right`) found.push(`${level}: "${right.score}", not ${N} of ${N}`);
      await control(page, "Start again");
      const wrong = await answerPlan(page, plan, { wrong: () => true });
      found.push(...wrong.found);
      const single = wrong.log.filter((q) => q.now.answers.length === 1).length;
      const end = await shown(page);
      if (end.score !== `${single} of ${N} right`) found.push(`${level}, all wrong: "${end.score}", not ${single} of ${N}`);
      const links = end.summary.map((m) => Number(/^#step=(\d+)$/.exec(m.link)?.[1]));
      const inOrder = links.every((n, i) => n >= 1 && n <= g.steps && (i === 0 || n >= links[i - 1]));
      if (links.length !== N - single || !inOrder) found.push(`${level}, all wrong: the summary's links ${JSON.stringify(links)}`);
      console.log(`     ${level}: ${N} questions; answered wrong, ${N - single} mistakes (${single} had one answer)`);
    }
    await context.close();
    fail("wrong", found);
  });
}

await check("builtin-graph-letters from c: the answers are the file's names", async () => {
  const { context, page } = await opened(named);
  await control(page, "Every step");
  const found = [];
  const first = await shown(page);
  if (labels(first) !== '["(0, c)"]') found.push(`first answers ${labels(first)}`);
  await press(page, "(0, c)");
  await press(page, "Joins the tree");
  const lowers = await shown(page);
  if (lowers.question !== "Right. Walking c's list: does the edge to b, of weight 8, lower b's key?") found.push(`then "${lowers.question}"`);
  for (let i = 0; i < 4; i++) await press(page, "Lowers the key");
  const second = await shown(page);
  // c's list: b (8), d (7), i (2), f (4), each pushed in turn.
  if (labels(second) !== '["(8, b)","(7, d)","(2, i)","(4, f)"]') found.push(`second answers ${labels(second)}`);
  await press(page, "(8, b)");
  const why = (await shown(page)).feedback;
  if (why !== "You answered (8, b). (2, i) leaves the queue first: key 2 is less than key 8.") {
    found.push(`feedback "${why}"`);
  }
  await context.close();
  fail("wrong", found);
});

await check("360 pixels wide: the exercise never scrolls sideways", async () => {
  const found = [];
  for (const g of [builtin, named, { name: "wide", url: wideUrl }]) {
    const { context, page } = await opened(g, "#practice", { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true });
    await control(page, "Every step");
    // Pressing the last answer each time, which is now right, now wrong:
    // at each new longest list of answers, each feedback, and the summary.
    const seen = await page.evaluate(() => {
      const html = document.documentElement;
      const tooWide = (when) => {
        const out = [];
        if (html.scrollWidth > html.clientWidth) out.push(`${when}: scrolls sideways, ${html.scrollWidth} > ${html.clientWidth}`);
        for (const e of document.querySelectorAll("#exercise *, #your-turn")) {
          const box = e.getBoundingClientRect();
          if (box.width > 0 && (box.right > html.clientWidth + 0.5 || box.left < -0.5)) {
            out.push(`${when}: ${e.tagName.toLowerCase()} "${e.textContent.slice(0, 30)}" from ${box.left.toFixed(1)} to ${box.right.toFixed(1)}`);
          }
        }
        return out;
      };
      const out = [];
      let most = 0;
      for (let i = 0; i < 5000; i++) {
        const buttons = Array.from(document.querySelectorAll("#exercise-answers button:enabled"));
        if (buttons.length === 0) break;
        const all = document.querySelectorAll("#exercise-answers button").length;
        if (all > most || buttons[0].textContent === "Go on") {
          most = Math.max(most, all);
          out.push(...tooWide(`"${document.getElementById("exercise-question").textContent.slice(0, 40)}"`));
        }
        buttons[buttons.length - 1].click();
      }
      out.push(...tooWide("the summary"));
      return { out, most };
    });
    for (const w of seen.out.slice(0, 5)) found.push(`${g.name}, ${w}`);
    console.log(`     ${g.name}: at most ${seen.most} answers at once`);
    await context.close();
  }
  fail("too wide", found);
});

await check("no script errors, no console errors, no request for anything but the page", async () => {
  if (loads() < graphs.length) throw new Error(`only ${loads()} page loads went through the check of requests`);
  fail("seen", problems);
});

await browser.close();
const passed = results.filter(Boolean).length;
console.log(`exercise: ${passed} passed, ${results.length - passed} failed (${((Date.now() - started) / 1000).toFixed(1)} s)`);
process.exit(passed === results.length ? 0 : 1);
