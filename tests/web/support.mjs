// What the browser tests share: the page served on 127.0.0.1, Debian's chromium driven by
// playwright-core, taps in the game's design units, and the save read through the page's
// window.terraguard.exportSave().
//
// Environment (scripts/web-test sets it): TG_SITE the built page folder, TG_PLAYWRIGHT
// the playwright-core module folder, TG_TERRAGUARD the native program, TG_SOURCE the tree.
import { execFileSync, spawn } from "node:child_process";
import { createServer } from "node:net";
import { existsSync } from "node:fs";
import { delimiter, join } from "node:path";
import { serve } from "../../host/web/serve.mjs";

const { chromium } = await import(join(process.env.TG_PLAYWRIGHT, "index.mjs"));

export const SITE = process.env.TG_SITE;
export const TERRAGUARD = process.env.TG_TERRAGUARD;
export const SOURCE = process.env.TG_SOURCE;

// The design's visible area: a phone shows the whole width (640), a tablet the whole height (960).
export const PHONE = { name: "phone", width: 405, height: 720, scale: 2 };
export const TABLET = { name: "tablet", width: 768, height: 1024, scale: 1 };

function chromiumOnPath() {
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = join(dir, name);
      if (existsSync(file)) return file;
    }
  }
  throw new Error("chromium is not on PATH (scripts/web-deps installs Debian's)");
}

export async function startBrowser() {
  const args = ["--disable-background-networking", "--disable-component-update", "--no-first-run", "--disable-sync",
                "--disable-quic", "--use-gl=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: process.env.TG_CHROMIUM || chromiumOnPath(), args });
}

export async function startSite() {
  const server = await serve(SITE, 0);
  return { server, base: `http://127.0.0.1:${server.address().port}/` };
}

// A fresh browser profile (its own IndexedDB and service worker) at a device size.
// `initScript` runs in the page before its own scripts.
export async function openPage(browser, device, { touch = false, initScript } = {}) {
  const context = await browser.newContext({ viewport: { width: device.width, height: device.height },
                                             deviceScaleFactor: device.scale, hasTouch: touch, isMobile: touch });
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const log = { console: [], errors: [] };
  page.on("console", (m) => log.console.push(m.text()));
  page.on("pageerror", (e) => log.errors.push(e.message));
  return { context, page, log };
}

export async function waitForFirstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.terraguard && window.terraguard.firstFrameAt !== undefined, null, { timeout });
}

export async function save(page) {
  return JSON.parse(await page.evaluate(() => window.terraguard.exportSave())).entries;
}
export const value = (entries, key, fallback) => (entries[key] ? entries[key].value : fallback);

// Design units (bottom left origin) to the page's CSS pixels.
export function toPage(device, x, y) {
  const phone = device.width / device.height < 0.75;
  const scale = phone ? device.width / 640 : device.height / 960;
  return { x: x * scale, y: device.height - y * scale };
}

export async function tap(page, device, [x, y], { touch = false } = {}) {
  const p = toPage(device, x, y);
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// Repeats `step` every `everyMs` until `done()` is true; fails after `timeoutMs`.
export async function until(done, step, { everyMs = 400, timeoutMs = 40000, what = "condition" } = {}) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (await done()) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    if (step) await step();
    await new Promise((r) => setTimeout(r, everyMs));
  }
}

// A save that starts straight in the battle after the tutorial.
export const BATTLE_SAVE = JSON.stringify({ version: 1, entries: {
  OPENING_PLAYED: { type: "bool", value: true }, DATA_SAVE_TUTORIAL_STATUS: { type: "int", value: 20 } } });

// Puts an export into a fresh page's save; the page reloads itself into it.
export async function importSave(page, text) {
  const error = await page.evaluate((t) => window.terraguard.importSave(t), text);
  if (error) throw new Error("import refused: " + error);
  await page.waitForEvent("load", { timeout: 20000 });
  await waitForFirstFrame(page);
}

// The page as the visitor's browser hides it (another tab, the home screen) and shows it.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

export function runNative(args) {
  return execFileSync(TERRAGUARD, args, { env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" },
                                          stdio: ["ignore", "pipe", "pipe"] });
}

// A loopback port nothing listens on now.
export function freePort() {
  return new Promise((ok, fail) => {
    const probe = createServer();
    probe.once("error", fail);
    probe.listen(0, "127.0.0.1", () => { const { port } = probe.address(); probe.close(() => ok(port)); });
  });
}

export function startLocalServers(port, extra = []) {
  const child = spawn("python3", [join(SOURCE, "scripts/local-servers"), "--port", String(port), ...extra],
                      { stdio: ["ignore", "ignore", "pipe"] });
  return new Promise((ok, fail) => {
    let text = "";
    child.stderr.on("data", (d) => { text += d; if (text.includes("listening")) ok({ child, log: () => text }); });
    child.on("exit", (code) => fail(new Error("local-servers exited " + code + ": " + text)));
  });
}

// Compares two PNG pictures (base64) inside a page: the share of pixels whose channels all
// lie within `within` levels, and the mean difference per channel.
export async function comparePictures(browser, pngA, pngB, within = 32) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async ({ a, b, within }) => {
      const load = (data) => new Promise((ok, fail) => {
        const img = new Image(); img.onload = () => ok(img); img.onerror = fail; img.src = "data:image/png;base64," + data; });
      const [ia, ib] = await Promise.all([load(a), load(b)]);
      const w = ia.width, h = ia.height;
      const pixels = (img) => { const c = new OffscreenCanvas(w, h); const g = c.getContext("2d");
                                g.drawImage(img, 0, 0, w, h); return g.getImageData(0, 0, w, h).data; };
      const pa = pixels(ia), pb = pixels(ib);
      let close = 0, sum = 0;
      for (let i = 0; i < pa.length; i += 4) {
        const d = Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]), Math.abs(pa[i + 2] - pb[i + 2]));
        if (d <= within) close++;
        sum += Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
      }
      return { sizes: [ia.width, ia.height, ib.width, ib.height], closeShare: close / (w * h), meanDiff: sum / (3 * w * h) };
    }, { a: pngA, b: pngB, within });
  } finally {
    await page.close();
  }
}
