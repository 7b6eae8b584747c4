// The help popup teaches one gesture: it has to be one the game takes.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "support/game_support.h"

namespace {

using game::GameData;
using game::Item;

// Gives the path of the picture a help step shows, or "" when the step has no image or no sprite.
std::string Picture(engine::Harness& h, const std::string& step) {
  const auto* image =
      h.get("PopUpHelp/AnimationHolder/Body/" + step).get_component<engine::Image>();
  return image && image->sprite ? image->sprite->path : "";
}

// Matches by sprite path and passes over disabled items, so only one still in play is returned;
// nullptr when none shows the picture.
Item* ItemShowing(engine::Harness& h, const std::string& sprite) {
  for (Item* i : h.engine().find_objects_of_type<Item>())
    if (const auto* r = i->object().get_component<engine::SpriteRenderer>();
        i->enabled() && r && r->sprite && r->sprite->path == sprite)
      return i;
  return nullptr;
}

TEST(HelpPopup, TheFirstRoomTakesTheThingItShowsWhereItShowsItGoing) {
  engine::Harness h{test_support::game_options()};
  test_support::open_scene(h, "Home");
  h.advance(2.5f);
  h.tap(h.screen_of("Canvas/TopBar/BtnHelp"));
  h.advance(0.5f);
  // Both paths are copied while Home is still open, because starting the room replaces the scene
  // that holds the popup.
  const std::string thing = Picture(h, "Step2"), place = Picture(h, "Step4");

  test_support::start_room(h, 1);
  h.advance(2.1f);
  Item* moved = ItemShowing(h, thing);
  Item* holder = ItemShowing(h, place);
  ASSERT_NE(moved, nullptr) << thing;
  ASSERT_NE(holder, nullptr) << place << " is no place in the first room";
  // The pictured place must be the very holder the item names, not merely another object in the
  // room.
  EXPECT_EQ(moved->itemHolder, holder->object().name());
  test_support::drag_to(h, moved->object().world_position(), moved->EndPosition->world_position());
  h.advance(1.0f);
  EXPECT_EQ(GameData::CompletedTasks, 1);
  // The holder keeps its contents as text, so the dropped item is looked for by name within it.
  EXPECT_NE(holder->ContainingItemsList.find(moved->object().name()), std::string::npos);
}

}  // namespace
