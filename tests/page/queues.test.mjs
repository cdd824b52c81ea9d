// The page of a run with the edges and the indexed queue (prim-trace-file
// --html --queue=edges|indexed), opened in headless Chromium.
//
//   node tests/page/queues.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]
//
// For the built-in graph and a graph with ties, with each queue:
// - stepping with Next from step 0 to the finished tree, every vertex and
//   edge of the picture has, at each position, the colour, width, dashes
//   and note that --dot=N of the same queue gives it;
// - the sentence, the trace, the queue and its heading at steps worked out by hand (the
//   edges queue's drop at step 24 of the built-in run, the indexed queue's
//   decrease at step 12), and a jump there shows what stepping there shows;
// - Your turn is offered (tests/page/queue_exercise.test.mjs answers it);
// - no script errors, and no request for anything but the page itself.
// Exits 77 (skipped) without Chromium, neato or node_modules/playwright-core;
// with CI=true that is a failure instead, since CI installs them.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { checkRunner, launch, needs, requestGuard, root, run } from "./browser.mjs";

const program = process.argv[2];
if (!program) {
  console.error("usage: node tests/page/queues.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]");
  process.exit(2);
}
const examples = process.argv[3] ?? path.join(root, "examples");
const tools = await needs();
const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-queues-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));

const builtin = path.join(examples, "builtin-graph.txt");
const tie = path.join(scratch, "tie.txt");
writeFileSync(tie, "4 4\n0 2 5\n0 1 5\n1 3 2\n2 3 2\n");

// What --dot=N of a queue says of each vertex and edge: [stroke, width, dashed, note].
function dotLooks(file, queue, n) {
  const dot = run(program, [`--queue=${queue}`, n === "end" ? "--dot" : `--dot=${n}`, file]);
  const vertices = [];
  const edges = [];
  for (const line of dot.split("\n")) {
    const vertex = /^ {2}\d+ \[label=<.*?<FONT POINT-SIZE="9">(.*?)<\/FONT>>.*? color="([^"]+)", penwidth=([\d.]+), style=("filled,dashed"|filled)/.exec(line);
    if (vertex) {
      const note = vertex[1].replaceAll("&amp;", "&");
      vertices.push([vertex[2], Number(vertex[3]), vertex[4] !== "filled", note]);
    }
    const edge = /^ {2}\d+ -- \d+ .*?, color="([^"]+)", fontcolor="[^"]+", penwidth=([\d.]+), style=(\w+)/.exec(line);
    if (edge) edges.push([edge[1], Number(edge[2]), edge[3] === "dashed", ""]);
  }
  return { vertices, edges };
}

// What the page shows of each vertex and edge, the same way.
function pageLooks() {
  // By Graphviz's ids, node1 and edge1 on: the order of the DOT's statements.
  const byId = (groups) => groups.sort((a, b) => Number(a.id.replace(/\D/g, "")) - Number(b.id.replace(/\D/g, "")));
  const looks = (selector, shape, note) =>
    byId([...document.querySelectorAll(selector)]).map((group) => {
      const element = group.querySelector(shape);
      const texts = group.querySelectorAll("text");
      return [element.getAttribute("stroke"), Number(element.getAttribute("stroke-width")),
        element.hasAttribute("stroke-dasharray"), note ? texts[texts.length - 1].textContent : ""];
    });
  return { vertices: looks("#picture g.node", "ellipse", true), edges: looks("#picture g.edge", "path", false) };
}

function panel() {
  const text = (id) => document.getElementById(id).textContent;
  return {
    sentence: text("sentence"),
    trace: text("trace"),
    heading: text("queue-heading"),
    // Each entry's text and the mark after it, as a stale entry has it.
    queue: [...document.querySelectorAll("#queue li")].map((li) => li.textContent.replace(/^\d+\. /, "")),
    yourTurnHidden: document.getElementById("your-turn").hidden,
  };
}

function fail(what, problems) {
  if (problems.length > 0) throw new Error(`${problems.length} ${what}:\n${problems.slice(0, 8).join("\n")}`);
}

const pages = [];
for (const [file, name] of [[builtin, "builtin"], [tie, "tie"]]) {
  for (const queue of ["edges", "indexed"]) {
    const out = path.join(scratch, `${name}-${queue}.html`);
    writeFileSync(out, run(program, ["--html", `--queue=${queue}`, file]));
    pages.push({ file, name: `${name}, ${queue}`, queue, url: pathToFileURL(out).href });
  }
}

const browser = await launch(tools);
const { guarded, problems } = requestGuard(browser, new Set(pages.map((p) => p.url)));
const { check, results } = checkRunner();

for (const p of pages) {
  await check(`${p.name}: each position stepped to looks as --dot=N draws it`, async () => {
    const context = await guarded(p.name);
    const page = await context.newPage();
    await page.goto(p.url);
    const last = await page.evaluate(() => Number(document.getElementById("slider").max));
    const found = [];
    for (let n = 0; n <= last; n++) {
      if (n > 0) await page.evaluate(() => document.getElementById("next").click());
      const want = dotLooks(p.file, p.queue, n === last ? "end" : n);
      const shown = await page.evaluate(pageLooks);
      for (const kind of ["vertices", "edges"]) {
        want[kind].forEach((look, i) => {
          if (JSON.stringify(look) !== JSON.stringify(shown[kind][i])) {
            found.push(`position ${n}, ${kind} ${i}: ${JSON.stringify(shown[kind][i])}, --dot: ${JSON.stringify(look)}`);
          }
        });
      }
    }
    await context.close();
    fail("differences", found);
  });
}

// By hand, from the built-in run's pushes (tests/run_record_test.cpp).
const atSteps = [
  {
    page: "builtin, edges", step: 24,
    sentence: "Step 24 of 34: 6-8 6 leaves the queue and is dropped: 6 and 8 are both in the tree.",
    trace: "Drop: 6 - 8, weight=6",
    heading: "Queue: 6 edges, 3 to drop",
    queue: ["7-8 7 to drop", "2-3 7", "1-2 8 to drop", "5-4 10", "1-7 11 to drop", "5-3 14"],
  },
  {
    page: "builtin, indexed", step: 12,
    sentence: "Step 12 of 28: 8's list is walked, since (2, 8) left the queue; the edge to 7, of weight 7, " +
      "decreases 7's key in place from 8 to 7: 7 now hangs from 8.",
    trace: "u = 8, v = 7, weight=7\ninMST[7]=0, key[7]=8\nDecrease: key[7]=7\nparent[7]=8",
    heading: "Queue: 4 entries, none stale",
    queue: ["(4, 5)", "(6, 6)", "(7, 3)", "(7, 7)"],
  },
];
for (const want of atSteps) {
  await check(`${want.page}: step ${want.step} worked out by hand, stepped to and jumped to`, async () => {
    const p = pages.find((q) => q.name === want.page);
    const context = await guarded(p.name);
    const stepped = await context.newPage();
    await stepped.goto(p.url);
    for (let n = 0; n < want.step; n++) await stepped.evaluate(() => document.getElementById("next").click());
    const jumped = await context.newPage();
    await jumped.goto(`${p.url}#step=${want.step}`);
    const found = [];
    for (const [how, page] of [["stepped", stepped], ["jumped", jumped]]) {
      const shown = await page.evaluate(panel);
      for (const key of ["sentence", "trace", "heading", "queue"]) {
        if (JSON.stringify(shown[key]) !== JSON.stringify(want[key])) {
          found.push(`${how}: ${key} ${JSON.stringify(shown[key])}, expected ${JSON.stringify(want[key])}`);
        }
      }
      if (shown.yourTurnHidden) found.push(`${how}: Your turn is not offered`);
    }
    await context.close();
    fail("differences", found);
  });
}

await check("no script errors and no requests", async () => fail("problems", problems));

await browser.close();
process.exit(results.every(Boolean) ? 0 : 1);
