/*
 * Joins the engine to the page's script: wrappers pass requests out as C strings, and the page
 * calls the exported functions to queue a back key or set the covered flag.
 */
#include "engine/platform/browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/input/input.h"

namespace {
bool g_covered = false;
}

extern "C" {
void chores_persist_storage();
void chores_open_in_new_tab(const char* url);
void chores_show_scene(const char* name);
void chores_scene_drawn(const char* name);
double chores_safe_inset(int side);

// The page's Escape key and the browser's back gesture both arrive here.
EMSCRIPTEN_KEEPALIVE void chores_back_key() {
  engine::input().push_back_key();
}

// Any nonzero value counts as covered; browser_frame then skips whole frames until a zero arrives.
EMSCRIPTEN_KEEPALIVE void chores_set_covered(int covered) {
  g_covered = covered != 0;
}
}

namespace engine::browser {

void persist_storage() {
  chores_persist_storage();
}
void open_in_new_tab(const std::string& url) {
  chores_open_in_new_tab(url.c_str());
}
void show_scene(const std::string& name) {
  chores_show_scene(name.c_str());
}
void scene_drawn(const std::string& name) {
  chores_scene_drawn(name.c_str());
}
SafeInsets safe_area_css() {
  const auto side = [](int k) { return static_cast<float>(chores_safe_inset(k)); };
  // Side numbers follow the field order of SafeInsets: 0 left, 1 right, 2 top, 3 bottom.
  return {side(0), side(1), side(2), side(3)};
}
bool covered() {
  return g_covered;
}

}  // namespace engine::browser
#endif
