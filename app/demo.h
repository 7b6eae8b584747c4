#pragma once
// The engine's demonstration scene ("Demo", --demo): a star to drag into a basket (a snap, a
// particle burst, a sound), and a button that opens a popup with an animation behind an
// input-blocking overlay. Left alone for a few seconds it shows all of it by itself.
#include "engine/audio/audio_source.h"
#include "engine/core/script.h"
#include "engine/input/pointer_events.h"
#include "engine/particles/particle_emitter.h"
#include "engine/ui/overlay_group.h"

namespace app {

class DemoStar : public engine::Script,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
 public:
  engine::ObjRef basket;
  engine::Ref<engine::ParticleEmitter> burst;
  engine::Ref<engine::AudioSource> chime;

  static void describe(engine::TypeBuilder<DemoStar>& t);
  void start() override;
  void on_begin_drag(const engine::PointerEvent& e) override;
  void on_drag(const engine::PointerEvent& e) override;
  void on_end_drag(const engine::PointerEvent& e) override;
  // Glides the star into the basket by itself.
  engine::Routine ShowTheWay();
  float idle_s() const;

 private:
  engine::Routine Land();
  engine::Vec3 home_{};
  float last_touch_s_ = 0;
  bool dragging_ = false;
};

class DemoPopup : public engine::Script {
 public:
  engine::ObjRef popup;
  engine::Ref<engine::OverlayGroup> blocker;
  engine::Ref<DemoStar> star;

  static void describe(engine::TypeBuilder<DemoPopup>& t);
  void start() override;
  void Open();
  void Close();
  void Opened();
  void Closed();
  engine::Routine SelfRun();
};

void register_demo_types();

}  // namespace app
