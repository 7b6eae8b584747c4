#pragma once
// The highlight on the item the player is handling: it follows the item every frame and goes off
// once the item is released or removed.
#include "engine/core/script.h"
#include "engine/ui/image.h"

namespace game {

class Glow : public engine::Script {
 public:
  engine::Ref<engine::Image> imgGlow;
  engine::ObjRef ActiveItem;

  void start() override { imgGlow = object().get_component<engine::Image>(); }
  void late_update() override;
};

}  // namespace game
