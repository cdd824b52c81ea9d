// The page inside a learning platform, in headless Chromium: a parent page
// holds a real SCORM 1.2 runtime, scorm-again's (package.json, pinned in
// package-lock.json), as window.API, and the page of the triangle
// (examples/triangle.txt, as --html --scorm=ZIP packs it, read back out
// of the zip, at the pass mark of 80 and of --pass=75) in an iframe, served from
// a made-up origin, http://lms.test/ (and http://elsewhere.test/ for a
// parent of another origin).
//
//   node tests/page/scorm.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]
//
// - A learner who answers one question of eight wrong in Entries only: the
//   session opened once; after Your turn and after each answer the raw
//   score (in percent, worked out by hand below), min 0, max 100 and
//   status incomplete set and committed; passed at the last answer (88 of
//   a pass mark of 80); the session time and LMSFinish when the frame
//   goes to another page, once.
// - Two wrong: 75, failed at 80 and passed at --pass=75, the
//   mark itself; Start again reports nothing, the grade kept, and a
//   second run all right is reported once finished, 100 passed; LMSFinish
//   when the frame is removed.
// - A grade an earlier session left (passed at 90, at 100): nothing
//   reported on Your turn or until the exercise is finished again, then
//   100 where it is higher (90 before), and nothing for a lower 88 (100
//   before).
// - The API found two frames up and in the window that opened the page;
//   not nine frames up (the standard's search climbs at most seven), under
//   a parent of another origin, or with no platform at all: there the page
//   works as ever, with no script error.
// Exits 77 (skipped) without Chromium, neato or node_modules.
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { inflateRawSync } from "node:zlib";
import { checkRunner, launch, needs, root, run, skip } from "./browser.mjs";

const program = process.argv[2];
if (!program) {
  console.error("usage: node tests/page/scorm.test.mjs PRIM_TRACE_FILE [EXAMPLES_DIR]");
  process.exit(2);
}
const examples = process.argv[3] ?? path.join(root, "examples");
const tools = await needs();
const runtimeFile = path.join(root, "node_modules/scorm-again/dist/scorm12.js");
if (!existsSync(runtimeFile)) skip(`no node_modules/scorm-again in ${root} (run npm ci there)`);
const started = Date.now();

// An entry of a zip file, found by its central directory: what a package
// holds, stored or deflated.
function zipEntry(bytes, name) {
  const end = bytes.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  if (end < 0) throw new Error("not a zip: no end of its central directory");
  let at = bytes.readUInt32LE(end + 16);
  for (let i = bytes.readUInt16LE(end + 10); i > 0; i--) {
    if (bytes.readUInt32LE(at) !== 0x02014b50) throw new Error("a zip's central directory broken");
    const [method, size, nameLength] = [bytes.readUInt16LE(at + 10), bytes.readUInt32LE(at + 20), bytes.readUInt16LE(at + 28)];
    const local = bytes.readUInt32LE(at + 42);
    if (bytes.toString("utf8", at + 46, at + 46 + nameLength) === name) {
      const start = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
      const data = bytes.subarray(start, start + size);
      return (method === 8 ? inflateRawSync(data) : data).toString("utf8");
    }
    at += 46 + nameLength + bytes.readUInt16LE(at + 30) + bytes.readUInt16LE(at + 32);
  }
  throw new Error(`no ${name} in the zip`);
}

// The page of the package that --html --scorm writes, unzipped: at the
// pass mark of 80 (the default), and at --pass=75.
const packages = mkdtempSync(path.join(tmpdir(), "scorm-test-"));
function packagedPage(pass) {
  const zip = path.join(packages, `p${pass ?? ""}.zip`);
  run(program, ["--html", `--scorm=${zip}`, ...(pass ? [`--pass=${pass}`] : []), path.join(examples, "triangle.txt")]);
  return zipEntry(readFileSync(zip), "index.html");
}
const page = packagedPage();
const passMarked = packagedPage(75);
rmSync(packages, { recursive: true });
for (const [html, pass] of [[page, 80], [passMarked, 75]]) {
  if (!html.includes(`data-pass="${pass}"`)) throw new Error(`the package's page has no data-pass="${pass}"`);
}

const kLms = "http://lms.test";
const kElsewhere = "http://elsewhere.test";

// A platform's page: the runtime as window.API (when `api`), with every
// call the page makes to it logged as [name, arguments, result, error
// code], and `child` in an iframe.
// `graded`: the grade an earlier session left, as the platform loads it.
function platform(child, { api = true, graded = null } = {}) {
  const setUp = `
<script src="/scorm12.js"></script>
<script>
  window.API = new Scorm12API({ autocommit: false, logLevel: 5 });
  ${graded ? `window.API.loadFromJSON(${JSON.stringify({ core: { lesson_status: graded[1], score: { raw: String(graded[0]) } } })});` : ""}
  window.calls = [];
  for (const name of ["LMSInitialize", "LMSSetValue", "LMSGetValue", "LMSCommit", "LMSFinish"]) {
    const call = window.API[name].bind(window.API);
    window.API[name] = (...args) => {
      const result = call(...args);
      window.calls.push([name, args, result, window.API.LMSGetLastError()]);
      return result;
    };
  }
</script>`;
  return `<!DOCTYPE html><html><head><meta charset="utf-8">${api ? setUp : ""}</head>
<body><iframe id="frame" src="${child}" width="1200" height="850"></iframe></body></html>`;
}
// Frames in frames: the page `depth` frames below the top.
const nested = (depth, leaf) => (depth === 1 ? leaf : `/nest-${depth - 1}.html`);

const files = new Map([
  ["/scorm12.js", ["text/javascript", readFileSync(runtimeFile)]],
  ["/index.html", ["text/html", page]],
  ["/pass-75.html", ["text/html", passMarked]],
  ["/platform.html", ["text/html", platform("/index.html")]],
  ["/platform-75.html", ["text/html", platform("/pass-75.html")]],
  ["/graded-90.html", ["text/html", platform("/index.html", { graded: [90, "passed"] })]],
  ["/graded-100.html", ["text/html", platform("/index.html", { graded: [100, "passed"] })]],
  ["/top-2.html", ["text/html", platform("/nest-1.html")]],
  ["/top-9.html", ["text/html", platform("/nest-8.html")]],
  ["/elsewhere.html", ["text/html", platform(`${kLms}/index.html`)]],
  ["/opener.html", ["text/html", platform("about:blank")]],
]);
for (let depth = 1; depth <= 8; depth++) {
  files.set(`/nest-${depth}.html`, ["text/html", platform(nested(depth, "/index.html"), { api: false })]);
}

// --- The browser ---------------------------------------------------------------

const browser = await launch(tools);
const problems = [];

// A context that serves `files` at both origins and refuses every other
// request, gathering script errors.
async function platformContext(label) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.route("**/*", (route) => {
    const url = new URL(route.request().url());
    const file = files.get(url.pathname);
    if ((url.origin === kLms || url.origin === kElsewhere) && file) {
      return route.fulfill({ status: 200, contentType: file[0], body: file[1] });
    }
    problems.push(`${label}: a request for ${url.href}`);
    return route.abort();
  });
  context.on("page", (p) => {
    p.on("pageerror", (error) => problems.push(`${label}: script error: ${error.message}`));
    p.on("console", (m) => {
      if (m.type() === "error") problems.push(`${label}: console error: ${m.text()}`);
    });
  });
  return context;
}

// The calls logged in `top`, from the `from`th on.
const callsIn = (top, from = 0) => top.evaluate((n) => window.calls.slice(n), from);
const show = (calls) => calls.map(([name, args, result, error]) => `${name}(${args.map((a) => JSON.stringify(a)).join(", ")}) = ${result} [${error}]`).join("\n");

// The calls of a page opened: the session begun, and the grade of an
// earlier session looked up (none: not attempted).
const kOpening = [
  ["LMSInitialize", [""], "true", "0"],
  ["LMSGetValue", ["cmi.core.lesson_status"], "not attempted", "0"],
];

// What a report of the page sets and commits: score and status, then LMSCommit.
function report(raw, status) {
  return [
    ["LMSSetValue", ["cmi.core.score.raw", String(raw)], "true", "0"],
    ["LMSSetValue", ["cmi.core.score.min", "0"], "true", "0"],
    ["LMSSetValue", ["cmi.core.score.max", "100"], "true", "0"],
    ["LMSSetValue", ["cmi.core.lesson_status", status], "true", "0"],
    ["LMSCommit", [""], "true", "0"],
  ];
}
function expectCalls(calls, expected, what) {
  if (JSON.stringify(calls) !== JSON.stringify(expected)) {
    throw new Error(`${what}: the page called\n${show(calls)}\nnot\n${show(expected)}`);
  }
}

// The triangle's questions in Entries only, from its file's comment: 0
// joins, lowering 1 to 1 and 2 to 4; 1 joins, lowering 2 to 2; 2 joins;
// its entry (4, 2) is left, stale. Each: the right answer, and a wrong one.
const kQuestions = [
  ["(0, 0)", null],
  ["Joins the tree", "Stale"],
  ["(1, 1)", "(4, 2)"],
  ["Joins the tree", "Stale"],
  ["(2, 2)", "(4, 2)"],
  ["Joins the tree", "Stale"],
  ["(4, 2)", null],
  ["Stale", "Joins the tree"],
];

// Answers the questions in `frame`, wrong at the indexes in `wrong`; after
// each, the calls it made, which must be one report of `expected[i]`
// (null: none).
async function answer(top, frame, wrong, expected) {
  for (let i = 0; i < kQuestions.length; i++) {
    const before = (await callsIn(top)).length;
    const [right, other] = kQuestions[i];
    const label = wrong.includes(i) ? other : right;
    await frame.click(`#exercise-answers button:text-is("${label}")`);
    const reported = expected[i] === null ? [] : report(...expected[i]);
    expectCalls(await callsIn(top, before), reported, `answer ${i + 1}, ${label}`);
    if (wrong.includes(i)) await frame.click(`#exercise-answers button:text-is("Go on")`);
  }
}

// Opens `address`, its page in the frame `frameName` (the frames' way
// down); checks the session opened, and the report on entering Your turn.
async function opened(context, address) {
  const top = await context.newPage();
  await top.goto(`${kLms}${address}`);
  let frame = top.mainFrame();
  while (frame.childFrames().length > 0) frame = frame.childFrames()[0];
  await frame.waitForSelector("#your-turn");
  expectCalls(await callsIn(top), kOpening, "on opening");
  await frame.click("#your-turn");
  expectCalls(await callsIn(top, kOpening.length), report(0, "incomplete"), "on Your turn");
  return { top, frame };
}

// The calls that end the session: the time spent, then LMSFinish.
async function expectFinish(top, from, what) {
  await top.waitForFunction((n) => window.calls.length > n, from);
  await top.waitForTimeout(200); // a second LMSFinish would come at once
  const calls = await callsIn(top, from);
  const [time] = calls;
  if (time?.[0] !== "LMSSetValue" || time[1][0] !== "cmi.core.session_time" || !/^\d{4}:[0-5]\d:[0-5]\d\.\d\d$/.test(time[1][1])) {
    throw new Error(`${what}: no session time in HHHH:MM:SS.SS first:\n${show(calls)}`);
  }
  expectCalls(calls, [["LMSSetValue", time[1], "true", "0"], ["LMSFinish", [""], "true", "0"]], what);
  if (!(await top.evaluate(() => window.API.isTerminated()))) throw new Error(`${what}: the runtime is not terminated`);
}

// The runtime's own record of the score and status.
async function expectRecord(top, raw, status) {
  const record = await top.evaluate(() => [window.API.cmi.core.score.raw, window.API.cmi.core.lesson_status]);
  if (JSON.stringify(record) !== JSON.stringify([String(raw), status])) {
    throw new Error(`the runtime holds score ${record[0]}, status ${record[1]}, not ${raw}, ${status}`);
  }
}

const { check, results } = checkRunner();

await check("one wrong of eight: 100, 100, 67, 75, 80, 83, 86 incomplete, then 88 passed; LMSFinish on leaving", async () => {
  const context = await platformContext("one wrong");
  const { top, frame } = await opened(context, "/platform.html");
  // Right so far of asked so far: 1/1 2/2 2/3 3/4 4/5 5/6 6/7 7/8.
  const expected = [100, 100, 67, 75, 80, 83, 86].map((raw) => [raw, "incomplete"]).concat([[88, "passed"]]);
  await answer(top, frame, [2], expected);
  await expectRecord(top, 88, "passed");
  const from = (await callsIn(top)).length;
  await top.evaluate(() => { document.getElementById("frame").src = "about:blank"; });
  await expectFinish(top, from, "the frame sent to about:blank");
  await expectRecord(top, 88, "passed");
  await context.close();
});

await check("two wrong: 75 fails a pass mark of 80 and passes data-pass=75, the mark itself; Start again; LMSFinish on removing the frame", async () => {
  // 1/1 2/2 2/3 3/4 3/5 4/6 5/7 6/8.
  const steps = [100, 100, 67, 75, 60, 67, 71, 75];
  for (const [address, pass, status] of [["/platform.html", 80, "failed"], ["/platform-75.html", 75, "passed"]]) {
    const context = await platformContext(`two wrong, pass ${pass}`);
    const { top, frame } = await opened(context, address);
    const expected = steps.map((raw, i) => [raw, i + 1 < steps.length ? "incomplete" : status]);
    await answer(top, frame, [2, 4], expected);
    await expectRecord(top, 75, status);
    const before = (await callsIn(top)).length;
    await frame.click(`#exercise button:text-is("Start again")`);
    // The grade stays: practising again never sets a finished run back.
    expectCalls(await callsIn(top, before), [], "Start again");
    await expectRecord(top, 75, status);
    // A second run, all right: nothing reported until it is finished, and
    // then its higher score, passed.
    await answer(top, frame, [], [null, null, null, null, null, null, null, [100, "passed"]]);
    await expectRecord(top, 100, "passed");
    const from = (await callsIn(top)).length;
    await top.evaluate(() => document.getElementById("frame").remove());
    await expectFinish(top, from, "the frame removed");
    await context.close();
  }
});

await check("a grade from an earlier session stays: nothing reported until finished, then only a score as high", async () => {
  // All right at 90 before: 100 replaces it. One wrong at 100 before: 88, lower, is not sent.
  const cases = [["/graded-90.html", 90, [], [100, "passed"]], ["/graded-100.html", 100, [2], null]];
  for (const [address, before, wrong, last] of cases) {
    const context = await platformContext(`graded ${before}`);
    const top = await context.newPage();
    await top.goto(`${kLms}${address}`);
    const frame = top.mainFrame().childFrames()[0];
    await frame.waitForSelector("#your-turn");
    expectCalls(await callsIn(top), [
      ["LMSInitialize", [""], "true", "0"],
      ["LMSGetValue", ["cmi.core.lesson_status"], "passed", "0"],
      ["LMSGetValue", ["cmi.core.score.raw"], String(before), "0"],
    ], "on opening, graded before");
    await frame.click("#your-turn");
    expectCalls(await callsIn(top, 3), [], "on Your turn, graded before");
    await answer(top, frame, wrong, [null, null, null, null, null, null, null, last]);
    await expectRecord(top, 100, "passed");
    await context.close();
  }
});

await check("the API two frames up, and in the window that opened the page", async () => {
  const context = await platformContext("found");
  const { top, frame } = await opened(context, "/top-2.html");
  await frame.click(`#exercise-answers button:text-is("(0, 0)")`);
  expectCalls(await callsIn(top, kOpening.length + 5), report(100, "incomplete"), "two frames down, the first answer");
  await context.close();

  const context2 = await platformContext("opener");
  const opener = await context2.newPage();
  await opener.goto(`${kLms}/opener.html`);
  const [popup] = await Promise.all([
    context2.waitForEvent("page"),
    opener.evaluate(() => { window.open("/index.html", "page", "width=1200,height=850"); }),
  ]);
  await popup.waitForSelector("#your-turn");
  expectCalls(await callsIn(opener), kOpening, "opened by the platform");
  await popup.click("#your-turn");
  await popup.click(`#exercise-answers button:text-is("(0, 0)")`);
  await popup.click(`#exercise-answers button:text-is("Stale")`);
  // 1 of 2: 50.
  expectCalls(await callsIn(opener, kOpening.length), [...report(0, "incomplete"), ...report(100, "incomplete"), ...report(50, "incomplete")], "opened by the platform, two answers");
  const from = (await callsIn(opener)).length;
  await popup.close({ runBeforeUnload: true });
  await expectFinish(opener, from, "the window closed");
  await context2.close();
});

await check("no API nine frames up, under another origin or at all: the page works and calls nothing", async () => {
  for (const address of [`${kLms}/top-9.html`, `${kElsewhere}/elsewhere.html`, `${kLms}/index.html`]) {
    const context = await platformContext(address);
    const top = await context.newPage();
    await top.goto(address);
    let frame = top.mainFrame();
    while (frame.childFrames().length > 0) frame = frame.childFrames()[0];
    await frame.waitForSelector("#your-turn");
    await frame.click("#your-turn");
    await frame.click(`#exercise-answers button:text-is("(0, 0)")`);
    const score = await frame.textContent("#exercise-score strong");
    if (score !== "1 of 1 right") throw new Error(`${address}: the score reads "${score}"`);
    const calls = await top.evaluate(() => window.calls ?? []);
    if (calls.length > 0) throw new Error(`${address}: the page called\n${show(calls)}`);
    await context.close();
  }
});

await check("no script errors, no console errors, no request for anything but the files served", async () => {
  if (problems.length > 0) throw new Error(problems.join("\n"));
});

await browser.close();
const passed = results.filter(Boolean).length;
console.log(`scorm: ${passed} passed, ${results.length - passed} failed (${((Date.now() - started) / 1000).toFixed(1)} s)`);
process.exit(passed === results.length ? 0 : 1);
