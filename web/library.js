// Functions the game calls on its page; the page itself (index.html) supplies the storage copy.
mergeInto(LibraryManager.library, {
  // SDL's audio needs these two to start the page's sound on the first touch, and this
  // emscripten leaves them out unless something asks for them.
  chores_persist_storage__deps: ['$autoResumeAudioContext', '$dynCall'],
  chores_persist_storage: function () {
    if (Module.persistStorage) Module.persistStorage();
  },
  chores_open_in_new_tab: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },
  chores_show_scene: function (name) {
    document.body.dataset.scene = UTF8ToString(name);
    if (Module.sceneShown) Module.sceneShown();
  },
  chores_scene_drawn: function (name) {
    if (performance.mark) performance.mark('chores: ' + UTF8ToString(name) + ' drawn');
  },
  // The page's safe area as CSS pixels from one edge: 0 left, 1 right, 2 top, 3 bottom.
  chores_safe_inset: function (side) {
    var probe = document.getElementById('safe-area');
    if (!probe) return 0;
    var style = getComputedStyle(probe);
    var value = [style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom][side];
    return parseFloat(value) || 0;
  },
});
