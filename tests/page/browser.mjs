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
