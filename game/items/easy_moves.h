#pragma once
// Easy moves, a grown-ups' setting for the youngest and for children who cannot drag yet: a tap
// on a thing to put away makes its place glow, and a tap on the place or near it sends the thing
// there as if it had been dropped; a tap on a tool, then on its dirt, cleans it. A tap anywhere
// else lets go of what was chosen.
#include <map>

#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/script.h"

namespace game {

class Item;
class CleaningTool;

class EasyMoves : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<EasyMoves>&) {}

  // A tap that reached `item` at `world`: true when easy moves took it, and the item's own tap
  // is not made.
  static bool TapItem(Item& item, engine::Vec3 world);
  // A tap that reached `tool`: it is chosen, or let go when it was.
  static void TapTool(CleaningTool& tool);

  // Nothing chosen, as at program start.
  static void ResetClassState() {
    chosen_ = {};
    tap_taken_ = false;
  }

  void start() override;
  // Taps that reached no item or tool: on a place, on dirt, or away.
  void update() override;

 private:
  static bool TapWithChoice(engine::Vec3 world);
  static void Choose(engine::SceneObject* chosen);

  static inline engine::ObjRef chosen_;
  static inline bool tap_taken_ = false;    // an item or tool had this frame's tap
  std::map<int, engine::Vec2> pressed_at_;  // by finger, while it is down
};

}  // namespace game
