// Runs inside the game's module before main(): mounts the save folder on IndexedDB and
// loads it, so the game starts from the player's save. A browser that refuses IndexedDB
// (a private window, storage turned off) still plays; the game shows that nothing is kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/save");
  addRunDependency("tg-save-load");
  let settled = false;
  const loaded = function (err) {
    if (settled) return;
    settled = true;
    if (err) Module.tgSaveLoadError = String((err && err.message) || err);
    removeRunDependency("tg-save-load");
  };
  try {
    FS.mount(IDBFS, {}, "/save");
    FS.syncfs(true, loaded);
  } catch (e) {
    // The browser refused at once (IndexedDB switched off): play from an empty folder.
    loaded(e);
  }
});

// Content files packed once under one name are copied to their other names (pack_content.py).
Module.preRun.push(function () {
  addOnPreMain(function () {
    (Module.tgContentCopies || []).forEach(function (pair) {
      FS.writeFile(pair[0], FS.readFile(pair[1]));
    });
  });
});
