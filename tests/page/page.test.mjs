// The page that prim-trace-file --html writes, opened in headless Chromium.
//
//   node tests/page/page.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]
//
// For a few example graphs and a random graph of 40 vertices and 119 edges
// (and, for the sizes, graphs of long names and of 150 vertices):
// - the picture at each step (a sample, for the large graph) is neato's
//   drawing of that step's --dot=N (and of --dot, finished), element by
//   element, as the browser computes their styles;
// - stepping with Next shows each step's trace as the console prints it,
//   and the position line with the total so far;
// - the keys, the buttons, the slider, the address and a link move to the
//   right step; Page Up and Page Down to the steps where an entry leaves
//   the queue;
// - the queue and the vertex table at steps worked out by hand from the
//   README's walk through the built-in run;
// - no script errors, and no request for anything but the page itself;
// - nothing wider than a 360-pixel screen;
// - opening a page and going to its end never hang (under 5 s; how long
//   they take is bench/page_bench.mjs's to measure), and the pages are small;
// - with less motion asked for, playing goes at most a step a second;
// - every control is a real one with a name, the sentence is read out
//   (aria-live), and the page's text has a contrast of at least 4.5:1;
// - zoom (the wheel, a drag, +, 0) changes the view and never the looks,
//   and Follow keeps the step in view; the built-in run's weights can be
//   read whole on a phone and a desktop, and a 150-vertex page says it
//   cannot; names of 32 bytes never widen the page; a queue of over 100
//   entries shows every number inside the panel;
// - the read-out sentence begins with its step; hover titles are names, the
//   heading the file's base name; the legend explains every mark;
// - the browser keeps its own keys and the speed list its own, Page Down and
//   Space scroll away from the controls, the phone's bar stays in reach,
//   stepping replaces the history entry, Play at the end plays again, and
//   reduced motion asked for while the page is open takes effect;
// - a position reached by steps on and back, runs of them or a jump shows
//   what the page opened at it shows, element by element;
// - the picture comparison tells a broken page from a sound one.
// Exits 77 (skipped) without Chromium, neato or node_modules/playwright-core;
// with CI=true that is a failure instead, since CI installs them.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { checkRunner, launch, makePage, needs, requestGuard, root, run, watchPositionLine } from "./browser.mjs";

const program = process.argv[2];
if (!program) {
  console.error("usage: node tests/page/page.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]");
  process.exit(2);
}
const examples = process.argv[3] ?? path.join(root, "examples");
const tools = await needs();
const started = Date.now();

const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-page-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));

// --- The graphs, and what their console runs say -------------------------

// A fixed seed, so that a failure can be run again; PAGE_TEST_SEED tries others.
const seed = Number(process.env.PAGE_TEST_SEED ?? 20240613);

function mulberry32(state) {
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A connected graph: a random tree first, then other random pairs, in a
// shuffled order. Weights from a small range, so that keys tie often.
function randomGraph(V, E) {
  const random = mulberry32(seed);
  const below = (n) => Math.floor(random() * n);
  const pairs = new Set();
  const edges = [];
  const add = (u, v) => {
    const pair = Math.min(u, v) + " " + Math.max(u, v);
    if (u === v || pairs.has(pair)) return;
    pairs.add(pair);
    edges.push([u, v, 1 + below(40)]);
  };
  for (let x = 1; x < V; x++) add(x, below(x));
  while (edges.length < E) add(below(V), below(V));
  for (let i = edges.length - 1; i > 0; i--) {
    const j = below(i + 1);
    [edges[i], edges[j]] = [edges[j], edges[i]];
  }
  return `# random, seed ${seed}\n${V} ${E}\n` + edges.map((e) => e.join(" ") + "\n").join("");
}

// Each vertex's number of adjacency entries, by its name in the file:
// how many steps one walk of its list takes (a self-loop is in it twice).
function degrees(text) {
  const tokens = text
    .split("\n")
    .map((line) => line.replace(/#.*/, "").trim())
    .filter(Boolean)
    .join(" ")
    .split(/\s+/);
  const degree = new Map();
  const edgeCount = Number(tokens[1]);
  for (let i = 0; i < edgeCount; i++) {
    for (const x of [tokens[2 + 3 * i], tokens[3 + 3 * i]]) degree.set(x, (degree.get(x) ?? 0) + 1);
  }
  return { vertices: Number(tokens[0]), edges: edgeCount, degree };
}

// The run as the console tells it, read without the page: each step's
// text, the total after it, and the steps at which an entry leaves the
// queue (each walk of a list is as long as the list).
function readRun(consoleText, degree) {
  const starts = [...consoleText.matchAll(/\nu = /g)].map((m) => m.index);
  const steps = starts.map((at, i) => consoleText.slice(at, starts[i + 1] ?? consoleText.length));
  const finalTotal = Number(/The total weight of the spanning tree is (-?\d+)$/.exec(consoleText)[1]);
  const taken = [];
  const totals = [0];
  const joined = new Set();
  const key = new Map();
  let total = 0;
  let walkEnds = 0;
  steps.forEach((text, i) => {
    const [, u, v] = /^\nu = (\S+), v = (\S+), weight=/.exec(text);
    if (i === walkEnds) {
      taken.push(i + 1);
      walkEnds = i + degree.get(u);
      if (!joined.has(u)) {
        joined.add(u);
        total += key.get(u) ?? 0; // the start joins with no edge
      }
    }
    const update = /\nUpdate: key\[([^\]]+)\]=(-?\d+)/.exec(text);
    if (update) key.set(v, Number(update[2]));
    totals.push(total);
  });
  if (total !== finalTotal) throw new Error(`reading the console run: total ${total}, not ${finalTotal}`);
  return { S: steps.length, stepTexts: steps, totals, finalTotal, taken };
}

const graphFiles = [
  ["builtin-graph", path.join(examples, "builtin-graph.txt")],
  ["tie", path.join(examples, "tie.txt")],
  ["two-pieces", path.join(examples, "two-pieces.txt")],
  ["builtin-graph-letters", path.join(examples, "builtin-graph-letters.txt")],
  ["loops-and-parallel", path.join(examples, "loops-and-parallel.txt")],
  ["random-40", path.join(scratch, "random-40.txt")],
  ["negative-weights", path.join(examples, "negative-weights.txt")],
  ["exercise-from-one", path.join(examples, "exercise-from-one.txt"), ["--names"]],
];
writeFileSync(graphFiles[5][1], randomGraph(40, 119));

const graphs = graphFiles.map(([name, file, options = []]) => {
  const text = readFileSync(file, "utf8");
  const shape = degrees(text);
  const consoleText = run(program, [...options, file]);
  const htmlFile = path.join(scratch, name + ".html");
  const url = makePage(program, file, htmlFile, options);
  const recorded = readRun(consoleText, shape.degree);
  return { name, file, options, ...shape, consoleText, ...recorded, htmlFile, url };
});
const [builtin] = graphs;
const large = graphs[5];
for (const g of graphs) {
  console.log(`${g.name}: ${g.vertices} vertices, ${g.edges} edges, ${g.S} steps, total ${g.finalTotal}`);
}

// --- neato's drawings of the steps, made while the browser works ----------

function output(command, args, input) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: [input === undefined ? "ignore" : "pipe", "pipe", "pipe"] });
    const out = [];
    const err = [];
    child.stdout.on("data", (chunk) => out.push(chunk));
    child.stderr.on("data", (chunk) => err.push(chunk));
    child.on("error", reject);
    child.on("close", (status) => {
      if (status === 0) resolve(Buffer.concat(out).toString("utf8"));
      else reject(new Error(`${command} ${args.join(" ")} exited ${status}: ${Buffer.concat(err)}`));
    });
    if (input !== undefined) {
      child.stdin.on("error", reject);
      child.stdin.end(input);
    }
  });
}

let running = 0;
const waiting = [];
const lanes = Math.min(8, os.availableParallelism?.() ?? os.cpus().length);
async function inLane(job) {
  while (running >= lanes) await new Promise((resolve) => waiting.push(resolve));
  running++;
  try {
    return await job();
  } finally {
    running--;
    waiting.shift()?.();
  }
}

const drawings = new Map();
function neatoDrawing(g, n) {
  const id = g.name + " " + n;
  if (!drawings.has(id)) {
    const option = n <= g.S ? `--dot=${n}` : "--dot";
    const drawing = inLane(async () => {
      // The page's drawing has no caption, its panel says it all; the
      // frame's caption is its graph's two lines `labelloc` and `label`.
      const frame = await output(program, [option, ...g.options, g.file]);
      const dot = frame.replace(/^ {2}labelloc=b\n {2}label=<.*\n/m, "");
      if (dot === frame) throw new Error(`${option}: no caption to leave out`);
      const svg = await output(tools.neato, ["-Tsvg"], dot);
      return svg.slice(svg.indexOf("<svg")); // as the page holds it: without the XML prologue
    });
    drawing.catch(() => {}); // reported where it is awaited
    drawings.set(id, drawing);
  }
  return drawings.get(id);
}

function shuffled(list) {
  const random = mulberry32(seed + list.length);
  const out = list.slice();
  for (let i = out.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

// Every position of the small graphs; of the large one, both ends, the
// middle, the steps around the page's first saved state (256) and a few
// others, in a mixed order, so that the page moves both ways.
function positionsToCompare(g) {
  const all = Array.from({ length: g.S + 2 }, (_, i) => i);
  if (g !== large) return shuffled(all);
  const random = mulberry32(seed + 1);
  const some = [0, 1, 2, Math.ceil(g.S / 2), g.S - 1, g.S, g.S + 1, 255, 256, 257];
  for (let i = 0; i < 3; i++) some.push(1 + Math.floor(random() * g.S));
  return shuffled([...new Set(some.filter((n) => n >= 0 && n <= g.S + 1))]);
}
for (const g of graphs) for (const n of positionsToCompare(g)) neatoDrawing(g, n);

// --- The browser ------------------------------------------------------------

const browser = await launch(tools);
const pageAddresses = new Set(graphs.map((g) => g.url));
// Script errors and outside requests, of every page.
const { guarded, problems, loads } = requestGuard(browser, pageAddresses);

function expectedPosition(g, n) {
  return n <= g.S
    ? `step ${n} of ${g.S} \u00b7 total so far ${g.totals[n]}`
    : `finished \u00b7 total weight ${g.finalTotal}`;
}

function shown(page) {
  return page.evaluate(() => ({
    position: document.getElementById("position").textContent,
    address: location.hash,
  }));
}

// Waits a little for the page to settle on `n`, then says where it is.
async function expectAt(page, g, n, after) {
  const want = { position: expectedPosition(g, n), address: `#step=${n}` };
  await page
    .waitForFunction((w) => document.getElementById("position").textContent === w.position &&
      location.hash === w.address, want, { timeout: 1000 })
    .catch(() => {});
  const now = await shown(page);
  if (now.position !== want.position || now.address !== want.address) {
    throw new Error(`${g.name}, after ${after}: shows "${now.position}" at ${now.address}, ` +
      `not "${want.position}" at ${want.address}`);
  }
}

function setAddress(page, address) {
  return page.evaluate((a) => new Promise((resolve) => {
    addEventListener("hashchange", () => resolve(), { once: true });
    setTimeout(resolve, 2000);
    location.hash = a;
  }), address);
}

// --- The pictures -------------------------------------------------------------

// What the browser shows of each element that a step can change: the
// computed paint and weight of every shape and text, and the texts' words.
function describePicture(selector) {
  const svg = document.querySelector(selector);
  if (!svg) return null;
  const look = (element) => {
    const style = getComputedStyle(element);
    const seen = {
      tag: element.tagName,
      fill: style.fill,
      stroke: style.stroke,
      strokeWidth: style.strokeWidth,
      strokeDasharray: style.strokeDasharray,
      fontWeight: style.fontWeight,
    };
    if (element.tagName === "text") seen.text = element.textContent;
    return seen;
  };
  const parts = (group) => Array.from(group.querySelectorAll("ellipse, polygon, path, text"), look);
  const title = (group) => group.querySelector("title")?.textContent;
  return {
    caption: Array.from(svg.querySelectorAll("g.graph > text"), look),
    nodes: Array.from(svg.querySelectorAll("g.node"), (g) => ({ id: g.id, title: title(g), parts: parts(g) })),
    edges: Array.from(svg.querySelectorAll("g.edge"), (g) => ({ id: g.id, title: title(g), parts: parts(g) })),
  };
}

function differences(page, neato) {
  const found = [];
  const compareParts = (what, a, b) => {
    if (a.length !== b.length) {
      found.push(`${what}: ${a.length} elements on the page, ${b.length} in neato's`);
      return;
    }
    a.forEach((shown, i) => {
      for (const key of Object.keys(b[i])) {
        if (shown[key] !== b[i][key]) {
          found.push(`${what}, its ${b[i].tag} (element ${i + 1}), ${key}: page ${JSON.stringify(shown[key])}, ` +
            `neato ${JSON.stringify(b[i][key])}`);
        }
      }
    });
  };
  compareParts("caption", page.caption, neato.caption);
  // The page titles them with names (checked on its own); neato, with numbers.
  const nodes = new Map(page.nodes.map((n) => [n.id, n]));
  if (page.nodes.length !== neato.nodes.length) {
    found.push(`${page.nodes.length} vertices on the page, ${neato.nodes.length} in neato's`);
  }
  for (const node of neato.nodes) {
    const mine = nodes.get(node.id);
    if (!mine) found.push(`vertex ${node.title}: not on the page`);
    else compareParts(`vertex ${node.title}`, mine.parts, node.parts);
  }
  // neato numbers the edges in the order of the DOT (id="edge1" is the
  // first), which is not always the order in which it draws them.
  if (page.edges.length !== neato.edges.length) {
    found.push(`${page.edges.length} edges on the page, ${neato.edges.length} in neato's`);
  }
  const edges = new Map(page.edges.map((e) => [e.id, e]));
  for (const edge of neato.edges) {
    const mine = edges.get(edge.id);
    const what = `${edge.id} (${edge.title}, edge ${edge.id.replace("edge", "")} of the DOT)`;
    if (!mine) found.push(`${what}: not on the page`);
    else compareParts(what, mine.parts, edge.parts);
  }
  return found;
}

// neato's SVG, put into a blank page as the page puts it into its own.
async function neatoPicture(referencePage, g, n) {
  const svg = await neatoDrawing(g, n);
  await referencePage.evaluate((markup) => {
    document.body.innerHTML = markup;
  }, svg);
  return referencePage.evaluate(describePicture, "svg");
}

async function pictureDifferences(page, referencePage, g, n) {
  const mine = await page.evaluate(describePicture, "#picture svg");
  if (!mine) return ["the page has no picture"];
  return differences(mine, await neatoPicture(referencePage, g, n));
}

// --- The checks ---------------------------------------------------------------

const { check, results } = checkRunner();

function fail(what, list, limit = 12) {
  if (list.length === 0) return;
  const more = list.length > limit ? `\n... and ${list.length - limit} more` : "";
  throw new Error(`${what}:\n${list.slice(0, limit).join("\n")}${more}`);
}

const referenceContext = await guarded("neato's pictures");
const referencePage = await referenceContext.newPage();

for (const g of graphs) {
  await check(`${g.name}: the picture at each step is neato's drawing of it`, async () => {
    const context = await guarded(g.name);
    const page = await context.newPage();
    const order = positionsToCompare(g);
    const found = [];
    const wrongAt = [];
    // The first position as a link opens it; the others through the address.
    await page.goto(`${g.url}#step=${order[0]}`);
    for (const n of order) {
      if (n !== order[0]) await setAddress(page, `#step=${n}`);
      await expectAt(page, g, n, `going to #step=${n}`);
      const seen = await pictureDifferences(page, referencePage, g, n);
      if (seen.length > 0) wrongAt.push(n);
      for (const d of seen) found.push(`#step=${n}: ${d}`);
    }
    await context.close();
    wrongAt.sort((a, b) => a - b);
    fail(`${found.length} differences at ${wrongAt.length} of ${order.length} positions (#step=${wrongAt.join(", ")})`, found);
    console.log(`     ${order.length} positions compared`);
  });
}

for (const g of graphs) {
  await check(`${g.name}: stepping with Next shows the console's trace, step by step`, async () => {
    const context = await guarded(g.name);
    const page = await context.newPage();
    await page.goto(g.url);
    const seen = await page.evaluate((most) => {
      const out = [];
      const next = document.getElementById("next");
      for (let i = 0; i < most; i++) {
        out.push({
          trace: document.getElementById("trace").textContent,
          position: document.getElementById("position").textContent,
          address: location.hash,
          sentence: document.getElementById("sentence").textContent,
        });
        if (next.disabled) break;
        next.click();
      }
      return out;
    }, g.S + 5);
    await context.close();
    const found = [];
    // Step 0, before any entry leaves the queue, has no trace yet.
    const before = seen.shift();
    if (before?.position !== expectedPosition(g, 0) || before?.trace !== "" || !before?.sentence.trim()) {
      found.push(`step 0: ${JSON.stringify(before)}`);
    }
    if (seen.length !== g.S + 1) found.push(`${seen.length} positions after step 0, not ${g.S + 1}`);
    seen.forEach((at, i) => {
      const n = i + 1;
      if (at.position !== expectedPosition(g, n)) {
        found.push(`position ${n}: "${at.position}", not "${expectedPosition(g, n)}"`);
      }
      if (at.address !== `#step=${n}`) found.push(`position ${n}: address ${at.address}`);
      if (at.sentence.trim() === "") found.push(`position ${n}: no sentence`);
      // Each step's text is the console's, with its leading line break.
      if (n < g.S && "\n" + at.trace !== g.stepTexts[i]) {
        found.push(`step ${n}: trace ${JSON.stringify("\n" + at.trace)}, the console ${JSON.stringify(g.stepTexts[i])}`);
      }
    });
    const whole = seen.slice(0, g.S).map((at) => "\n" + at.trace).join("") + (seen[g.S]?.trace ?? "");
    if (whole !== g.consoleText) {
      let at = 0;
      while (whole[at] === g.consoleText[at]) at++;
      found.push(`the traces put together differ from the console's output at byte ${at}: ` +
        `${JSON.stringify(whole.slice(at, at + 40))} against ${JSON.stringify(g.consoleText.slice(at, at + 40))}`);
    }
    fail("wrong", found);
  });
}

await check("builtin-graph: keys, buttons, slider, address and links move to the right step", async () => {
  const g = builtin;
  const S = g.S;
  const finished = S + 1;
  // From README's walk through the run: the first step of each row.
  const entrySteps = [1, 3, 6, 10, 13, 17, 20, 24, 27, 30, 34, 38, 40];
  if (S !== 41) throw new Error(`the built-in run has ${S} steps, not 41 as in the README`);
  const context = await guarded(g.name);
  const page = await context.newPage();
  await page.goto(g.url);
  await expectAt(page, g, 0, "opening the page without an address");

  const key = (name) => [name, () => page.keyboard.press(name)];
  // Page Up and Page Down step where a control of the run has the focus; elsewhere they scroll.
  const controlKey = (name) => [`${name} on the focused slider`, async () => {
    await page.focus("#slider");
    await page.keyboard.press(name);
  }];
  const button = (id) => [`the ${id} button`, () => page.click(`#${id}`)];
  const slider = (n) => [`the slider set to ${n}`, () => page.$eval("#slider", (s, v) => {
    s.value = String(v);
    s.dispatchEvent(new Event("input", { bubbles: true }));
  }, n)];
  const address = (a) => [`the address ${a}`, () => setAddress(page, a)];
  const link = (n) => [`a link to #step=${n}`, async () => {
    await page.evaluate((to) => {
      const a = document.createElement("a");
      a.href = `#step=${to}`;
      a.id = "test-link";
      a.textContent = "link";
      document.body.appendChild(a);
    }, n);
    await page.click("#test-link");
    await page.evaluate(() => document.getElementById("test-link").remove());
  }];
  const moves = [
    [key("ArrowRight"), 1],
    [key("ArrowRight"), 2],
    [key("ArrowRight"), 3],
    [key("ArrowLeft"), 2],
    [key("End"), finished],
    [key("ArrowRight"), finished],
    [key("Home"), 0],
    [key("ArrowLeft"), 0],
    ...entrySteps.map((n) => [controlKey("PageDown"), n]),
    [controlKey("PageDown"), finished],
    ...entrySteps.slice().reverse().map((n) => [controlKey("PageUp"), n]),
    [controlKey("PageUp"), 0],
    [slider(28), 28],
    [controlKey("PageUp"), 27],
    [controlKey("PageUp"), 24],
    [controlKey("PageDown"), 27],
    [button("next"), 28],
    [button("next-entry"), 30],
    [button("back"), 29],
    [button("previous-entry"), 27],
    [button("last"), finished],
    [button("first"), 0],
    [slider(finished), finished],
    [slider(16), 16],
    [address("#step=30"), 30],
    [address(`#step=${finished}`), finished],
    [address("#step=5"), 5],
    [address("#step=0"), 0],
    // Out of range, the nearest end.
    [address("#step=999"), finished],
    [link(13), 13],
    [link(1), 1],
    [link(0), 0],
  ];
  for (const [[what, act], n] of moves) {
    await act();
    await expectAt(page, g, n, what);
  }

  // Keys while the slider has the focus move by a step, not the slider's own way.
  await page.focus("#slider");
  await page.keyboard.press("ArrowRight");
  await expectAt(page, g, 1, "ArrowRight on the focused slider");
  await page.keyboard.press("End");
  await expectAt(page, g, finished, "End on the focused slider");

  // Whatever leads further than an end cannot be pressed there.
  const enabled = () => page.evaluate(() => Object.fromEntries(
    ["first", "previous-entry", "back", "next", "next-entry", "last"].map((id) => [id, !document.getElementById(id).disabled])));
  const ends = [
    [0, { first: false, "previous-entry": false, back: false, next: true, "next-entry": true, last: true }],
    [1, { first: true, "previous-entry": true, back: true, next: true, "next-entry": true, last: true }],
    [27, { first: true, "previous-entry": true, back: true, next: true, "next-entry": true, last: true }],
    [finished, { first: true, "previous-entry": true, back: true, next: false, "next-entry": false, last: false }],
  ];
  for (const [n, want] of ends) {
    await setAddress(page, `#step=${n}`);
    const have = await enabled();
    if (JSON.stringify(have) !== JSON.stringify(want)) {
      throw new Error(`at #step=${n}, enabled: ${JSON.stringify(have)}, not ${JSON.stringify(want)}`);
    }
  }

  // Space plays and pauses, once, also on the focused Play button. The
  // button says what a press does, and nothing besides: "Pause, pressed"
  // would say it twice.
  await setAddress(page, "#step=1");
  const options = await page.$$eval("#speed option", (list) => list.map((o) => o.value));
  await page.selectOption("#speed", options[options.length - 1]); // the fastest
  await page.focus("#slider"); // the select keeps its own keys
  const pressed = () => page.$eval("#play", (b) => {
    if (b.hasAttribute("aria-pressed")) return `aria-pressed=${b.getAttribute("aria-pressed")}`;
    return { Pause: "true", Play: "false" }[b.textContent] ?? `"${b.textContent}"`;
  });
  const stepOn = async () => Number(/^step (\d+)/.exec((await shown(page)).position)?.[1] ?? finished);
  await page.keyboard.press(" ");
  if ((await pressed()) !== "true") throw new Error("Space did not start playing");
  // Playing goes on: step 3 comes, however slow the machine (within a guard of 12 s).
  await page.waitForFunction(() => /^step ([3-9]|\d\d)/.test(document.getElementById("position").textContent),
    null, { timeout: 12000 }).catch(() => {});
  await page.keyboard.press(" ");
  if ((await pressed()) !== "false") throw new Error("Space did not pause");
  const playedTo = await stepOn();
  if (playedTo < 3) throw new Error(`at the fastest speed, 12 s of playing went from step 1 to ${playedTo} only`);
  await page.waitForTimeout(600);
  if ((await stepOn()) !== playedTo) throw new Error("paused, the page went on stepping");
  await page.focus("#play");
  await page.keyboard.press(" ");
  if ((await pressed()) !== "true") throw new Error("Space on the focused Play button did not start playing (once)");
  await page.keyboard.press(" ");
  if ((await pressed()) !== "false") throw new Error("Space on the focused Play button did not pause");
  // Playing stops at the finished tree.
  await setAddress(page, `#step=${S - 1}`);
  await page.click("#play");
  await page.waitForFunction(() => document.getElementById("play").textContent === "Play",
    null, { timeout: 3000 }).catch(() => {});
  await expectAt(page, g, finished, "playing from the last steps");
  if ((await pressed()) !== "false") throw new Error("playing did not stop at the finished tree");
  await context.close();
});

await check("builtin-graph: the queue and the vertices at steps worked out by hand", async () => {
  // From README's table and adjacency lists. An entry is stale once its
  // vertex is in the tree or has a lower key; the queue never drops one.
  const queues = [
    [0, ["(0, 0)"]],
    [1, ["(4, 1)"]],
    [2, ["(4, 1)", "(8, 7)"]],
    [5, ["(8, 2)", "(8, 7)"]],
    [9, ["(2, 8)", "(4, 5)", "(7, 3)", "(8, 7)"]],
    [12, ["(4, 5)", "(6, 6)", "(7, 3)", "(7, 7)", "(8, 7) stale"]],
    [16, ["(2, 6)", "(6, 6) stale", "(7, 3)", "(7, 7)", "(8, 7) stale", "(10, 4)"]],
    [18, ["(1, 7)", "(6, 6) stale", "(7, 3)", "(7, 7) stale", "(8, 7) stale", "(10, 4)"]],
    [20, ["(6, 6) stale", "(7, 3)", "(7, 7) stale", "(8, 7) stale", "(10, 4)"]],
    [24, ["(7, 3)", "(7, 7) stale", "(8, 7) stale", "(10, 4)"]],
    [27, ["(7, 7) stale", "(8, 7) stale", "(10, 4)"]],
    [28, ["(7, 7) stale", "(8, 7) stale", "(9, 4)", "(10, 4) stale"]],
    [30, ["(8, 7) stale", "(9, 4)", "(10, 4) stale"]],
    [34, ["(9, 4)", "(10, 4) stale"]],
    [38, ["(10, 4) stale"]],
    [40, []],
    [41, []],
    [42, []],
  ];
  const no = (key) => ["no", key, "-1"];
  // Vertex, in the tree, key, parent.
  const tables = [
    [2, [["0", "yes", "0", "-1"], ["1", "no", "4", "0"], ...[2, 3, 4, 5, 6].map((x) => [String(x), ...no("\u221e")]),
      ["7", "no", "8", "0"], ["8", ...no("\u221e")]]],
    [28, [["0", "yes", "0", "-1"], ["1", "yes", "4", "0"], ["2", "yes", "8", "1"], ["3", "yes", "7", "2"],
      ["4", "no", "9", "3"], ["5", "yes", "4", "2"], ["6", "yes", "2", "5"], ["7", "yes", "1", "6"],
      ["8", "yes", "2", "2"]]],
    [42, [["0", "yes", "0", "-1"], ["1", "yes", "4", "0"], ["2", "yes", "8", "1"], ["3", "yes", "7", "2"],
      ["4", "yes", "9", "3"], ["5", "yes", "4", "2"], ["6", "yes", "2", "5"], ["7", "yes", "1", "6"],
      ["8", "yes", "2", "2"]]],
  ];
  const context = await guarded(builtin.name);
  const page = await context.newPage();
  await page.goto(builtin.url);
  const found = [];
  for (const [n, want] of queues) {
    await setAddress(page, `#step=${n}`);
    await expectAt(page, builtin, n, `going to #step=${n}`);
    // Numbered from 1, least first, under a heading that counts them.
    const numbered = want.map((entry, i) => `${i + 1}. ${entry}`);
    const have = await page.$$eval("#queue li", (items) => items.map((li) => li.textContent.trim()));
    if (JSON.stringify(have) !== JSON.stringify(numbered)) {
      found.push(`queue at #step=${n}: ${JSON.stringify(have)}, not ${JSON.stringify(numbered)}`);
    }
    const stale = want.filter((entry) => entry.endsWith(" stale")).length;
    const count = want.length === 1 ? "1 entry" : `${want.length} entries`;
    const heading = want.length === 0 ? "The queue is empty" : `Queue: ${count}, ${stale === 0 ? "none" : stale} stale`;
    const shownHeading = await page.textContent("#queue-heading");
    if (shownHeading !== heading) found.push(`queue at #step=${n}: heading "${shownHeading}", not "${heading}"`);
  }
  for (const [n, want] of tables) {
    await setAddress(page, `#step=${n}`);
    await expectAt(page, builtin, n, `going to #step=${n}`);
    const have = await page.$$eval("#vertices tbody tr",
      (rows) => rows.map((row) => Array.from(row.cells, (cell) => cell.textContent.trim())));
    if (JSON.stringify(have) !== JSON.stringify(want)) {
      found.push(`vertices at #step=${n}: ${JSON.stringify(have)},\n  not ${JSON.stringify(want)}`);
    }
    // The vertex whose list is walked (README: 3 at step 28) is marked, and no other.
    const marked = await page.$$eval("#vertices tbody tr",
      (rows) => rows.filter((row) => getComputedStyle(row).outlineStyle !== "none").map((row) => row.cells[0].textContent));
    const walked = { 2: ["0"], 28: ["3"], 42: [] }[n];
    if (JSON.stringify(marked) !== JSON.stringify(walked)) {
      found.push(`vertices at #step=${n}: ${JSON.stringify(marked)} marked as walked, not ${JSON.stringify(walked)}`);
    }
  }
  await context.close();
  fail("wrong", found);
});

await check("every page fits a 360-pixel screen: no sideways scrolling, nothing cut off", async () => {
  const found = [];
  for (const g of graphs) {
    const context = await guarded(g.name, { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    for (const n of [1, Math.ceil(g.S / 2), g.S + 1]) {
      await page.goto(`${g.url}#step=${n}`);
      await expectAt(page, g, n, `opening #step=${n}`);
      const wide = await page.evaluate(() => {
        const out = [];
        const html = document.documentElement;
        if (html.scrollWidth > html.clientWidth) out.push(`scrolls sideways: ${html.scrollWidth} > ${html.clientWidth}`);
        // body hides what overflows it: anything past the screen's edge is cut off, not scrollable.
        const scrolls = (e) => e !== document.body && e !== html && getComputedStyle(e).overflowX !== "visible";
        for (const e of document.body.querySelectorAll("*")) {
          let inside = false;
          for (let a = e.parentElement; a && !inside; a = a.parentElement) inside = scrolls(a);
          const box = e.getBoundingClientRect();
          if (!inside && box.width > 0 && (box.right > html.clientWidth + 0.5 || box.left < -0.5)) {
            out.push(`${e.tagName.toLowerCase()}${e.id ? "#" + e.id : ""} from ${box.left.toFixed(1)} to ${box.right.toFixed(1)}`);
          }
        }
        return out;
      });
      for (const w of wide.slice(0, 5)) found.push(`${g.name} #step=${n}: ${w}`);
    }
    await context.close();
  }
  fail("too wide", found);
});

await check("each page opens, and goes to its end, without hanging; the pages are small", async () => {
  const found = [];
  for (const g of graphs) {
    const context = await guarded(g.name);
    // When the position line shows a text, at the frame that shows it.
    await watchPositionLine(context);
    const page = await context.newPage();
    await page.goto(g.url);
    await page.waitForFunction(() => window.__shown.length > 0, null, { timeout: 5000 });
    await page.keyboard.press("End");
    await page.waitForFunction(() => window.__shown.some((s) => s.text.startsWith("finished")), null, { timeout: 5000 });
    const { shownAt, keyAt } = await page.evaluate(() => ({ shownAt: window.__shown, keyAt: window.__keyAt }));
    await context.close();
    const opened = shownAt[0].at;
    const done = shownAt.find((s) => s.text.startsWith("finished")).at;
    const size = statSync(g.htmlFile).size;
    console.log(`     ${g.name}: ${(size / 1024).toFixed(1)} KiB; opened in ${opened.toFixed(0)} ms, ` +
      `End shown in ${(done - keyAt).toFixed(0)} ms (${done.toFixed(0)} ms from navigation start)`);
    // Ten times what a loaded machine takes: a guard against a page that hangs, not a speed.
    if (opened > 5000) found.push(`${g.name}: opening took ${opened.toFixed(0)} ms`);
    if (done - keyAt > 5000) found.push(`${g.name}: End took ${(done - keyAt).toFixed(0)} ms`);
  }
  for (const [g, most] of [[builtin, 150 * 1024], [large, 1024 * 1024]]) {
    const size = statSync(g.htmlFile).size;
    if (size > most) found.push(`${g.name}: the page is ${size} bytes, more than ${most}`);
  }
  fail("too slow or too large", found);
});

await check("with less motion asked for, playing goes at most a step a second", async () => {
  const context = await guarded("reduced motion", { reducedMotion: "reduce" });
  const page = await context.newPage();
  await page.goto(`${builtin.url}#step=1`);
  // The speeds as their words give them, in steps a second.
  const options = await page.$$eval("#speed option", (list) => list.map((o) => ({ text: o.textContent, value: o.value, disabled: o.disabled })));
  const rate = (text) => {
    const slow = /^1 step in (\d+(?:\.\d+)?) s$/.exec(text);
    const fast = /^(\d+(?:\.\d+)?) steps? a second$/.exec(text);
    if (slow) return 1 / Number(slow[1]);
    if (fast) return Number(fast[1]);
    throw new Error(`a speed in words not understood: "${text}"`);
  };
  const found = [];
  for (const o of options) {
    if (rate(o.text) > 1 && !o.disabled) found.push(`"${o.text}" can be chosen`);
    if (rate(o.text) <= 1 && o.disabled) found.push(`"${o.text}" cannot be chosen`);
  }
  const chosen = await page.$eval("#speed", (s) => s.selectedOptions[0]?.textContent);
  if (rate(chosen) > 1) found.push(`"${chosen}" is chosen`);
  const fastest = options.filter((o) => !o.disabled).pop();
  await page.selectOption("#speed", fastest.value);
  const from = Date.now();
  await page.click("#play");
  await page.waitForTimeout(3300);
  const position = (await shown(page)).position;
  const elapsed = (Date.now() - from) / 1000;
  await page.click("#play");
  await context.close();
  const step = Number(/^step (\d+) /.exec(position)?.[1]);
  if (!(step - 1 <= Math.floor(elapsed))) found.push(`at "${fastest.text}", ${elapsed.toFixed(1)} s went from step 1 to ${position}`);
  if (!(step > 1)) found.push(`playing did not step at all in ${elapsed.toFixed(1)} s`);
  console.log(`     "${fastest.text}": ${step - 1} steps in ${elapsed.toFixed(1)} s`);
  fail("too fast", found);
});

await check("controls are real and named, the sentence is read out, the text has 4.5:1 contrast", async () => {
  const context = await guarded(builtin.name);
  const page = await context.newPage();
  await page.goto(`${builtin.url}#step=27`);
  const found = [];
  const live = await page.getAttribute("#sentence", "aria-live");
  if (live !== "polite" && live !== "assertive") found.push(`#sentence has aria-live=${live}`);

  // The controls as Chromium's accessibility tree has them.
  const cdp = await context.newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const widgets = new Set(["button", "checkbox", "combobox", "link", "listbox", "menuitem", "radio", "slider",
    "spinbutton", "switch", "tab", "textbox", "searchbox", "PopUpButton", "ComboBoxSelect"]);
  const controls = [];
  for (const node of nodes) {
    if (node.ignored || !widgets.has(node.role?.value)) continue;
    const { node: dom } = await cdp.send("DOM.describeNode", { backendNodeId: node.backendDOMNodeId });
    const attributes = Object.fromEntries((dom.attributes ?? []).flatMap((v, i, all) => (i % 2 ? [] : [[v, all[i + 1]]])));
    const tag = dom.nodeName.toLowerCase() + (attributes.type && dom.nodeName === "INPUT" ? `[type=${attributes.type}]` : "");
    controls.push(`${node.role.value} "${node.name?.value ?? ""}" <${tag}>`);
  }
  const want = ["Your turn", "First", "Previous entry", "Back", "Next", "Next entry", "Last", "Play", "Play to the next entry",
    "Zoom in", "Zoom out", "Whole graph", "Follow", "Print"]
    .map((name) => `button "${name}" <button>`)
    .concat(['combobox "Speed" <select>', 'slider "Step" <input[type=range]>']);
  controls.sort();
  want.sort();
  if (JSON.stringify(controls) !== JSON.stringify(want)) {
    found.push(`controls:\n  ${controls.join("\n  ")}\nnot:\n  ${want.join("\n  ")}`);
  }

  // Every text of the page's own against what is behind it, at a step
  // with stale entries, at both ends (disabled buttons) and playing.
  const ratios = () => page.evaluate(() => {
    const rgba = (c) => {
      const p = /rgba?\(([^)]*)\)/.exec(c)[1].split(/[\s,/]+/).filter(Boolean).map(Number);
      return { r: p[0], g: p[1], b: p[2], a: p.length > 3 ? p[3] : 1 };
    };
    const over = (top, under) => ({
      r: top.r * top.a + under.r * (1 - top.a),
      g: top.g * top.a + under.g * (1 - top.a),
      b: top.b * top.a + under.b * (1 - top.a),
      a: 1,
    });
    const luminance = ({ r, g, b }) => {
      const lin = (c) => ((c /= 255) <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
      return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    const behind = (element) => {
      const layers = [];
      for (let e = element; e; e = e.parentElement) {
        const c = rgba(getComputedStyle(e).backgroundColor);
        if (c.a > 0) layers.push(c);
        if (c.a >= 1) break;
      }
      return layers.reverse().reduce((under, top) => over(top, under), { r: 255, g: 255, b: 255, a: 1 });
    };
    const out = [];
    for (const e of document.querySelectorAll("body *")) {
      if (e.closest("svg, script, style, option")) continue;
      const own = Array.from(e.childNodes).some((c) => c.nodeType === Node.TEXT_NODE && c.textContent.trim() !== "");
      if (!(own || e.tagName === "SELECT") || e.getClientRects().length === 0) continue;
      const back = behind(e);
      const front = over(rgba(getComputedStyle(e).color), back);
      const [light, dark] = [luminance(front), luminance(back)].sort((x, y) => y - x);
      const ratio = (light + 0.05) / (dark + 0.05);
      const name = e.tagName.toLowerCase() + (e.id ? "#" + e.id : "") + (e.className ? "." + String(e.className).trim().replace(/\s+/g, ".") : "") +
        (e.disabled ? ":disabled" : "");
      out.push({ name, ratio, text: e.textContent.trim().slice(0, 30) });
    }
    return out;
  });
  const measured = [];
  for (const [n, play] of [[27, false], [1, false], [builtin.S + 1, false], [27, true]]) {
    await setAddress(page, `#step=${n}`);
    if (play) await page.click("#play");
    measured.push(...(await ratios()));
    if (play) await page.click("#play");
  }
  const low = measured.filter((m) => m.ratio < 4.5);
  for (const m of low) found.push(`${m.name} "${m.text}": ${m.ratio.toFixed(2)}:1`);
  // The check would say nothing if it measured nothing: the main texts must be among them.
  for (const name of ["h1", "p.file", "h2", "p#position.position", "p#sentence.sentence", "pre#trace.trace",
    "li.stale", "th", "td", "p.note", "button", "button:disabled", "select#speed"]) {
    const [tag, ...rest] = name.split(/(?=[#.:])/);
    if (!measured.some((m) => m.name.startsWith(tag) && rest.every((r) => m.name.includes(r)))) found.push(`no ${name} was measured`);
  }
  const least = measured.reduce((a, b) => (a.ratio <= b.ratio ? a : b));
  console.log(`     ${measured.length} texts measured, the least ${least.ratio.toFixed(2)}:1 (${least.name})`);
  await context.close();
  fail("wrong", found);
});

// --- Views, sizes, names and words ------------------------------------------------

// A graph of names: a ring of `V` vertices, each named `name(i)`, with chords.
function namedGraph(V, name) {
  const edges = [];
  for (let i = 0; i < V; i++) edges.push([name(i), name((i + 1) % V), 1 + (i % 5)]);
  for (let i = 0; i + 3 < V; i += 2) edges.push([name(i), name(i + 3), 2 + (i % 7)]);
  return `${V} ${edges.length}\n` + edges.map((e) => e.join(" ") + "\n").join("");
}
// 32 bytes, the longest a name may be; and 14 letters.
const longName = (i) => `vertex_with_a_long_name_number${String(i).padStart(2, "0")}`;
const fourteen = (i) => `abcdefghijklm${"nopqrstuvw"[i]}`;
const extraGraphs = {};
for (const [name, text] of [
  ["names-32", namedGraph(8, longName)],
  ["names-14", namedGraph(10, fourteen)],
  ["random-150", randomGraph(150, 600)],
]) {
  const file = path.join(scratch, name + ".txt");
  writeFileSync(file, text);
  const htmlFile = path.join(scratch, name + ".html");
  const url = makePage(program, file, htmlFile);
  pageAddresses.add(url);
  extraGraphs[name] = { name, file, url, htmlFile };
}

// Each weight's font size as drawn, in CSS pixels, and the least of them.
function leastWeightPixels() {
  const sizes = Array.from(document.querySelectorAll("#picture g.edge text"),
    (text) => parseFloat(getComputedStyle(text).fontSize) * text.getScreenCTM().a);
  return Math.min(...sizes);
}

await check("builtin-graph: the weights can be read at the whole graph's view, on a phone and a desktop", async () => {
  const found = [];
  for (const [width, height, least] of [[360, 740, 11], [1280, 900, 14]]) {
    const phone = width < 600;
    const context = await guarded(builtin.name, { viewport: { width, height }, isMobile: phone, hasTouch: phone });
    const page = await context.newPage();
    await page.goto(`${builtin.url}#step=27`);
    const { pixels, boxHeight, note } = await page.evaluate((measure) => {
      const pixels = eval(measure)();
      // A bold weight's box, as painted, is at least its font's size tall.
      const boxHeight = Math.min(...Array.from(document.querySelectorAll("#picture g.edge text"),
        (text) => text.getBoundingClientRect().height));
      return { pixels, boxHeight, note: !document.getElementById("small").hidden };
    }, `(${leastWeightPixels})`);
    console.log(`     ${width}x${height}: the least weight ${pixels.toFixed(1)} px, its box ${boxHeight.toFixed(1)} px tall`);
    if (!(pixels >= least)) found.push(`${width}x${height}: a weight is ${pixels.toFixed(1)} px, less than ${least}`);
    if (!(boxHeight >= least * 0.9)) found.push(`${width}x${height}: a weight's box is ${boxHeight.toFixed(1)} px tall`);
    if (note) found.push(`${width}x${height}: the page says its text is too small`);
    // The picture takes the phone's whole width.
    if (phone) {
      const box = await page.$eval("#picture svg", (svg) => svg.getBoundingClientRect());
      if (box.left > 0.5 || box.right < width - 0.5) found.push(`on the phone the picture spans ${box.left} to ${box.right}`);
    }
    await context.close();
  }
  // A graph too large for it says so, once.
  const context = await guarded("random-150", { viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.goto(`${extraGraphs["random-150"].url}#step=3`);
  const notes = await page.$$eval(".small:not([hidden])", (list) => list.map((p) => p.textContent));
  const pixels = await page.evaluate(`(${leastWeightPixels})()`);
  console.log(`     random-150 at 1280x900: the least weight ${pixels.toFixed(1)} px`);
  if (notes.length !== 1 || !/zoom/i.test(notes[0])) found.push(`random-150 (${pixels.toFixed(1)} px): notes ${JSON.stringify(notes)}`);
  await page.click("#next");
  const after = await page.$$eval(".small:not([hidden])", (list) => list.length);
  if (after !== 1) found.push(`random-150: after a step, ${after} notes`);
  await context.close();
  fail("too small", found);
});

await check("zoom: the wheel, + and 0 change the view and never the looks; Follow keeps the step in view", async () => {
  const g = graphs.find((x) => x.name === "random-40");
  const context = await guarded(g.name);
  const page = await context.newPage();
  const viewBox = () => page.$eval("#picture svg", (svg) => svg.getAttribute("viewBox").split(/\s+/).map(Number));
  const found = [];
  await page.goto(`${g.url}#step=1`);
  const whole = await viewBox();
  await page.keyboard.press("+");
  const plus = await viewBox();
  if (!(plus[2] < whole[2] * 0.9 && Math.abs(plus[2] / plus[3] - whole[2] / whole[3]) < 1e-6)) {
    found.push(`+: view ${plus} from ${whole}`);
  }
  // The wheel zooms about the pointer: the drawing's point under it stays put.
  const box = await page.$eval("#picture svg", (svg) => svg.getBoundingClientRect().toJSON());
  // Whole pixels: the wheel's event has the pointer's place rounded to them.
  const at = { x: Math.round(box.left + box.width * 0.3), y: Math.round(box.top + box.height * 0.4) };
  const under = (p) => page.evaluate(({ x, y }) => {
    const svg = document.querySelector("#picture svg");
    const point = new DOMPoint(x, y).matrixTransform(svg.getScreenCTM().inverse());
    return [point.x, point.y];
  }, p);
  const before = await under(at);
  await page.mouse.move(at.x, at.y);
  await page.mouse.wheel(0, -300);
  await page.waitForFunction((w) => document.querySelector("#picture svg").getAttribute("viewBox").split(/\s+/).map(Number)[2] < w,
    plus[2], { timeout: 2000 }).catch(() => {});
  const wheeled = await viewBox();
  const stays = await under(at);
  if (!(wheeled[2] < plus[2])) found.push(`the wheel did not zoom in: ${wheeled} from ${plus}`);
  if (Math.hypot(stays[0] - before[0], stays[1] - before[1]) > 0.5) {
    found.push(`the wheel moved the point under the pointer from ${before} to ${stays}`);
  }
  // A drag pans: the view moves with the pointer.
  await page.mouse.down();
  await page.mouse.move(at.x + 40, at.y + 30, { steps: 4 });
  await page.mouse.up();
  const dragged = await viewBox();
  if (!(dragged[0] < wheeled[0] && dragged[1] < wheeled[1] && dragged[2] === wheeled[2])) {
    found.push(`a drag right and down: view ${dragged} from ${wheeled}`);
  }
  // Zoomed, every compared step still has neato's looks, and Follow keeps
  // the vertex walked and the entry examined in view.
  for (const n of [2, 1, Math.ceil(g.S / 2), g.S - 1, g.S + 1]) { // from #step=1, each a move
    await setAddress(page, `#step=${n}`);
    await expectAt(page, g, n, `going to #step=${n}, zoomed in`);
    for (const d of await pictureDifferences(page, referencePage, g, n)) found.push(`zoomed, #step=${n}: ${d}`);
    if (n > g.S) continue;
    const outside = await page.evaluate(() => {
      const svg = document.querySelector("#picture svg");
      const view = svg.getBoundingClientRect();
      const out = [];
      for (const group of svg.querySelectorAll("g.node, g.edge")) {
        const path = group.querySelector("path");
        const shapes = group.querySelectorAll("ellipse");
        const walked = Array.from(shapes).some((e) => getComputedStyle(e).strokeWidth === "3px");
        const examined = path && getComputedStyle(path.parentNode.querySelector("text")).fontWeight === "700";
        if (!walked && !examined) continue;
        const box = group.getBoundingClientRect();
        if (box.left < view.left - 1 || box.right > view.right + 1 || box.top < view.top - 1 || box.bottom > view.bottom + 1) {
          out.push(group.querySelector("title").textContent);
        }
      }
      return out;
    });
    if (outside.length > 0) found.push(`Follow, #step=${n}: out of view: ${outside.join(", ")}`);
  }
  await page.keyboard.press("0");
  const back = await viewBox();
  if (JSON.stringify(back) !== JSON.stringify(whole)) found.push(`0: view ${back}, not the whole ${whole}`);
  await context.close();
  fail("wrong", found);
});

await check("zoom: - and Zoom out widen the view back to the whole graph; a drag pans the picture only when zoomed in", async () => {
  const g = graphs.find((x) => x.name === "random-40");
  const context = await guarded(g.name, { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const view = () => page.$eval("#picture svg", (svg) => ({
    width: Number(svg.getAttribute("viewBox").split(/\s+/)[2]),
    touchAction: getComputedStyle(svg).touchAction,
    zoomOut: !document.getElementById("zoom-out").disabled,
  }));
  const found = [];
  // Each a zoom by 1.5, from the whole graph's view, whose width is 1.
  const expect = async (what, scale) => {
    const now = await view();
    const zoomed = scale > 1;
    if (Math.abs(now.width * scale / whole.width - 1) > 1e-6) found.push(`${what}: width ${now.width}, not ${whole.width} / ${scale}`);
    if (now.touchAction !== (zoomed ? "none" : "pan-y")) found.push(`${what}: touch-action ${now.touchAction}`);
    if (now.zoomOut !== zoomed) found.push(`${what}: Zoom out ${now.zoomOut ? "enabled" : "disabled"}`);
  };
  await page.goto(`${g.url}#step=1`);
  const whole = await view();
  await expect("the whole graph", 1);
  await page.keyboard.press("-");
  await expect("- at the whole graph", 1);
  await page.keyboard.press("+");
  await page.keyboard.press("+");
  await expect("+ twice", 2.25);
  await page.keyboard.press("-");
  await expect("+ twice, then -", 1.5);
  await page.click("#zoom-out");
  await expect("then Zoom out", 1);
  await page.click("#zoom-in");
  await expect("Zoom in", 1.5);
  await page.keyboard.press("0");
  await expect("then 0", 1);
  await context.close();
  fail("wrong", found);
});

await check("the markup holds no text of its own: every text comes with the data, and every one it names is there", async () => {
  const found = [];
  const ownTexts = (page) => page.evaluate(() => {
    const own = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const parent = node.parentElement;
      if (parent.closest("script, svg, p.file") || node.textContent.trim() === "") continue;
      own.push(`<${parent.tagName.toLowerCase()}> "${node.textContent.trim()}"`);
    }
    for (const element of document.querySelectorAll("[aria-label]")) own.push(`aria-label "${element.getAttribute("aria-label")}"`);
    return own;
  });
  const bare = await browser.newContext({ javaScriptEnabled: false });
  const page = await bare.newPage();
  await page.route("**/*", (route) => (route.request().url().startsWith("file:") ? route.continue() : route.abort()));
  await page.goto(builtin.url);
  for (const text of await ownTexts(page)) found.push(`without the script: ${text}`);
  await bare.close();
  const context = await guarded(builtin.name);
  const shown = await context.newPage();
  await shown.goto(builtin.url);
  const missing = await shown.evaluate(() => [
    ...Array.from(document.querySelectorAll("[data-text]")).filter((e) => e.textContent === "" || e.textContent === "undefined").map((e) => `data-text ${e.dataset.text}`),
    ...Array.from(document.querySelectorAll("[data-label]")).filter((e) => !e.getAttribute("aria-label") || e.getAttribute("aria-label") === "undefined").map((e) => `data-label ${e.dataset.label}`),
    ...(document.querySelectorAll("#speed option").length === 0 ? ["the speed list's choices"] : []),
  ]);
  for (const name of missing) found.push(`no text for ${name}`);
  await context.close();
  fail("wrong", found);
});

await check("Space on a button outside the run's controls presses that button, and does not play", async () => {
  const found = [];
  const context = await guarded(builtin.name);
  const page = await context.newPage();
  await page.goto(`${builtin.url}#step=3`);
  const viewWidth = () => page.$eval("#picture svg", (svg) => Number(svg.getAttribute("viewBox").split(/\s+/)[2]));
  const whole = await viewWidth();
  const cases = [
    ["#follow", async () => (await page.$eval("#follow", (b) => b.getAttribute("aria-pressed"))) === "false"],
    ["#zoom-in", async () => (await viewWidth()) < whole],
  ];
  for (const [button, pressed] of cases) {
    await page.focus(button);
    await page.keyboard.press(" ");
    if (!(await pressed())) found.push(`Space on ${button} did not press it`);
    const state = await page.evaluate(() => [location.hash, document.getElementById("play").textContent]);
    if (state[0] !== "#step=3" || state[1] !== "Play") found.push(`Space on ${button}: ${state}`);
  }
  await context.close();
  fail("wrong", found);
});

await check("names of 32 bytes, and of 14 letters on a phone, never make the page scroll sideways", async () => {
  const found = [];
  for (const [name, width, height] of [["names-32", 1280, 900], ["names-32", 360, 740], ["names-14", 360, 740]]) {
    const g = extraGraphs[name];
    const phone = width < 600;
    const context = await guarded(name, { viewport: { width, height }, isMobile: phone, hasTouch: phone });
    const page = await context.newPage();
    await page.goto(`${g.url}#step=0`);
    const wide = await page.evaluate(() => {
      const out = [];
      const html = document.documentElement;
      const next = document.getElementById("next");
      for (let n = 0; ; n++) {
        const over = Math.max(html.scrollWidth, document.body.scrollWidth) - html.clientWidth;
        const queue = document.getElementById("queue").getBoundingClientRect();
        const table = document.getElementById("vertices").getBoundingClientRect();
        const sentence = document.getElementById("sentence").getBoundingClientRect();
        const svg = document.querySelector("#picture svg").getBoundingClientRect();
        for (const [what, box] of [["the queue", queue], ["the table", table], ["the sentence", sentence], ["the picture", svg]]) {
          if (box.right > html.clientWidth + 0.5) out.push(`#step=${n}: ${what} reaches ${box.right.toFixed(0)} of ${html.clientWidth}`);
        }
        if (over > 0) out.push(`#step=${n}: ${over} px too wide`);
        if (next.disabled) break;
        next.click();
      }
      return out;
    });
    for (const w of wide.slice(0, 4)) found.push(`${name} at ${width}: ${w}`);
    await context.close();
  }
  fail("too wide", found);
});

await check("a queue of more than 100 entries shows every number whole, inside the panel", async () => {
  const g = extraGraphs["random-150"];
  const context = await guarded(g.name, { viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.goto(g.url);
  // The step with the longest queue, by its heading.
  const longest = await page.evaluate(() => {
    const next = document.getElementById("next");
    let best = { n: 0, entries: 0 };
    for (let n = 0; !next.disabled; n++) {
      const entries = Number(/^Queue: (\d+) entr/.exec(document.getElementById("queue-heading").textContent)?.[1] ?? 0);
      if (entries > best.entries) best = { n, entries };
      next.click();
    }
    return best;
  });
  await setAddress(page, `#step=${longest.n}`);
  const seen = await page.evaluate(() => {
    const panel = document.querySelector(".panel").getBoundingClientRect();
    const items = Array.from(document.querySelectorAll("#queue li"));
    const cut = [];
    items.forEach((item, i) => {
      const number = item.querySelector(".number");
      const box = number.getBoundingClientRect();
      // A box of its own, at least as wide as its text, within the panel.
      const range = document.createRange();
      range.selectNodeContents(number);
      const text = range.getBoundingClientRect();
      if (number.textContent !== `${i + 1}.` || box.left < panel.left || box.right > panel.right ||
          text.left < panel.left || text.right > panel.right) {
        cut.push(`${number.textContent} from ${text.left.toFixed(1)} to ${text.right.toFixed(1)}, the panel ${panel.left.toFixed(1)} to ${panel.right.toFixed(1)}`);
      }
      // No box of the panel's hides it.
      for (let e = item.parentElement; e && e !== document.body; e = e.parentElement) {
        if (getComputedStyle(e).overflowY !== "visible") cut.push(`${e.tagName} scrolls`);
      }
    });
    return { count: items.length, cut, heading: document.getElementById("queue-heading").textContent };
  });
  await context.close();
  console.log(`     #step=${longest.n}: "${seen.heading}", ${seen.count} entries shown`);
  const found = seen.cut.slice();
  if (longest.entries <= 100) found.push(`the longest queue holds ${longest.entries} entries, not more than 100`);
  if (seen.count !== longest.entries) found.push(`${seen.count} entries shown, the heading says ${longest.entries}`);
  fail("cut", found);
});

await check("the read-out sentence begins with the step, so no two steps are announced alike", async () => {
  const found = [];
  for (const g of graphs) {
    const context = await guarded(g.name);
    const page = await context.newPage();
    await page.goto(`${g.url}#step=0`);
    const said = await page.evaluate(() => {
      const out = [];
      const next = document.getElementById("next");
      for (;;) {
        out.push(document.getElementById("sentence").textContent);
        if (next.disabled) break;
        next.click();
      }
      return out;
    });
    await context.close();
    said.forEach((text, n) => {
      const begins = n <= g.S ? `Step ${n} of ${g.S}: ` : "Finished. ";
      if (!text.startsWith(begins) || text.length <= begins.length) found.push(`${g.name} #step=${n}: "${text.slice(0, 60)}"`);
      if (n > 0 && text === said[n - 1]) found.push(`${g.name}: #step=${n - 1} and ${n} both say "${text}"`);
    });
  }
  // The self-loop's two entries, walked one after the other: steps 1 and 2
  // print the same trace, so only the step tells them apart.
  const loops = graphs.find((g) => g.name === "loops-and-parallel");
  if (!/^\nu = 0, v = 0,/.test(loops.stepTexts[0]) || loops.stepTexts[0] !== loops.stepTexts[1]) {
    found.push(`loops-and-parallel: steps 1 and 2 are not the self-loop's: ${JSON.stringify(loops.stepTexts.slice(0, 2))}`);
  }
  fail("alike", found);
});

await check("the picture's hover titles are names; the heading is the file's base name, escaped", async () => {
  const found = [];
  const g = graphs.find((x) => x.name === "builtin-graph-letters");
  const context = await guarded(g.name);
  const page = await context.newPage();
  await page.goto(g.url);
  const titles = await page.evaluate(() => ({
    nodes: Array.from(document.querySelectorAll("#picture g.node"), (n) => n.querySelector("title").textContent).sort(),
    edges: Array.from(document.querySelectorAll("#picture g.edge"), (e) => [e.id, e.querySelector("title").textContent]),
  }));
  if (JSON.stringify(titles.nodes) !== JSON.stringify([..."abcdefghi"])) found.push(`vertex titles ${JSON.stringify(titles.nodes)}`);
  // The file's edges, in order: edge k of the DOT is the file's k-th.
  const fileEdges = ["a b 4", "a h 8", "b c 8", "b h 11", "c d 7", "c i 2", "c f 4", "d e 9", "d f 14", "e f 10",
    "f g 2", "g h 1", "g i 6", "h i 7"];
  for (const [id, title] of titles.edges) {
    const [u, v, w] = fileEdges[Number(id.replace("edge", "")) - 1].split(" ");
    if (title !== `${u} \u2013 ${v}, weight ${w}`) found.push(`${id}: title "${title}"`);
  }
  await context.close();
  // A file reached through folders, with a name that is markup.
  const folder = path.join(scratch, "a folder");
  mkdirSync(folder, { recursive: true });
  const file = path.join(folder, "<b>x&y<i>.txt");
  writeFileSync(file, "2 1\n0 1 3\n");
  const url = makePage(program, file, path.join(scratch, "markup-name.html"));
  pageAddresses.add(url);
  const named = await guarded("markup name");
  const other = await named.newPage();
  await other.goto(url);
  const heading = await other.evaluate(() => ({
    text: document.querySelector("header .file").textContent,
    elements: document.querySelectorAll("header .file *").length,
    title: document.title,
  }));
  if (heading.text !== "<b>x&y<i>.txt" || heading.elements !== 0) found.push(`heading ${JSON.stringify(heading)}`);
  if (heading.title !== "Prim's algorithm, step by step: <b>x&y<i>.txt") found.push(`title "${heading.title}"`);
  await named.close();
  fail("wrong", found);
});

await check("the legend explains every mark, each drawn with its look", async () => {
  const context = await guarded(builtin.name);
  const page = await context.newPage();
  await page.goto(`${builtin.url}#step=27`);
  const items = await page.$$eval("#legend li", (list) => list.map((li) => {
    const shape = li.querySelector("circle, line");
    const style = shape ? getComputedStyle(shape) : null;
    return {
      text: li.textContent.trim(),
      circles: li.querySelectorAll("circle").length,
      dashed: style ? style.strokeDasharray !== "none" : false,
      strokeWidth: style?.strokeWidth,
      struck: li.querySelector(".stale-sample") ? getComputedStyle(li.querySelector(".stale-sample")).textDecorationLine : "",
    };
  }));
  await context.close();
  const found = [];
  const has = (what, test) => { if (!items.some(test)) found.push(`no ${what}: ${JSON.stringify(items.map((i) => i.text))}`); };
  has("filled vertex", (i) => /^filled/.test(i.text) && i.circles === 1);
  has("dashed circle", (i) => /dashed circle/.test(i.text) && i.circles === 1 && i.dashed);
  has("double circle", (i) => /double circle/.test(i.text) && i.circles === 2);
  has("thick outline", (i) => /thick .*outline/.test(i.text) && i.strokeWidth === "3px");
  has("thick tree edge", (i) => /tree/.test(i.text) && !/outline/.test(i.text) && i.strokeWidth === "3px" && !i.dashed);
  has("dashed edge", (i) => /^dashed blue/.test(i.text) && i.dashed);
  has("examined edge", (i) => /examined/.test(i.text));
  has("struck-through entry", (i) => /stale/.test(i.text) && i.struck === "line-through");
  fail("missing", found);
});

await check("keys: the browser's own, the speed list's own, Page Down and Space scroll away from the controls", async () => {
  const found = [];
  const context = await guarded(builtin.name, { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(`${builtin.url}#step=3`);
  // With Ctrl, Alt or Meta, a key is the browser's: not stepped on, not prevented.
  for (const [key, modifier] of [["ArrowRight", "ctrlKey"], ["Home", "altKey"], ["End", "metaKey"], ["0", "ctrlKey"],
    ["+", "ctrlKey"], ["r", "ctrlKey"], ["l", "ctrlKey"]]) {
    const prevented = await page.evaluate(([k, m]) => {
      const event = new KeyboardEvent("keydown", { key: k, [m]: true, bubbles: true, cancelable: true });
      document.body.dispatchEvent(event);
      return event.defaultPrevented;
    }, [key, modifier]);
    const at = (await shown(page)).address;
    if (prevented || at !== "#step=3") found.push(`${modifier} ${key}: prevented ${prevented}, at ${at}`);
  }
  // On the focused speed list, the arrows choose a speed.
  await page.focus("#speed");
  const speedBefore = await page.$eval("#speed", (s) => s.value);
  await page.keyboard.press("ArrowDown");
  const speedAfter = await page.$eval("#speed", (s) => s.value);
  if (speedAfter === speedBefore) found.push(`ArrowDown on the speed list left it at ${speedBefore}`);
  await page.keyboard.press("ArrowLeft");
  if ((await shown(page)).address !== "#step=3") found.push(`ArrowLeft on the speed list stepped to ${(await shown(page)).address}`);
  // Away from the controls, Page Down and Space scroll the page, and do not step or play.
  await page.evaluate(() => { document.activeElement?.blur(); window.scrollTo(0, 0); });
  for (const key of ["PageDown", " "]) {
    const from = await page.evaluate(() => window.scrollY);
    await page.keyboard.press(key);
    await page.waitForFunction((y) => window.scrollY > y, from, { timeout: 1000 }).catch(() => {});
    const to = await page.evaluate(() => window.scrollY);
    if (!(to > from)) found.push(`${JSON.stringify(key)} away from the controls: the page stayed at ${from}`);
    const state = await page.evaluate(() => [location.hash, document.getElementById("play").textContent]);
    if (state[0] !== "#step=3" || state[1] !== "Play") found.push(`${JSON.stringify(key)} away from the controls: ${state}`);
  }
  // The bar of the step controls stays in reach, at the bottom, as the page scrolls.
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  const bar = await page.$eval("#controls", (c) => c.getBoundingClientRect().toJSON());
  const next = await page.$eval("#next", (b) => b.getBoundingClientRect().toJSON());
  if (Math.abs(bar.bottom - 740) > 1 || next.top < 0 || next.bottom > 740) found.push(`scrolled to the end, the bar is at ${bar.top} to ${bar.bottom}`);
  // Nothing of the page's own is hidden under it: the page ends above it.
  const lastNote = await page.$eval(".panel .note:last-of-type", (p) => p.getBoundingClientRect().bottom);
  if (lastNote > bar.top + 1) found.push(`the keys' note ends at ${lastNote}, under the bar from ${bar.top}`);
  await context.close();
  fail("wrong", found);
});

await check("the address, the history, Play at the end and a change to reduced motion", async () => {
  const found = [];
  const context = await guarded(builtin.name);
  const page = await context.newPage();
  await page.goto(`${builtin.url}#step=3`);
  // "#step=5x" names no step: the page stays.
  await setAddress(page, "#step=5x");
  await expectAt(page, builtin, 3, "the address #step=5x");
  // Stepping replaces the history entry rather than pushing one.
  const length = await page.evaluate(() => history.length);
  for (let i = 0; i < 4; i++) await page.click("#next");
  await expectAt(page, builtin, 7, "Next four times");
  const lengthAfter = await page.evaluate(() => history.length);
  if (lengthAfter !== length) found.push(`four steps made the history ${lengthAfter} long, from ${length}`);
  // Play at the end stops its timer: the next press plays again, from the start.
  const fastest = await page.$$eval("#speed option", (list) => list[list.length - 1].value);
  await page.selectOption("#speed", fastest);
  await setAddress(page, `#step=${builtin.S}`);
  await page.click("#play");
  await page.waitForFunction(() => document.getElementById("play").textContent === "Play", null, { timeout: 3000 }).catch(() => {});
  await expectAt(page, builtin, builtin.S + 1, "playing to the end");
  await page.waitForTimeout(200);
  await page.click("#play");
  if ((await page.textContent("#play")) !== "Pause") found.push("at the finished tree, Play did not play");
  await page.waitForFunction(() => /^#step=[1-9]/.test(location.hash), null, { timeout: 2000 }).catch(() => {});
  const restarted = await shown(page);
  await page.click("#play");
  if (!/^step ([1-9]|1[0-9]) of/.test(restarted.position)) found.push(`Play at the finished tree went to "${restarted.position}", not the start`);
  // Play to the next entry stops there: from step 3, at step 6 (README's walk).
  await setAddress(page, "#step=3");
  await page.click("#play-entry");
  await page.waitForFunction(() => document.getElementById("play").textContent === "Play", null, { timeout: 3000 }).catch(() => {});
  await page.waitForTimeout(300);
  await expectAt(page, builtin, 6, "Play to the next entry from step 3");
  // Reduced motion, asked for while the page is open, takes effect.
  await page.selectOption("#speed", fastest);
  await page.emulateMedia({ reducedMotion: "reduce" });
  await page.waitForFunction(() => Number(document.getElementById("speed").value) <= 1, null, { timeout: 1000 }).catch(() => {});
  const speeds = await page.$$eval("#speed option", (list) => list.map((o) => [Number(o.value), o.disabled]));
  const chosen = Number(await page.$eval("#speed", (s) => s.value));
  if (chosen > 1) found.push(`with reduced motion asked for, ${chosen} steps a second is still chosen`);
  for (const [rate, disabled] of speeds) if (rate > 1 && !disabled) found.push(`${rate} a second can still be chosen`);
  if (!speeds.some(([rate]) => rate === 20) || !speeds.some(([rate]) => rate === 0.5)) found.push(`speeds ${speeds}`);
  await context.close();
  fail("wrong", found);
});

await check("a note that changes is painted centred on its vertex", async () => {
  const found = [];
  const context = await guarded(builtin.name);
  const page = await context.newPage();
  await page.goto(`${builtin.url}#step=0`);
  for (const n of [2, 13, 28, builtin.S + 1]) {
    await setAddress(page, `#step=${n}`);
    const off = await page.evaluate(() => Array.from(document.querySelectorAll("#picture g.node"), (group) => {
      const circle = group.querySelector("ellipse").getBoundingClientRect();
      const texts = group.querySelectorAll("text");
      const note = texts[texts.length - 1].getBoundingClientRect(); // its ink's box, as painted
      return [group.querySelector("title").textContent, (note.left + note.right) / 2 - (circle.left + circle.right) / 2];
    }).filter(([, d]) => Math.abs(d) > 1));
    for (const [x, d] of off) found.push(`#step=${n}: vertex ${x}'s note is ${d.toFixed(1)} px off its middle`);
  }
  await context.close();
  fail("off centre", found);
});

await check("the picture comparison finds a page drawn wrong", async () => {
  // Copies of the built-in page, each with one fault put in before its
  // script runs; each must differ from neato's drawing of step 27.
  const faults = [
    ["a fill one shade off", `{
      const set = Element.prototype.setAttribute;
      Element.prototype.setAttribute = function (name, value) {
        if (name === "fill" && /^#[0-9a-f]{6}$/i.test(value)) value = value.slice(0, 6) + (value[6] === "0" ? "1" : "0");
        return set.call(this, name, value);
      };
    }`],
    ["dashes never taken off", `{
      Element.prototype.removeAttribute = function () {};
    }`],
    ["a vertex's note left as drawn", `{
      const words = Object.getOwnPropertyDescriptor(Node.prototype, "textContent");
      Object.defineProperty(Node.prototype, "textContent", {
        get: words.get,
        set(value) { if (!(this.parentNode && this.parentNode.classList && this.parentNode.classList.contains("node"))) words.set.call(this, value); },
      });
    }`],
  ];
  const html = readFileSync(builtin.htmlFile, "utf8");
  const found = [];
  for (const [what, script] of faults) {
    const file = path.join(scratch, `broken-${faults.findIndex((f) => f[0] === what)}.html`);
    writeFileSync(file, html.replace("<head>", `<head>\n<script>${script}</script>`));
    const url = pathToFileURL(file).href;
    pageAddresses.add(url);
    const context = await guarded(`broken: ${what}`);
    const page = await context.newPage();
    await page.goto(`${url}#step=27`);
    const seen = await pictureDifferences(page, referencePage, builtin, 27);
    await context.close();
    if (seen.length === 0) found.push(`${what}: no difference found`);
    else console.log(`     ${what}: ${seen.length} differences, as ${seen[0]}`);
  }
  fail("missed", found);
});

// Everything a position shows: the panel's texts, the queue's and the
// table's markup, the buttons, and every attribute of the picture's shapes
// (in any order: the order they were set in shows nothing).
function everythingShown() {
  const svg = document.querySelector("#picture svg");
  const shapes = [...svg.querySelectorAll("g.node *, g.edge *")].map((e) =>
    [...e.attributes].map((a) => `${a.name}=${a.value}`).sort().join(" ") + (e.children.length ? "" : `|${e.textContent}`));
  const text = (id) => document.getElementById(id).textContent;
  return {
    panel: ["position", "trace", "sentence", "queue-heading"].map(text),
    queue: document.getElementById("queue").innerHTML,
    table: document.querySelector("#vertices tbody").innerHTML,
    slider: [document.getElementById("slider").value, document.getElementById("slider").getAttribute("aria-valuetext")],
    disabled: [...document.querySelectorAll("#controls button")].map((b) => b.disabled),
    shapes,
  };
}

// A step draws only what it changes: after any way of getting to a
// position (steps on and back, runs of them, jumps by the slider, End and
// Home), the page shows what it shows when opened there.
for (const g of [builtin, large, extraGraphs["random-150"]]) {
  await check(`${g.name}: a position reached step by step or by a jump shows what opening it shows`, async () => {
    const context = await guarded(`${g.name}, reached`);
    const page = await context.newPage();
    await page.goto(g.url);
    const last = await page.evaluate(() => Number(document.getElementById("slider").max));
    const middle = Math.floor(last / 2);
    // [what, how]: each a move from where the previous one left the page.
    const route = [
      ["Next", { click: "next", times: 1 }], ["Next 5 times", { click: "next", times: 5 }],
      ["Back", { click: "back", times: 1 }], ["Back 3 times", { click: "back", times: 3 }],
      ["Next entry", { click: "next-entry", times: 2 }], ["the slider to the middle", { slide: middle }],
      ["Next 30 times", { click: "next", times: 30 }], ["Back 70 times", { click: "back", times: 70 }],
      ["the slider a little back", { slide: Math.max(middle - 9, 0) }], ["End", { click: "last", times: 1 }],
      ["Back from the end", { click: "back", times: 2 }], ["Previous entry", { click: "previous-entry", times: 2 }],
      ["Home", { click: "first", times: 1 }], ["the slider near the end", { slide: Math.max(last - 3, 0) }],
    ];
    const found = [];
    for (const [what, how] of route) {
      const at = await page.evaluate((how) => {
        if (how.click) for (let i = 0; i < how.times; i++) document.getElementById(how.click).click();
        else {
          const slider = document.getElementById("slider");
          slider.value = String(how.slide);
          slider.dispatchEvent(new Event("input"));
        }
        return Number(document.getElementById("slider").value);
      }, how);
      const seen = { at, shows: await page.evaluate(everythingShown) };
      const fresh = await context.newPage();
      await fresh.goto(`${g.url}#step=${seen.at}`);
      const opened = await fresh.evaluate(everythingShown);
      await fresh.close();
      for (const key of Object.keys(opened)) {
        if (JSON.stringify(opened[key]) !== JSON.stringify(seen.shows[key])) {
          found.push(`after ${what}, at ${seen.at}: ${key} differs from the page opened there`);
        }
      }
    }
    await context.close();
    fail("differences", found);
  });
}

await check("no script errors, no console errors, no request for anything but the page", async () => {
  if (loads() < graphs.length) throw new Error(`only ${loads()} page loads went through the check of requests`);
  fail("seen", problems);
});

await browser.close();
const passed = results.filter(Boolean).length;
console.log(`page: ${passed} passed, ${results.length - passed} failed (${((Date.now() - started) / 1000).toFixed(1)} s, seed ${seed})`);
process.exit(passed === results.length ? 0 : 1);
