// The page that prim-trace-file --html writes, opened in headless Chromium.
//
//   node tests/page/page.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]
//
// For a few example graphs and a random graph of 40 vertices and 119 edges:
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
// - opening a page and going to its end each take under half a second, and
//   the pages are small (the figures are printed);
// - with less motion asked for, playing goes at most a step a second;
// - every control is a real one with a name, the sentence is read out
//   (aria-live), and the page's text has a contrast of at least 4.5:1;
// - the picture comparison tells a broken page from a sound one.
// Exits 77 (skipped) without Chromium, neato or node_modules/playwright-core;
// with CI=true that is a failure instead, since CI installs them.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { launch, makePage, needs, root, run } from "./browser.mjs";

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
      const dot = await output(program, [option, ...g.options, g.file]);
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
const problems = []; // script errors and outside requests, of every page
let pageLoads = 0;

// A browser context in which every request but for a page under test fails.
async function guarded(label, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, ...options });
  await context.route("**/*", (route) => {
    const url = route.request().url().replace(/#.*/, "");
    if (pageAddresses.has(url)) {
      pageLoads++;
      return route.continue();
    }
    problems.push(`${label}: a request for ${url}`);
    return route.abort();
  });
  context.on("page", (page) => {
    page.on("pageerror", (error) => problems.push(`${label}: script error: ${error.message}`));
    page.on("console", (message) => {
      if (message.type() === "error" || message.type() === "warning") {
        problems.push(`${label}: console ${message.type()}: ${message.text()}`);
      }
    });
  });
  return context;
}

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
    nodes: Array.from(svg.querySelectorAll("g.node"), (g) => ({ title: title(g), parts: parts(g) })),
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
  const nodes = new Map(page.nodes.map((n) => [n.title, n]));
  if (page.nodes.length !== neato.nodes.length) {
    found.push(`${page.nodes.length} vertices on the page, ${neato.nodes.length} in neato's`);
  }
  for (const node of neato.nodes) {
    const mine = nodes.get(node.title);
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
    else if (mine.title !== edge.title) found.push(`${what}: ${mine.title} on the page`);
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

const results = [];
async function check(name, body) {
  const from = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`ok   ${name} (${Date.now() - from} ms)`);
  } catch (error) {
    results.push(false);
    console.log(`FAIL ${name}\n     ${String(error.message ?? error).replaceAll("\n", "\n     ")}`);
  }
}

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
    ...entrySteps.map((n) => [key("PageDown"), n]),
    [key("PageDown"), finished],
    ...entrySteps.slice().reverse().map((n) => [key("PageUp"), n]),
    [key("PageUp"), 0],
    [slider(28), 28],
    [key("PageUp"), 27],
    [key("PageUp"), 24],
    [key("PageDown"), 27],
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

  // Space plays and pauses, once, also on the focused Play button.
  await setAddress(page, "#step=1");
  const options = await page.$$eval("#speed option", (list) => list.map((o) => o.value));
  await page.selectOption("#speed", options[options.length - 1]); // the fastest
  await page.evaluate(() => document.activeElement?.blur()); // the select keeps its own keys
  const pressed = () => page.getAttribute("#play", "aria-pressed");
  const stepOn = async () => Number(/^step (\d+)/.exec((await shown(page)).position)?.[1] ?? finished);
  await page.keyboard.press(" ");
  if ((await pressed()) !== "true") throw new Error("Space did not start playing");
  await page.waitForTimeout(1200);
  await page.keyboard.press(" ");
  if ((await pressed()) !== "false") throw new Error("Space did not pause");
  const playedTo = await stepOn();
  if (playedTo < 3) throw new Error(`at the fastest speed, 1.2 s of playing went from step 1 to ${playedTo} only`);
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
  await page.waitForFunction(() => document.getElementById("play").getAttribute("aria-pressed") === "false",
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
    let have = await page.$$eval("#queue li", (items) => items.map((li) => li.textContent.trim()));
    if (have.length === 1 && have[0] === "empty") have = [];
    if (JSON.stringify(have) !== JSON.stringify(want)) {
      found.push(`queue at #step=${n}: ${JSON.stringify(have)}, not ${JSON.stringify(want)}`);
    }
  }
  for (const [n, want] of tables) {
    await setAddress(page, `#step=${n}`);
    await expectAt(page, builtin, n, `going to #step=${n}`);
    const have = await page.$$eval("#vertices tbody tr",
      (rows) => rows.map((row) => Array.from(row.cells, (cell) => cell.textContent.trim())));
    if (JSON.stringify(have) !== JSON.stringify(want)) {
      found.push(`vertices at #step=${n}: ${JSON.stringify(have)},\n  not ${JSON.stringify(want)}`);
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

await check("each page opens, and goes to its end, within half a second; the pages are small", async () => {
  const found = [];
  for (const g of graphs) {
    const context = await guarded(g.name);
    // When the position line shows a text, at the frame that shows it.
    await context.addInitScript(() => {
      window.__shown = [];
      let last = "";
      new MutationObserver(() => {
        const text = document.getElementById("position")?.textContent ?? "";
        if (text === last || text === "") return;
        last = text;
        requestAnimationFrame(() => window.__shown.push({ text, at: performance.now() }));
      }).observe(document, { subtree: true, childList: true, characterData: true });
      addEventListener("keydown", () => { window.__keyAt = performance.now(); }, true);
    });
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
    if (opened > 500) found.push(`${g.name}: opening took ${opened.toFixed(0)} ms`);
    if (done - keyAt > 500) found.push(`${g.name}: End took ${(done - keyAt).toFixed(0)} ms`);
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
  const want = ["Your turn", "First", "Previous entry", "Back", "Next", "Next entry", "Last", "Play"]
    .map((name) => `button "${name}" <button>`)
    .concat(['combobox "Speed" <select>', 'slider "Step" <input[type=range]>']);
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
    ["the caption left as drawn", `{
      const words = Object.getOwnPropertyDescriptor(Node.prototype, "textContent");
      Object.defineProperty(Node.prototype, "textContent", {
        get: words.get,
        set(value) { if (!(this.parentNode && this.parentNode.classList && this.parentNode.classList.contains("graph"))) words.set.call(this, value); },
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

await check("no script errors, no console errors, no request for anything but the page", async () => {
  if (pageLoads < graphs.length) throw new Error(`only ${pageLoads} page loads went through the check of requests`);
  fail("seen", problems);
});

await browser.close();
const passed = results.filter(Boolean).length;
console.log(`page: ${passed} passed, ${results.length - passed} failed (${((Date.now() - started) / 1000).toFixed(1)} s, seed ${seed})`);
process.exit(passed === results.length ? 0 : 1);
