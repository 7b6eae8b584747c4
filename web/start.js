// Starts the game when the browser can run it: WebAssembly with the features the build uses, and
// a canvas to draw on. Shows a loading bar while the game's files download.
(function (chores) {
  'use strict';
  // The smallest module that uses sign extension, mutable globals and bulk memory: what the
  // game's wasm needs beyond the first WebAssembly (Safari 15, Chrome 80, Firefox 79 and later).
  var FEATURES = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0,
    1, 4, 1, 96, 0, 0,                         // a function type () -> ()
    3, 2, 1, 0,                                // one function
    5, 3, 1, 0, 1,                             // one page of memory
    6, 6, 1, 127, 1, 65, 0, 11,                // a mutable i32 global
    7, 5, 1, 1, 103, 3, 0,                     // exported: mutable globals
    10, 17, 1, 15, 0, 65, 0, 65, 0, 65, 0, 252, 11, 0,  // memory.fill: bulk memory
    65, 0, 192, 26, 11]);                      // i32.extend8_s: sign extension

  // The number of rooms: scripts/web.sh writes it in from the room tables.
  var ROOM_COUNT = Number('@ROOM_COUNT@');

  function canRunWasm() {
    try {
      return typeof WebAssembly === 'object' && WebAssembly.validate(FEATURES);
    } catch (err) {
      return false;
    }
  }

  function hasWebGL() {
    var canvas = document.createElement('canvas');
    try {
      return !!(canvas.getContext('webgl2') || canvas.getContext('webgl'));
    } catch (err) {
      return false;
    }
  }

  function showLoading(fraction) {
    document.getElementById('loading').classList.add('shown');
    document.getElementById('progress').style.width = Math.round(fraction * 100) + '%';
  }

  // The address picks what to play, as the desktop flags do:
  // ?room=N&autoplay=1&seed=N&fps=1&demo=1&dpi=N.
  function argumentsFromAddress() {
    var query = new URLSearchParams(location.search);
    var args = [];
    var room = query.get('room') || '';
    if (/^[1-9][0-9]{0,3}$/.test(room) && +room <= ROOM_COUNT) args.push('--room', room);
    if (/^[0-9]{1,20}$/.test(query.get('seed') || '')) args.push('--seed', query.get('seed'));
    if (query.get('autoplay') === '1') args.push('--autoplay');
    if (query.get('fps') === '1') args.push('--fps');
    if (query.get('demo') === '1') args.push('--demo');
    // A density the game would refuse is left out, so a mistyped address still plays.
    var dpi = query.get('dpi') || '';
    if (/^[0-9]{2,4}(\.[0-9]{1,3})?$/.test(dpi) && +dpi >= 50 && +dpi <= 1200) args.push('--dpi', dpi);
    return args;
  }

  function cannotRun(why) {
    document.getElementById('loading').classList.remove('shown');
    document.getElementById('cannot').classList.add('shown');
    console.warn('chores: this browser cannot run the game (' + why + ')');
  }

  function start() {
    if (!canRunWasm()) {
      cannotRun('WebAssembly with bulk memory is missing');
      return;
    }
    if (!hasWebGL()) console.warn('chores: no WebGL here: the game draws in software');
    showLoading(0);
    window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: argumentsFromAddress(),
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      persistStorage: function () { chores.storage.save(); },
      settingsKept: function () { return chores.storage.settled(); },
      // The packed data reports "Downloading data... (3/8)" as it comes in.
      setStatus: function (text) {
        var got = /\((\d+)\/(\d+)\)/.exec(text || '');
        if (got && +got[2] > 0) showLoading(+got[1] / +got[2]);
      },
      sceneShown: function () { document.getElementById('loading').classList.remove('shown'); },
      // A wasm the browser refuses after all, or memory it will not give, ends here.
      onAbort: function (what) { cannotRun(what); },
      // Before its first frame, so that a game started under a cover waits there.
      onRuntimeInitialized: function () { chores.cover.tellGame(); },
      preRun: [function () {
        Module.addRunDependency('chores-settings');
        chores.tabs.claim(function () {
          chores.storage.open(Module, function () { Module.removeRunDependency('chores-settings'); });
        });
      }],
    };
    var script = document.createElement('script');
    script.src = 'chores.js';
    document.body.appendChild(script);
  }

  chores.start = start;
})(window.chores = window.chores || {});
