#pragma once
// What the browser build asks of the page around it (web/library.js). Desktop builds have none
// of it.
#include <string>

#include "engine/input/safe_area.h"

namespace engine::browser {

// Copies the data folder's changes into the browser's lasting storage (IndexedDB), in the
// background; a later call while one copy runs queues one more.
void persist_storage();
// Opens an address in a new tab that gets no handle back on the game's page.
void open_in_new_tab(const std::string& url);
// Names the scene on show in the page (the body's "data-scene"), for whoever looks at the page.
void show_scene(const std::string& name);
// Marks the page's timeline ("chores: NAME drawn") when a new scene's first whole frame is on the
// screen, so the wait for a scene can be measured from outside.
void scene_drawn(const std::string& name);
// The page's env(safe-area-inset-*), in CSS pixels.
SafeInsets safe_area_css();
// Whether the page covers the game with a picture of its own (a phone held upright, the game
// taken over by another tab). No frame runs while it does, so the game's time stands still.
bool covered();

}  // namespace engine::browser
