// The page's layout in a learner's hand, in headless Chromium, on a phone
// (360x740, mobile, touch) and at a desk (1280x900), on the built-in graph
// and on a random connected graph of 40 vertices:
//
//   node tests/page/layout.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]
//
// - After every step (Next pressed), the step's sentence and the vertex
//   whose list is walked are both wholly on the screen, clear of the
//   controls and of each other's boxes (the sentence under no picture).
// - At the desk, the whole picture of the built-in graph is in the first
//   screen.
// - Your turn, each question answered right, one wrong: the question and
//   every answer on the screen at once, clear of the picture, beside at
//   least a third of the screen of picture, with the walked vertex in it.
// - Your turn and Print on one row, Print's choices shown or not.
// - A drag on the zoomed picture pans it and selects no text.
// - PageDown to the end, then PageUp steps back; the focus is on a
//   control of the run, not on the page.
// - No button's words spill out of it, none reaches past the screen, and
//   the speed list's box holds its longest choice.
// Exits 77 (skipped) without Chromium, neato or node_modules/playwright-core.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { checkRunner, launch, makePage, needs, root } from "./browser.mjs";

const program = process.argv[2];
if (!program) {
  console.error("usage: node tests/page/layout.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]");
  process.exit(2);
}
const examples = process.argv[3] ?? path.join(root, "examples");
const tools = await needs();
const scratch = mkdtempSync(path.join(os.tmpdir(), "prim-trace-layout-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));

// A connected graph of n vertices: a random tree, then random chords;
// weights 1..20, so that keys tie and entries go stale. Seeded: the same
// graph on every run.
function randomGraph(n, chords, seed) {
  let s = seed;
  const next = (k) => {
    s = (s * 1103515245 + 12345) % 2147483648;
    return Math.floor((s / 2147483648) * k);
  };
  const edges = new Map();
  const add = (u, v) => {
    if (u === v) return;
    const key = `${Math.min(u, v)} ${Math.max(u, v)}`;
    if (!edges.has(key)) edges.set(key, 1 + next(20));
  };
  for (let v = 1; v < n; v++) add(next(v), v);
  while (edges.size < n - 1 + chords) add(next(n), next(n));
  return `${n} ${edges.size}\n` + [...edges].map(([key, w]) => `${key} ${w}\n`).join("");
}
const forty = path.join(scratch, "forty.txt");
writeFileSync(forty, randomGraph(40, 40, 7));

const pages = [
  { name: "built-in", url: makePage(program, path.join(examples, "builtin-graph.txt"), path.join(scratch, "builtin.html")) },
  { name: "40 vertices", url: makePage(program, forty, path.join(scratch, "forty.html")) },
];
const sizes = [
  { name: "360x740", viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true },
  { name: "1280x900", viewport: { width: 1280, height: 900 } },
];

const browser = await launch(tools);
const { check, results } = checkRunner();

// The boxes that matter, measured in the page: the screen, the fixed or
// pinned controls (none while they are hidden), the picture, the sentence,
// the walked vertex (by the table's marked row and the picture's titles).
function measure() {
  const box = (element) => {
    if (!element || element.offsetParent === null && getComputedStyle(element).position !== "fixed") return null;
    const r = element.getBoundingClientRect();
    return r.width === 0 && r.height === 0 ? null : { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  };
  const walkedRow = document.querySelector("#vertices tbody tr.walked");
  let vertex = null;
  if (walkedRow) {
    const name = walkedRow.cells[0].textContent;
    const group = [...document.querySelectorAll("#picture g.node")].find((g) => g.querySelector("title")?.textContent === name);
    vertex = box(group?.querySelector("ellipse, polygon"));
  }
  const controls = document.getElementById("controls");
  const answers = [...document.querySelectorAll("#exercise-answers button")].map(box);
  return {
    screen: { width: innerWidth, height: innerHeight },
    controls: getComputedStyle(controls).display === "none" || document.body.classList.contains("practising") ? null : box(controls),
    controlsFixed: getComputedStyle(controls).position === "fixed",
    picture: box(document.getElementById("picture")),
    svg: box(document.querySelector("#picture svg")),
    sentence: box(document.getElementById("sentence")),
    question: box(document.getElementById("exercise-question")),
    answers,
    vertex,
    position: document.getElementById("position").textContent,
  };
}

const overlap = (a, b) => a && b && a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
const show = (r) => `${Math.round(r.left)},${Math.round(r.top)} to ${Math.round(r.right)},${Math.round(r.bottom)}`;

// The room a text has: the screen less the controls, whether they are a
// bar at the bottom or pinned at the top.
function inRoom(m, r, what) {
  if (!r) throw new Error(`${what}: not shown`);
  const top = m.controls && !m.controlsFixed ? Math.max(0, m.controls.bottom) : 0;
  const bottom = m.controls && m.controlsFixed ? m.controls.top : m.screen.height;
  if (r.top < top - 0.5 || r.bottom > bottom + 0.5 || r.left < -0.5 || r.right > m.screen.width + 0.5) {
    throw new Error(`${what} at ${show(r)}, outside the room ${top} to ${bottom} of a ${m.screen.width}x${m.screen.height} screen (${m.position})`);
  }
}

async function open(size, page, address) {
  const context = await browser.newContext({ viewport: size.viewport, isMobile: size.isMobile ?? false, hasTouch: size.hasTouch ?? false });
  const tab = await context.newPage();
  await tab.goto(`${page.url}${address}`);
  return { context, tab };
}

const press = (size, tab, selector) => (size.hasTouch ? tab.tap(selector) : tab.click(selector));

for (const size of sizes) {
  for (const page of pages) {
    const label = `${page.name}, ${size.name}`;

    await check(`${label}: after every step the sentence and the walked vertex are on the screen, clear of the controls`, async () => {
      const { context, tab } = await open(size, page, "#step=0");
      const problems = [];
      for (let steps = 0; problems.length < 3; steps++) {
        const disabled = await tab.$eval("#next", (b) => b.disabled);
        if (disabled) break;
        await press(size, tab, "#next");
        const m = await tab.evaluate(measure);
        try {
          inRoom(m, m.sentence, "the sentence");
          if (overlap(m.sentence, m.picture)) throw new Error(`the sentence at ${show(m.sentence)} is under the picture at ${show(m.picture)} (${m.position})`);
          if (m.vertex) {
            inRoom(m, m.vertex, "the walked vertex");
            if (overlap(m.vertex, m.controls)) throw new Error(`the walked vertex is under the controls (${m.position})`);
          }
        } catch (error) {
          problems.push(error.message);
        }
      }
      await context.close();
      if (problems.length > 0) throw new Error(problems.join("\n"));
    });

    await check(`${label}: Your turn shows each question, all its answers and a third of a screen of picture at once`, async () => {
      const { context, tab } = await open(size, page, "#practice");
      // The questions of the first level, the one Your turn opens at.
      const questions = await tab.evaluate(() => {
        const { questions, levels } = JSON.parse(document.getElementById("exercise-data").textContent);
        return questions.filter((q) => levels[0].kinds.includes(q.kind));
      });
      const problems = [];
      const look = async (what) => {
        await tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const m = await tab.evaluate(measure);
        try {
          inRoom(m, m.question, `${what}: the question`);
          m.answers.forEach((r, i) => {
            inRoom(m, r, `${what}: answer ${i + 1}`);
            if (overlap(r, m.picture)) throw new Error(`${what}: answer ${i + 1} is under the picture`);
          });
          if (overlap(m.question, m.picture)) throw new Error(`${what}: the question is under the picture`);
          const seen = m.picture ? Math.min(m.picture.bottom, m.screen.height) - Math.max(m.picture.top, 0) : 0;
          if (seen < m.screen.height / 3) throw new Error(`${what}: ${Math.round(seen)} px of picture on a ${m.screen.height} px screen`);
          if (m.vertex && (m.vertex.top < Math.max(m.picture.top, 0) - 0.5 || m.vertex.bottom > Math.min(m.picture.bottom, m.screen.height) + 0.5)) {
            throw new Error(`${what}: the walked vertex at ${show(m.vertex)} is out of the picture's part on screen`);
          }
        } catch (error) {
          problems.push(error.message);
        }
      };
      for (const [i, q] of questions.entries()) {
        if (problems.length >= 3) break;
        await look(`question ${i + 1}`);
        const buttons = await tab.$$("#exercise-answers button");
        if (i === 1 && buttons.length > 1) {
          // One wrong answer: the answers marked, the why, and Go on.
          await buttons[(q.right + 1) % buttons.length].click();
          await look(`question ${i + 1} answered wrong`);
          await tab.click("#exercise-answers button.go-on");
        } else {
          await buttons[q.right].click();
        }
      }
      await context.close();
      if (problems.length > 0) throw new Error(problems.join("\n"));
    });

    await check(`${label}: no button's words spill out of it, and the speed list holds its longest choice`, async () => {
      const { context, tab } = await open(size, page, "#step=5");
      const spills = await tab.evaluate(() => {
        const found = [];
        for (const b of document.querySelectorAll("button")) {
          if (b.offsetParent === null) continue;
          const r = b.getBoundingClientRect();
          if (b.scrollWidth > b.clientWidth) found.push(`"${b.textContent}" needs ${b.scrollWidth} px, has ${b.clientWidth}`);
          if (r.right > innerWidth + 0.5) found.push(`"${b.textContent}" reaches ${Math.round(r.right)} px on a ${innerWidth} px screen`);
        }
        // A select's text is cut, not scrolled: its longest choice, in its
        // own font, against the box less its padding and its arrow.
        const select = document.getElementById("speed");
        const style = getComputedStyle(select);
        const pen = document.createElement("canvas").getContext("2d");
        pen.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        const longest = Math.max(...[...select.options].map((o) => pen.measureText(o.text).width));
        const room = select.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - 16; // the arrow
        if (select.scrollWidth > select.clientWidth) found.push(`the speed list needs ${select.scrollWidth} px, has ${select.clientWidth}`);
        if (longest > room) found.push(`the speed list's longest choice needs ${Math.ceil(longest)} px, has ${Math.floor(room)}`);
        return found;
      });
      await context.close();
      if (spills.length > 0) throw new Error(spills.join("\n"));
    });
  }
}

for (const size of sizes) {
  await check(`built-in, ${size.name}: Your turn and Print stand on one row, Print's choices open or not`, async () => {
    const { context, tab } = await open(size, pages[0], "#step=3");
    const row = () => tab.evaluate(() => ["your-turn", "print"].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { top: r.top, bottom: r.bottom };
    }));
    const shut = await row();
    await press(size, tab, "#print");
    const opened = await row();
    await context.close();
    for (const [what, [a, b]] of [["shut", shut], ["open", opened]]) {
      if (a.top >= b.bottom || b.top >= a.bottom) throw new Error(`Print's choices ${what}: Your turn at ${a.top} to ${a.bottom}, Print at ${b.top} to ${b.bottom}`);
    }
  });
}

for (const page of pages) {
  const size = sizes[1];
  await check(`${page.name}, ${size.name}: a drag on the zoomed picture pans it and selects nothing`, async () => {
    const { context, tab } = await open(size, page, "#step=5");
    await tab.keyboard.press("+");
    await tab.keyboard.press("+");
    const before = await tab.$eval("#picture svg", (svg) => svg.getAttribute("viewBox"));
    const r = await tab.$eval("#picture svg", (svg) => { const b = svg.getBoundingClientRect(); return { x: b.left + b.width / 2, y: b.top + b.height / 2 }; });
    await tab.mouse.move(r.x, r.y);
    await tab.mouse.down();
    for (let i = 1; i <= 10; i++) await tab.mouse.move(r.x - 12 * i, r.y - 8 * i);
    await tab.mouse.up();
    const after = await tab.$eval("#picture svg", (svg) => svg.getAttribute("viewBox"));
    const selected = await tab.evaluate(() => String(getSelection()));
    await context.close();
    if (after === before) throw new Error(`the view did not move: ${before}`);
    if (selected !== "") throw new Error(`the drag selected "${selected.slice(0, 60)}"`);
  });

  await check(`${page.name}, ${size.name}: PageDown to the end, then PageUp steps back, the focus on a control`, async () => {
    const { context, tab } = await open(size, page, "#step=0");
    await tab.focus("#next-entry");
    const last = await tab.$eval("#slider", (s) => Number(s.max));
    for (let i = 0; i <= last && (await tab.$eval("#slider", (s) => Number(s.value))) < last; i++) await tab.keyboard.press("PageDown");
    const atEnd = await tab.$eval("#slider", (s) => Number(s.value));
    const focusAtEnd = await tab.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
    await tab.keyboard.press("PageUp");
    const back = await tab.$eval("#slider", (s) => Number(s.value));
    await tab.keyboard.press("PageDown");
    const again = await tab.$eval("#slider", (s) => Number(s.value));
    await context.close();
    if (atEnd !== last) throw new Error(`PageDown stopped at ${atEnd} of ${last}`);
    if (focusAtEnd === "BODY") throw new Error("at the end the focus fell to the page");
    if (back >= last) throw new Error(`PageUp at the end left the run at ${back}`);
    if (again !== last) throw new Error(`PageDown after PageUp went to ${again}, not ${last}`);
  });
}

await check("built-in, 1280x900: the whole picture is in the first screen", async () => {
  const { context, tab } = await open(sizes[1], pages[0], "#step=0");
  const m = await tab.evaluate(measure);
  await context.close();
  if (!m.svg || m.svg.top < 0 || m.svg.bottom > m.screen.height || m.svg.right > m.screen.width) {
    throw new Error(`the picture at ${m.svg && show(m.svg)} on a ${m.screen.width}x${m.screen.height} screen`);
  }
  if (m.svg.bottom - m.svg.top < m.screen.height / 2) throw new Error(`the picture is ${Math.round(m.svg.bottom - m.svg.top)} px tall`);
});

await browser.close();
const failed = results.filter((ok) => !ok).length;
console.log(failed === 0 ? `all ${results.length} checks passed` : `${failed} of ${results.length} checks failed`);
process.exit(failed === 0 ? 0 : 1);
