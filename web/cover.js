// Pictures that cover the game: a phone held upright, the game open in another tab. No frame of
// the game runs under a cover, so a room's time stands still behind it.
(function (chores) {
  'use strict';
  var shown = {};

  function tellGame() {
    var covered = Object.keys(shown).some(function (id) { return shown[id]; });
    // Before the game runs there is nobody to tell; it asks as it starts.
    if (window.Module && Module.calledRun) Module._chores_set_covered(covered ? 1 : 0);
  }

  chores.cover = {
    show: function (id) {
      shown[id] = true;
      document.getElementById(id).classList.add('shown');
      tellGame();
    },
    hide: function (id) {
      shown[id] = false;
      document.getElementById(id).classList.remove('shown');
      tellGame();
    },
    // The game asks once it runs, for the covers put up before it could hear.
    tellGame: tellGame,
  };

  var upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
  function turn() { if (upright.matches) chores.cover.show('turn'); else chores.cover.hide('turn'); }
  if (upright.addEventListener) upright.addEventListener('change', turn);
  else upright.addListener(turn);  // Safari before 14
  addEventListener('DOMContentLoaded', turn);
})(window.chores = window.chores || {});
