// The settings folder, kept in the browser's IndexedDB. A browser without IndexedDB, or one whose
// IndexedDB does not answer in time (a known WebKit fault), still plays: with the defaults, in
// memory, and it says so on the console.
(function (chores) {
  'use strict';
  var OPEN_LIMIT_MS = 3000;
  var kept = false;       // the folder lives in IndexedDB and copies go there
  var copying = false, copyAgain = false, whenCopied = [];

  function playInMemory(Module, why) {
    console.warn('chores: ' + why + ': playing with the defaults, and nothing is kept');
    Module.FS.mkdir('/memory');
    Module.ENV.XDG_DATA_HOME = '/memory';  // a late answer from IndexedDB fills only /data
  }

  // A copy runs after each save; one asked for while another runs follows it, so the last save
  // always arrives.
  function copy() {
    if (!kept) return;
    if (copying) { copyAgain = true; return; }
    copying = true;
    window.Module.FS.syncfs(false, function (err) {
      if (err) console.warn('chores: could not keep the settings in this browser: ' + err);
      copying = false;
      if (copyAgain) { copyAgain = false; copy(); return; }
      var callbacks = whenCopied;
      whenCopied = [];
      callbacks.forEach(function (callback) { callback(); });
    });
  }

  // Leaving the page starts one more copy, which the browser usually lets finish.
  addEventListener('pagehide', copy);

  chores.storage = {
    // Reads the folder; `ready` runs once the game may start, whatever the storage did.
    open: function (Module, ready) {
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        playInMemory(Module, 'this browser has no IndexedDB');
        ready();
        return;
      }
      Module.FS.mkdir('/data');
      Module.FS.mount(Module.FS.filesystems.IDBFS, {}, '/data');
      Module.ENV.XDG_DATA_HOME = '/data';
      // The first of the answer, the time-out and an error decides; `trouble` says why the game
      // plays in memory, none when the settings were read.
      var decided = false, timer;
      function decide(trouble) {
        if (decided) return;
        decided = true;
        clearTimeout(timer);
        if (trouble) playInMemory(Module, trouble);
        else kept = true;
        ready();
      }
      timer = setTimeout(function () {
        decide('the browser\'s storage did not answer in ' + OPEN_LIMIT_MS / 1000 + ' s');
      }, OPEN_LIMIT_MS);
      try {
        Module.FS.syncfs(true, function (err) {
          decide(err ? 'could not read the settings kept in this browser (' + err + ')' : null);
        });
      } catch (err) {
        decide('could not open the browser\'s storage (' + err + ')');
      }
      // Without this, Safari may clear a home-screen game's settings after a week unplayed.
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(function (granted) {
          if (!granted) console.log('chores: the browser may clear the settings when space runs low');
        }).catch(function () {});
      }
    },
    save: copy,
    // Runs `done` once every save so far is in IndexedDB, and copies nothing after that: another
    // tab plays from here on, with these settings.
    close: function (done) {
      if (!kept) { done(); return; }
      whenCopied.push(function () { kept = false; done(); });
      if (copying) copyAgain = true;
      else copy();
    },
    settled: function () { return !copying; },
  };
})(window.chores = window.chores || {});
