#!/usr/bin/env node
// The browser build's figures, in headless Chromium against the page on 127.0.0.1:
//   size       terraguard.wasm/.js and the content, raw and gzipped
//   start      navigation to the first drawn frame, fresh profile each run (median of RUNS),
//              and the bytes that crossed the wire before it (gzip as served), by file
//   battle     frames per second of the busiest battle (every band open, 30 bases in each
//              forward band, monster level 10, morale 100), from the page's own frames, with
//              WebGL and with ?renderer=software
//   memory     wasm memory and JS heap every minute of MINUTES of that battle, tapped
//              once a second (as a player does)
// Run after scripts/web-test (or with the same environment):
//   TG_SITE=build/web/site TG_PLAYWRIGHT=build/web-node/node_modules/playwright-core \
//     node bench/web_page.mjs [size start battle memory] [--runs 5] [--minutes 10]
import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { PHONE, openPage, startBrowser, startSite, importSave, tap, waitForFirstFrame } from "../tests/web/support.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? Number(args[i + 1]) : fallback; };
const runs = option("--runs", 5), minutes = option("--minutes", 10);
const wanted = args.filter((a, i) => !a.startsWith("--") && !args[i - 1]?.startsWith("--"));
const want = (name) => wanted.length === 0 || wanted.includes(name);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const mb = (n) => (n / 1048576).toFixed(2) + " MB";

const busiest = JSON.stringify({ version: 1, entries: Object.fromEntries([
  ["DATA_SAVE_TUTORIAL_STATUS", { type: "int", value: 20 }], ["OPENING_PLAYED", { type: "bool", value: true }],
  ["DATA_SAVE_USER_ENABLED_LATER", { type: "int", value: 10 }], ["DATA_SAVE_USER_AddBossLv", { type: "int", value: 10 }],
  ...[1, 2, 3, 4, 5, 6, 7, 8, 9].map((n) => [`DATA_SAVE_USER_LATER_LEVEL_[${n}]`, { type: "int", value: 30 }]),
  ["DATA_SAVE_SCORE", { type: "text", value: "1000000000000" }], ["MY_MORALE_SPEED", { type: "int", value: 100 }],
]) });

if (want("size")) {
  for (const f of ["terraguard.wasm", "terraguard.js", "terraguard-content.data", "terraguard-content.js"]) {
    const bytes = readFileSync(join(process.env.TG_SITE, f));
    console.log(`size: ${f.padEnd(24)} ${mb(bytes.length).padStart(9)} raw, ${mb(gzipSync(bytes, { level: 9 }).length).padStart(9)} gzipped`);
  }
}

const browser = await startBrowser();
const site = await startSite();
try {
  if (want("start")) {
    const times = [], bytes = [];
    let byFile = {};
    for (let r = 0; r < runs; r++) {
      const { context, page } = await openPage(browser, PHONE);
      const responses = [];
      page.on("requestfinished", async (req) => {
        const sizes = await req.sizes().catch(() => null);
        if (sizes) responses.push({ url: req.url(), bytes: sizes.responseBodySize + sizes.responseHeadersSize, at: Date.now() });
      });
      const t0 = Date.now();
      await page.goto(site.base + "?lang=en&seed=1");
      await waitForFirstFrame(page);
      const at = Date.now();
      times.push(await page.evaluate(() => window.terraguard.firstFrameAt));
      await page.waitForTimeout(300);
      const before = responses.filter((x) => x.at <= at);
      bytes.push(before.reduce((s, x) => s + x.bytes, 0));
      byFile = Object.fromEntries(before.map((x) => [new URL(x.url).pathname.replace(/^\//, "") || "index.html", x.bytes]));
      void t0;
      await context.close();
    }
    console.log(`start: navigation to the first frame ${median(times).toFixed(0)} ms (median of ${runs}; ${times.map((t) => t.toFixed(0)).join(", ")})`);
    console.log(`start: ${mb(median(bytes))} crossed the wire before it: ` +
                Object.entries(byFile).map(([f, b]) => `${f} ${(b / 1024).toFixed(0)} KB`).join(", "));
  }

  // The battle drawn with WebGL at the device's pixel density (the page's way), and with SDL's
  // own renderer into the canvas at one pixel per CSS pixel (?renderer=software).
  const variants = [["WebGL", "&renderer=gpu"], ...(want("battle") ? [["software", "&renderer=software"]] : [])];
  for (const [variant, extra] of want("battle") || want("memory") ? variants : []) {
    const { context, page, log } = await openPage(browser, PHONE);
    await page.goto(site.base + "?lang=en&seed=20261223" + extra);
    await waitForFirstFrame(page);
    await importSave(page, busiest);
    await page.waitForTimeout(12000);  // past the loading overlay, the field filled up
    const fps = async (ms) => page.evaluate((ms) => new Promise((ok) => {
      const stamps = [];
      const tick = (t) => { stamps.push(t); if (t - stamps[0] < ms) requestAnimationFrame(tick); else ok(stamps); };
      requestAnimationFrame(tick);
    }), ms).then((s) => {
      const gaps = s.slice(1).map((t, i) => t - s[i]);
      return { fps: (s.length - 1) / ((s[s.length - 1] - s[0]) / 1000), medianMs: median(gaps), worstMs: Math.max(...gaps) };
    });
    if (want("battle")) {
      const f = await fps(10000);
      console.log(`battle (${variant}): ${f.fps.toFixed(1)} fps over 10 s, median frame ${f.medianMs.toFixed(1)} ms, ` +
                  `worst ${f.worstMs.toFixed(1)} ms`);
    }
    if (want("memory") && variant === "WebGL") {
      const memory = () => page.evaluate(() => ({ wasm: Module.HEAPU8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
      const start = Date.now();
      for (let minute = 0; minute <= minutes; minute++) {
        const m = await memory();
        console.log(`memory: ${minute} min: wasm ${mb(m.wasm)}, JS heap ${mb(m.js)}`);
        if (minute === minutes) break;
        while (Date.now() - start < (minute + 1) * 60000) {
          await tap(page, PHONE, [320, 700]);
          await page.waitForTimeout(1000);
        }
      }
      const f = await fps(5000);
      console.log(`memory: after ${minutes} min still ${f.fps.toFixed(1)} fps; ${log.errors.length} page errors`);
    }
    await context.close();
  }
} finally {
  await browser.close();
  site.server.close();
}
