// Joined to the game's module: the store's folder lives in the browser's
// IndexedDB. It is read in before main runs, and written back after every
// change the store makes (one copy at a time, the latest change last).
Module["arguments"] = ["--data-dir", "/store"];
Module["preRun"] = [].concat(Module["preRun"] || [], () => {
  FS.mkdir("/store");
  FS.mount(IDBFS, {}, "/store");
  addRunDependency("terka-store");
  FS.syncfs(true, (err) => {
    if (err) console.warn("terka: the stored progress could not be read:", err);
    removeRunDependency("terka-store");
  });
});
let storing = false;
let storeAgain = false;
Module["terkaPersist"] = () => {
  if (storing) { storeAgain = true; return; }
  storing = true;
  FS.syncfs(false, (err) => {
    storing = false;
    if (err) console.warn("terka: the progress could not be stored:", err);
    if (storeAgain) { storeAgain = false; Module["terkaPersist"](); }
  });
};
// For the page and its tests: the copy to IndexedDB has caught up.
Module["terkaStored"] = () => !storing && !storeAgain;
