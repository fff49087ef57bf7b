// The game in a page, in headless Chromium, served on 127.0.0.1: it loads cleanly, draws
// what the desktop draws, takes taps and touches, keeps its save in the browser, credits
// the time away, talks to the online services, and starts offline from its own copy.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  BATTLE_SAVE, PHONE, TABLET, comparePictures, freePort, importSave, openPage, runNative, save, setHidden, startBrowser,
  startLocalServers, startSite, tap, until, value, waitForFirstFrame,
} from "./support.mjs";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

let browser, site;
// A fresh profile at a device size, on the page at `query`, once its first frame is drawn.
async function visit(device, query, options) {
  const opened = await openPage(browser, device, options);
  await opened.page.goto(site.base + query);
  await waitForFirstFrame(opened.page);
  return opened;
}
// Every visit ends with no error on the page.
async function leave({ context, log }) {
  assert.deepEqual(log.errors, []);
  await context.close();
}
before(async () => {
  browser = await startBrowser();
  site = await startSite();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// Four pages at a time: more only slows each page (software WebGL) past the waits.
describe("the page", { concurrency: 4 }, () => {
  test("loads with no page error and fills the window at its pixel density", async () => {
    const { context, page, log } = await openPage(browser, PHONE);
    // WebGL even where the browser draws it in software (headless), as on a phone.
    await page.goto(site.base + "?lang=en&seed=1&renderer=gpu");
    await waitForFirstFrame(page);
    await page.waitForTimeout(1500);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight] };
    });
    assert.deepEqual(canvas, { width: PHONE.width * PHONE.scale, height: PHONE.height * PHONE.scale,
                               css: [PHONE.width, PHONE.height] });
    // A window that changes its size (a phone turned, a browser window dragged) keeps it filled.
    await page.setViewportSize({ width: 450, height: 700 });
    await until(() => page.evaluate(() => document.getElementById("canvas").width === 900), null,
                { timeoutMs: 5000, what: "the canvas to follow the window" });
    assert.deepEqual(log.errors, []);
    assert.ok(log.console.some((l) => l.includes("device phone, language en")), log.console.join("\n"));
    await context.close();
  });

  test("where WebGL is drawn in software, the page draws with SDL's renderer, one pixel per CSS pixel", async () => {
    const { context, page, log } = await visit(PHONE, "?lang=en&seed=1");
    assert.ok(log.console.some((l) => /WebGL is drawn in software \(.*SwiftShader/i.test(l)), log.console.join("\n"));
    assert.ok(log.console.some((l) => l.includes(`renderer software, ${PHONE.width} x ${PHONE.height} pixels`)),
              log.console.join("\n"));
    // The whole canvas is drawn: its pixels are the renderer's, not a corner of a larger canvas.
    const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    assert.deepEqual(canvas, [PHONE.width, PHONE.height]);
    await leave({ context, log });
  });

  test("the first battle frame matches the native frame of the same seed and clock", async () => {
    const seconds = 12, seed = 5, clock = 1800000000;
    const dir = mkdtempSync(join(tmpdir(), "tg-web-frame-"));
    writeFileSync(join(dir, "save.json"), BATTLE_SAVE);
    runNative(["save", "import", join(dir, "save.json"), "--data-dir", join(dir, "data")]);
    runNative(["--headless", "--device", `${PHONE.width * PHONE.scale}x${PHONE.height * PHONE.scale}`, "--lang", "en",
               "--seed", String(seed), "--clock", String(clock), "--data-dir", join(dir, "data"),
               "--seconds", String(seconds), "--screenshot", join(dir, "native.png")]);

    const { context, page, log } = await visit(PHONE, `?lang=en&seed=${seed}&clock=${clock}&renderer=gpu`);
    await importSave(page, BATTLE_SAVE);
    const started = await page.evaluate(() => window.terraguard.firstFrameAt);
    await page.evaluate(() => { document.getElementById("menuButton").hidden = true; });
    await page.waitForTimeout(Math.max(0, seconds * 1000 - (await page.evaluate((s) => performance.now() - s, started))));
    const web = await page.screenshot();
    writeFileSync(join(dir, "web.png"), web);
    const result = await comparePictures(browser, readFileSync(join(dir, "native.png")).toString("base64"),
                                         web.toString("base64"));
    assert.deepEqual(log.errors, []);
    assert.deepEqual(result.sizes.slice(0, 2), result.sizes.slice(2), "picture sizes");
    // Soldiers walk and the countdown ticks at the browser's own pace: most of the picture
    // is the same, and what differs differs little.
    assert.ok(result.closeShare > 0.85 && result.meanDiff < 12, `${JSON.stringify(result)} (pictures in ${dir})`);
    await context.close();
  });

  // Where the opening's skip button and a tutorial page are, in design units.
  const places = { phone: { skip: [570, 1038], page: [320, 600] }, tablet: { skip: [610, 860], page: [360, 480] } };
  for (const [device, touch, lang] of [[PHONE, false, "en"], [PHONE, true, "ja"], [TABLET, false, "ja"], [TABLET, true, "en"]]) {
    test(`${touch ? "touches" : "clicks"} on a ${device.name} (${lang}) go through the opening into the tutorial, and a reload keeps the save`, async () => {
      const { context, page, log } = await visit(device, `?lang=${lang}&seed=3`, { touch });
      const at = places[device.name];
      await until(async () => value(await save(page), "OPENING_PLAYED", false) === true,
                  () => tap(page, device, at.skip, { touch }), { everyMs: 700, what: "the opening to be skipped" });
      // Two taps a page: the first finishes the text, the second turns it; pages 0 and 1 give status 2.
      await until(async () => value(await save(page), "DATA_SAVE_TUTORIAL_STATUS", 0) >= 2,
                  () => tap(page, device, at.page, { touch }), { everyMs: 500, timeoutMs: 60000, what: "tutorial status 2" });
      const before = await save(page);
      await page.reload();
      await waitForFirstFrame(page);
      const afterReload = await save(page);
      assert.equal(value(afterReload, "OPENING_PLAYED"), true);
      assert.equal(value(afterReload, "DATA_SAVE_TUTORIAL_STATUS"), value(before, "DATA_SAVE_TUTORIAL_STATUS"));
      assert.deepEqual(log.console.filter((l) => l.includes("cannot open font")), []);
      await leave({ context, log });
    });
  }

  test("a player plays the opening, the tutorial's first pages and the mega cannon to the first kill", async () => {
    const { context, page, log } = await visit(PHONE, "?lang=en&seed=20261224", { touch: true });
    const status = async () => value(await save(page), "DATA_SAVE_TUTORIAL_STATUS", 0);
    const tapAt = (point) => () => tap(page, PHONE, point, { touch: true });
    await until(async () => value(await save(page), "OPENING_PLAYED", false), tapAt(places.phone.skip),
                { everyMs: 700, what: "the opening to be skipped" });
    await until(async () => (await status()) >= 2, tapAt(places.phone.page), { everyMs: 500, timeoutMs: 60000,
                                                                               what: "pages 0 and 1" });
    // The soldiers wear the monster down to its kill chance (status 3); pages 3 to 5 follow.
    await until(async () => (await status()) >= 3, null, { timeoutMs: 60000, what: "the kill chance" });
    await until(async () => (await status()) >= 6, tapAt(places.phone.page), { everyMs: 500, timeoutMs: 60000,
                                                                               what: "pages 3 to 5" });
    await until(async () => log.console.some((l) => l.includes("GameNode: monster defeated")),
                tapAt([400, 289]), { everyMs: 100, timeoutMs: 60000, what: "the mega cannon's kill" });
    await leave({ context, log });
  });

  test("the page's export imports on the desktop, and the desktop's export imports in the page", async () => {
    const dir = mkdtempSync(join(tmpdir(), "tg-web-move-"));
    const { context, page, log } = await visit(PHONE, "?lang=en&seed=5");
    await importSave(page, BATTLE_SAVE);
    await page.waitForTimeout(2000);
    writeFileSync(join(dir, "from-page.json"), await page.evaluate(() => window.terraguard.exportSave()));
    runNative(["save", "import", join(dir, "from-page.json"), "--data-dir", join(dir, "data")]);
    assert.equal(runNative(["save", "get", "DATA_SAVE_TUTORIAL_STATUS", "--data-dir", join(dir, "data")]).toString().trim(), "20");
    runNative(["save", "set", "DATA_SAVE_SCORE", "123456789", "--type", "text", "--data-dir", join(dir, "data")]);
    runNative(["save", "export", join(dir, "from-desktop.json"), "--data-dir", join(dir, "data")]);
    await importSave(page, readFileSync(join(dir, "from-desktop.json"), "utf8"));
    assert.equal(value(await save(page), "DATA_SAVE_SCORE"), "123456789");
    await leave({ context, log });
  });

  test("hidden for two days of the clock, the page credits the time away and lists the notices due", async () => {
    const away = 2 * 86400;
    const { context, page, log } = await visit(PHONE, "?lang=en&seed=5&clock=1800000000");
    await importSave(page, BATTLE_SAVE);
    await page.waitForTimeout(4000);
    await setHidden(page, true);
    const leaving = log.console.find((l) => l.includes("TimeAway: leaving:"));
    assert.ok(leaving, log.console.join("\n"));
    assert.equal(await page.evaluate((s) => window.terraguard.advanceClock(s), away), true);
    await setHidden(page, false);
    await until(async () => log.console.some((l) => l.includes(`welcome back: ${away} s away shown`)), null,
                { what: "the welcome-back summary" });
    assert.ok(log.console.some((l) => l.includes(`TimeAway: ${away} s away`)), log.console.join("\n"));
    if (!/leaving: 0 notifications/.test(leaving)) {
      assert.equal(await page.isVisible("#notices"), true);
      assert.ok((await page.locator("#noticeList li").count()) > 0);
    }
    await leave({ context, log });
  });

  test("the login and time requests reach a loopback server and their replies are applied", async () => {
    const port = await freePort();
    const offset = 777000;
    const servers = await startLocalServers(port, ["--clock-offset", String(offset), "--first-device-id", "4242"]);
    try {
      const base = `http://127.0.0.1:${port}`;
      const query = new URLSearchParams({ lang: "en", seed: "2", login_server_url: base + "/",
        login_credentials: "localdev:12345", time_server_url: base + "/mossyharbor/",
        time_credentials: "localtime:sample-password-01" });
      const { context, page, log } = await visit(PHONE, "?" + query);
      await until(async () => value(await save(page), "device_id", 0) === 4242, null, { what: "the login's device number" });
      await until(async () => log.console.some((l) => l.includes("current server time:")), null, { what: "the time reply" });
      const served = Number(/current server time: (\d+)/.exec(log.console.find((l) => l.includes("current server time:")))[1]);
      assert.ok(Math.abs(served - (Date.now() / 1000 + offset)) < 120, `server time ${served}`);
      assert.match(servers.log(), /login from/);
      await leave({ context, log });
    } finally {
      servers.child.kill();
    }
  });

  // The page's fetch keeps the desktop's rules: credentials travel only to https or loopback,
  // a refused reply is a failure the game plays on after, and nothing of it is applied.
  const requests = [
    ["credentials to a plain http address elsewhere are refused unsent", "http://192.0.2.1:9/", "localdev:12345",
     "credentials refused: the address is neither https nor loopback"],
    ["wrong credentials bring a 401 that is not applied", "LOCAL", "someone:wrong", "response code: 401"],
    ["a server that is not there is a failure, not a hang", "http://127.0.0.1:9/", "localdev:12345",
     "failed: no reply"],
  ];
  for (const [what, server, credentials, logged] of requests) {
    test(`login: ${what}`, async () => {
      const port = await freePort();
      const servers = await startLocalServers(port);
      try {
        const url = server === "LOCAL" ? `http://127.0.0.1:${port}/` : server;
        const query = new URLSearchParams({ lang: "en", login_server_url: url, login_credentials: credentials });
        const { context, page, log } = await visit(PHONE, "?" + query);
        await until(async () => log.console.some((l) => l.includes(logged)), null, { what: logged });
        await page.waitForTimeout(500);
        assert.equal(value(await save(page), "device_id", 0), 0, "nothing applied");
        await leave({ context, log });
      } finally {
        servers.child.kill();
      }
    });
  }

  test("sound waits for the first tap, as browsers require, and starts with it", async () => {
    const { context, page, log } = await visit(PHONE, "?lang=en&seed=1");
    // The opening's music opens the sound device. Headless Chromium lets it play at once; a
    // visitor's browser holds it until a gesture, as it is held here.
    await until(() => page.evaluate(() => Boolean(Module.SDL2 && Module.SDL2.audioContext)), null,
                { what: "the sound device" });
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "suspended");
    await tap(page, PHONE, [320, 480]);
    await until(async () => (await page.evaluate(() => Module.SDL2.audioContext.state)) === "running", null,
                { timeoutMs: 5000, what: "the sound to start" });
    await leave({ context, log });
  });

  // What the player sees when the browser keeps nothing: the game plays, and the strip says so.
  const refusals = [
    ["cannot be opened", "indexedDB.open = () => { throw new DOMException('storage is off', 'SecurityError'); };",
     "the browser's storage cannot be read"],
    ["refuses the copy after a commit", `
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        if (window.tgRefuseWrites) throw new DOMException("disk full", "QuotaExceededError");
        return put.apply(this, arguments);
      };`, "the browser's storage refused it (disk full)"],
    ["never answers the copy", `
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (names, mode) {
        if (mode === "readwrite" && window.tgRefuseWrites) { window.tgRefuseWrites = false; throw new Error("lost"); }
        return transaction.apply(this, arguments);
      };`, "the browser's storage refused it (no answer)"],
  ];
  for (const [when, script, reason] of refusals) {
    test(`when the browser's storage ${when}, the game plays on under the unsaved-progress strip`, async () => {
      const { context, page, log } = await visit(PHONE, "?lang=en&seed=1", { initScript: script });
      await page.evaluate(() => { window.tgRefuseWrites = true; });
      // Skipping the opening commits OPENING_PLAYED, and so asks for a copy.
      await until(async () => value(await save(page), "OPENING_PLAYED", false), () => tap(page, PHONE, [570, 1038]),
                  { everyMs: 700, what: "the opening to be skipped" });
      await until(async () => log.console.some((l) => l.includes("Progress is not being saved")), null,
                  { what: "the strip\n" + log.console.join("\n") });
      const strip = log.console.find((l) => l.includes("Progress is not being saved"));
      assert.ok(strip.includes(reason), strip);
      // An error thrown inside the browser's own callbacks is the browser's (the page sees it).
      assert.deepEqual(log.errors.filter((e) => e !== "lost"), []);
      await context.close();
    });
  }

  test("a tab closed as it is hidden keeps the leaving's save even when the copy to IndexedDB is cut off", async () => {
    const cutOff = `
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        if (window.tgCutOff) throw new DOMException("the tab is closing", "AbortError");
        return put.apply(this, arguments);
      };`;
    const { context, page, log } = await visit(PHONE, "?lang=en&seed=5&clock=1800000000", { initScript: cutOff });
    await importSave(page, BATTLE_SAVE);
    await page.waitForTimeout(3000);
    await page.evaluate(() => { window.tgCutOff = true; });
    await setHidden(page, true);
    const left = value(await save(page), "LOCAL_TIME_BY_PHONE");
    assert.ok(left, "the leaving time was saved");
    await page.close();

    const again = await context.newPage();
    const logAgain = [];
    again.on("console", (m) => logAgain.push(m.text()));
    await again.goto(site.base + "?lang=en&seed=5");
    await waitForFirstFrame(again);
    assert.ok(logAgain.some((l) => l.includes("came back from the page's journal")), logAgain.join("\n"));
    assert.equal(value(await save(again), "LOCAL_TIME_BY_PHONE"), left);
    // Once IndexedDB holds it, the journal goes, so it can never take an older save back.
    await until(() => again.evaluate(() => localStorage.getItem("terraguard-save-journal") === null), null,
                { what: "the journal to be removed" });
    await leave({ context, log });
  });

  test("is installable: a manifest with the name, portrait and icons that load, and a service worker", async () => {
    const { context, page, log } = await visit(PHONE, "?lang=en");
    const found = await page.evaluate(async () => {
      const href = document.querySelector('link[rel="manifest"]').href;
      const manifest = await (await fetch(href)).json();
      const icons = await Promise.all(manifest.icons.map((icon) => new Promise((ok) => {
        const img = new Image();
        img.onload = () => ok(`${img.naturalWidth}x${img.naturalHeight} ${icon.sizes}`);
        img.onerror = () => ok(`failed ${icon.src}`);
        img.src = new URL(icon.src, href).href;
      })));
      const registration = await navigator.serviceWorker.ready;
      return { name: manifest.name, orientation: manifest.orientation, display: manifest.display, icons,
               worker: Boolean(registration.active) };
    });
    assert.deepEqual(found, { name: "Terraguard", orientation: "portrait", display: "fullscreen",
                              icons: ["192x192 192x192", "512x512 512x512"], worker: true });
    await leave({ context, log });
  });

  test("after one visit, offline, a reload starts the game from the service worker's copy", async () => {
    const { context, page, log } = await visit(PHONE, "?lang=en");
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (;;) {
        const names = await caches.keys();
        const cache = names.length ? await caches.open(names[0]) : null;
        if (cache && (await cache.match("terraguard-content.data")) && (await cache.match("terraguard.wasm"))) return;
        await new Promise((r) => setTimeout(r, 200));
      }
    });
    await context.setOffline(true);
    await page.reload();
    await waitForFirstFrame(page);
    await page.waitForTimeout(1000);
    await leave({ context, log });
  });
});
