// Runs inside the game's module before main(): mounts the save folder on IndexedDB and
// loads it, so the game starts from the player's save. A browser that refuses IndexedDB
// (a private window, storage turned off) still plays; the game shows that nothing is kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("tg-save-load");
  FS.syncfs(true, function (err) {
    if (err) Module.tgSaveLoadError = String((err && err.message) || err);
    removeRunDependency("tg-save-load");
  });
});

// Content files packed once under one name are copied to their other names (pack_content.py).
Module.preRun.push(function () {
  addOnPreMain(function () {
    (Module.tgContentCopies || []).forEach(function (pair) {
      FS.writeFile(pair[0], FS.readFile(pair[1]));
    });
  });
});
