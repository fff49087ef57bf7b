// The page around the game: the module's settings, the loading screen, the save menu
// (export and import as a JSON file, the same format as `terraguard save export`), the
// notices list shown on coming back, the service worker, and window.terraguard.
"use strict";
(function () {
  const $ = (id) => document.getElementById(id);
  // The page's words follow the game's rule (host/web/page/PageOptions): ?lang=ja|en, else
  // the browser's first language that is Japanese or English.
  const asked = new URLSearchParams(location.search).get("lang");
  const japanese = asked === "ja" || asked === "en" ? asked === "ja"
    : /^ja$/i.test(((navigator.languages || [navigator.language || ""])
        .map((l) => l.trim().split(/[-_]/)[0]).find((l) => /^(ja|en)$/i.test(l))) || "");
  const words = japanese
    ? { save: "セーブ", export: "セーブを書き出す（ダウンロード）", import: "セーブを読み込む（アップロード）", close: "閉じる",
        away: "お留守の間に", ok: "OK", replace: "このブラウザのセーブをファイルの内容で置き換えますか？",
        refused: "このファイルは読み込めません: ", empty: "まだセーブがありません。" }
    : { save: "Save", export: "Export the save (download)", import: "Import a save (upload)", close: "Close",
        away: "While you were away", ok: "OK", replace: "Replace this browser's save with the file's?",
        refused: "This file cannot be imported: ", empty: "There is no save yet." };
  $("menuTitle").textContent = words.save;
  $("exportButton").textContent = words.export;
  $("importButton").textContent = words.import;
  $("menuClose").textContent = words.close;
  $("noticesTitle").textContent = words.away;
  $("noticesClose").textContent = words.ok;

  let firstFrame;
  const ready = new Promise((resolve) => { firstFrame = resolve; });

  window.Module = {
    canvas: $("canvas"),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) $("bar").firstElementChild.style.width = (100 * m[1] / m[2]).toFixed(1) + "%";
    },
    tgFirstFrame: () => {
      window.terraguard.firstFrameAt = performance.now();
      $("loading").hidden = true;
      $("menuButton").hidden = false;
      firstFrame();
    },
    tgShowNotices: (list) => {
      const ul = $("noticeList");
      ul.replaceChildren(...list.map((text) => { const li = document.createElement("li"); li.textContent = text; return li; }));
      $("notices").hidden = false;
    },
    tgReload: () => location.reload(),
  };

  const call = (name, ret, types, args) => window.Module.ccall(name, ret, types, args);
  window.terraguard = {
    ready,
    firstFrameAt: undefined,
    // The save's export text, exactly as `terraguard save export` writes it.
    exportSave: () => call("tg_web_export_save", "string", [], []),
    // Replaces the save and restarts the game from it; "" when done, else the reason.
    importSave: (text) => call("tg_web_import_save", "string", ["string"], [text]),
    // Moves the game's clock on by `seconds` (pages opened with ?clock= only).
    advanceClock: (seconds) => call("tg_web_advance_clock", "number", ["number"], [seconds]) === 1,
  };

  $("menuButton").onclick = () => { $("menu").hidden = !$("menu").hidden; };
  $("menuClose").onclick = () => { $("menu").hidden = true; };
  $("noticesClose").onclick = () => { $("notices").hidden = true; };
  $("exportButton").onclick = () => {
    const text = window.terraguard.exportSave();
    if (!text || text.indexOf('"entries":{}') >= 0) { alert(words.empty); return; }
    const url = URL.createObjectURL(new Blob([text], { type: "application/json" }));
    const a = document.createElement("a");
    a.href = url;
    a.download = "terraguard-save-" + new Date().toISOString().slice(0, 10) + ".json";
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  };
  $("importButton").onclick = () => $("importFile").click();
  $("importFile").onchange = async (e) => {
    const file = e.target.files[0];
    e.target.value = "";
    if (!file || !confirm(words.replace)) return;
    const error = window.terraguard.importSave(await file.text());
    if (error) alert(words.refused + error);
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch((e) => console.warn("service worker:", e)));
  }
})();
