// One tab plays at a time, so that two never write over each other's settings. A second tab
// shows that the game is open elsewhere; a tap there takes the game over: the first tab stops,
// puts its last save into storage, and only then does the second read it.
(function (chores) {
  'use strict';
  var LOCK = 'chores-playing';
  var TAKE_OVER = 'chores-take-over';  // set in this tab's session storage before a reload
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('chores') : null;
  var locks = navigator.locks && channel ? navigator.locks : null;
  var letGo = null;  // resolves the lock this tab holds

  function hold(play) {
    chores.cover.hide('elsewhere');
    play();
    return new Promise(function (resolve) { letGo = resolve; });
  }

  function takeOver(play) {
    channel.postMessage(TAKE_OVER);
    locks.request(LOCK, function () { return hold(play); });
  }

  function offerTakeOver(onTap) {
    chores.cover.show('elsewhere');
    document.getElementById('elsewhere').addEventListener('click', onTap, { once: true });
  }

  if (channel) {
    channel.onmessage = function (event) {
      if (event.data !== TAKE_OVER || !letGo) return;
      var release = letGo;
      letGo = null;
      chores.audio.silence();
      // Taking the game back reads the settings afresh, as the other tab left them.
      offerTakeOver(function () {
        sessionStorage.setItem(TAKE_OVER, '1');
        location.reload();
      });
      chores.storage.close(release);
    };
  }

  chores.tabs = {
    // Runs `play` once this tab may play: at once when no other tab plays (or the browser cannot
    // tell), after a tap that takes the game over otherwise.
    claim: function (play) {
      if (!locks) { play(); return; }
      if (sessionStorage.getItem(TAKE_OVER)) {
        sessionStorage.removeItem(TAKE_OVER);
        takeOver(play);
        return;
      }
      locks.request(LOCK, { ifAvailable: true }, function (lock) {
        if (lock) return hold(play);
        offerTakeOver(function () { takeOver(play); });
        return undefined;
      });
    },
  };
})(window.chores = window.chores || {});
