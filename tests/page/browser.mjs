// What the page test and the screenshot share: finding Chromium, neato and
// playwright-core, starting the browser, and making a page with the program.
import { spawnSync } from "node:child_process";
import { accessSync, constants, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// The exit status that CTest counts as skipped (SKIP_RETURN_CODE).
export const kSkipped = 77;

// A missing tool skips the test where it may be missing; CI installs every
// one of them, so there a missing one is a failure, not a silent skip.
export function skip(reason) {
  if (process.env.CI === "true") {
    console.error(`FAILED: ${reason}; CI must install it (.ci/run)`);
    process.exit(1);
  }
  console.log(`SKIPPED: ${reason}`);
  process.exit(kSkipped);
}

function executable(file) {
  try {
    accessSync(file, constants.X_OK);
    return statSync(file).isFile();
  } catch {
    return false;
  }
}

export function onPath(name) {
  for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
    const candidate = path.join(folder || ".", name);
    if (executable(candidate)) return candidate;
  }
  return null;
}

// PRIM_TRACE_CHROMIUM names the browser to use; otherwise Debian's
// chromium (or a chromium-browser) on PATH.
export function findChromium() {
  const chosen = process.env.PRIM_TRACE_CHROMIUM;
  if (chosen) return executable(chosen) ? chosen : null;
  return onPath("chromium") ?? onPath("chromium-browser");
}

// The test's needs, or the reason it cannot run.
export async function needs() {
  const chromium = findChromium();
  if (!chromium) {
    skip(
      process.env.PRIM_TRACE_CHROMIUM
        ? `PRIM_TRACE_CHROMIUM=${process.env.PRIM_TRACE_CHROMIUM} is not an executable file`
        : "no chromium on PATH (Debian: apt-get install chromium; or set PRIM_TRACE_CHROMIUM)",
    );
  }
  const neato = onPath("neato");
  if (!neato) skip("no neato on PATH (Debian: apt-get install graphviz)");
  let playwright;
  try {
    playwright = await import(pathToFileURL(path.join(root, "node_modules/playwright-core/index.mjs")));
  } catch {
    skip(`no node_modules/playwright-core in ${root} (run npm ci there)`);
  }
  return { chromium, neato, playwright };
}

export async function launch({ chromium, playwright }) {
  // Chromium's sandbox cannot start as root, as in a container or CI.
  const args = process.getuid?.() === 0 ? ["--no-sandbox"] : [];
  return playwright.chromium.launch({ executablePath: chromium, args });
}

// Runs the program; its standard output as text, failing on a bad exit.
export function run(program, args) {
  const result = spawnSync(program, args, {
    stdio: ["ignore", "pipe", "pipe"], // standard input is /dev/null: the run goes straight through
    maxBuffer: 256 * 1024 * 1024,
  });
  if (result.error) throw result.error;
  if (result.status !== 0) {
    throw new Error(`${program} ${args.join(" ")} exited ${result.status}: ${result.stderr}`);
  }
  return result.stdout.toString("utf8");
}

// Writes the page of a graph file to `out`, with `options` before the
// file; its file:// address.
export function makePage(program, graphFile, out, options = []) {
  writeFileSync(out, run(program, ["--html", ...options, graphFile]));
  return pathToFileURL(out).href;
}

// Named checks run one after another: each prints ok, or FAIL and why, and
// goes on; `results` holds whether each passed.
export function checkRunner() {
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
  return { check, results };
}

// Browser contexts in which every request but for a page under test fails:
// `guarded(label, options)` makes one; `problems` gathers the requests
// refused and the script and console errors of every page; `loads()`
// counts the page loads that went through the check.
export function requestGuard(browser, pageAddresses) {
  const problems = [];
  let pageLoads = 0;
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
  return { guarded, problems, loads: () => pageLoads };
}

// Records, in the page, each new text of the position line with the time
// of the frame that paints it (window.__shown), and the time of the last
// key pressed (window.__keyAt): how long opening a page and its End take.
export async function watchPositionLine(context) {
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
}
