// SDL starts the page's sound on the first touch only. A call, an app switch or a locked screen
// suspends it again, so every touch and key, and every return to the page, asks for it back.
(function (chores) {
  'use strict';
  var silenced = false;  // another tab plays now

  function context() {
    return window.Module && Module.SDL2 && Module.SDL2.audioContext;
  }

  function resume() {
    var ctx = context();
    if (silenced || !ctx || ctx.state === 'running' || ctx.state === 'closed') return;
    ctx.resume().catch(function () {});
  }

  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    addEventListener(type, resume, true);
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible') resume();
  });

  chores.audio = {
    silence: function () {
      silenced = true;
      var ctx = context();
      if (ctx && ctx.state === 'running') ctx.suspend().catch(function () {});
    },
  };
})(window.chores = window.chores || {});
