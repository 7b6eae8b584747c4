// The tool's drag, drop and hit test, and its trip back to the mount.
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "game/audio/sound.h"
#include "game/items/cleaning_tool.h"
#include "game/items/easy_moves.h"
#include "game/items/glide.h"
#include "game/items/rubbing.h"
#include "game/items/wiggle.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"

namespace game {
namespace {
constexpr float kReach = 0.5f;  // world units around the head, for a drop
// A tool in use sits above and beside the finger, so the finger does not hide the dirt under
// the tool's head, where it cleans.
constexpr engine::Vec3 kBesideFinger{0.6f, 0.75f, 0};
constexpr float kToolHalfSize = 0.55f;  // world units, about half a tool's picture
// The scrub goes on through the short stops of a rubbing hand.
constexpr float kScrubHoldS = 0.15f;

// Where the tool sits from `finger`: up and to the right, to the left near the right edge of the
// screen, and further aside but no higher than the screen lets it near the top.
engine::Vec3 BesideFinger(engine::Vec3 finger) {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return kBesideFinger;
  const engine::Vec2 c = cam->center();
  engine::Vec3 d = kBesideFinger;
  if (finger.x + d.x + kToolHalfSize > c.x + cam->world_width() / 2) d.x = -d.x;
  const float highest = c.y + cam->world_height() / 2 - kToolHalfSize;
  if (finger.y + d.y > highest) {
    d.x *= 1.6f;
    d.y = highest - finger.y;
  }
  return d;
}
}  // namespace

bool parse_enum(std::string_view name, ToolType& out) {
  if (auto t = ToolTypeFromName(name)) {
    out = *t;
    return true;
  }
  return false;
}

void CleaningTool::describe(engine::TypeBuilder<CleaningTool>& t) {
  t.field("toolType", &CleaningTool::toolType)
      .field("ToolNo", &CleaningTool::ToolNo)
      .field("head", &CleaningTool::head)
      .method("StartMoveBack", &CleaningTool::StartMoveBack)
      .routine("MoveBack", &CleaningTool::MoveBack);
}

void CleaningTool::start() {
  bDrag = false;
  activeToolNo_ = 0;
  recTransform = object().get_component<engine::RectTransform>();
  if (auto* rect = recTransform.get()) {
    if (toolType == ToolType::duster || toolType == ToolType::sponge || toolType == ToolType::brush)
      rect->set_anchored_position({0, 0});
    else if (toolType == ToolType::broom)
      rect->set_anchored_position({48, 69});
  }
  StartPosition = object().world_position();
  StartParent = object().parent();
  if (const engine::SceneObject* mount = StartParent.get())
    OffsetInMount = StartPosition - mount->world_position();
  ActiveToolParent = engine::find("ActiveTool");
}

void CleaningTool::update() {
  if ((GameData::bOutOfTime || RoomScene::bPause) && bDrag) {
    start_routine("MoveBack");
    bDrag = false;
  }
  KeepScrubbing();
}

void CleaningTool::KeepScrubbing() {
  if (rubbed_this_frame_) quiet_s_ = 0;
  rubbed_this_frame_ = false;
  if (!scrubbing_) return;
  quiet_s_ += engine::delta_time();
  if (bDrag && quiet_s_ < kScrubHoldS) return;
  scrubbing_ = false;
  Sound(&SoundManager::Stop_Scrub);
}

engine::Vec3 CleaningTool::HeadPosition() const {
  engine::Vec2 local = head;
  if (const auto* rect = recTransform.get())
    local = {head.x * rect->size().x, head.y * rect->size().y};
  const engine::Vec2 at = object().local_to_world(local);
  return {at.x, at.y, object().world_position().z};
}

engine::Vec3 CleaningTool::FingerFor(engine::Vec3 spot) const {
  // The tool's place beside the finger depends on where the finger is; a few rounds settle it.
  const engine::Vec3 head = HeadPosition() - object().world_position();
  engine::Vec3 finger = spot;
  for (int i = 0; i < 3; ++i)
    finger = spot - BesideFinger(finger) - head;
  return finger;
}

int CleaningTool::DirtMask() const {
  return engine::layer_mask({"Tool" + std::to_string(ToolNo) + "Interact"});
}

void CleaningTool::FollowPointer(engine::Vec2 screen) {
  x = screen.x;
  y = screen.y;
  const engine::Camera* cam = engine::Camera::main();
  const engine::Vec3 p = cam ? cam->screen_to_world({x, y}) : engine::Vec3{x, y, 0};
  diffPos = BesideFinger(p);
  object().set_world_position(p + diffPos);
}

void CleaningTool::Rub(engine::Vec3 head_before) {
  const RubResult rub = RubAlong(head_before.xy(), HeadPosition().xy(), DirtMask());
  if (!rub.rubbed) return;
  rubbed_this_drag_ = rubbed_this_frame_ = true;
  if (!scrubbing_) Sound(&SoundManager::Play_Scrub);
  scrubbing_ = true;
  if (rub.finished > 0) Spend(rub.finished);
}

void CleaningTool::Spend(int spots) {
  if (RoomScene::ToolCleaned(ToolNo, spots) <= 0) bIskoriscen = true;
  gestureDone.fire();
}

bool CleaningTool::CanTakeUp() const {
  // A paused room would send the tool straight home again.
  if (GameData::bOutOfTime || RoomScene::bPause) return false;
  if (Tutorial::Guiding() && !(Tutorial::TutorialPhase == TutorialStep::awaitTool && ToolNo == 1))
    return false;
  return !bIskoriscen && !bDrag && activeToolNo == 0;
}

void CleaningTool::on_pointer_click(const engine::PointerEvent&) {
  EasyMoves::TapTool(*this);
}

void CleaningTool::ShowChosen(bool chosen) {
  const float s = chosen ? 1.2f : 1.0f;
  object().set_local_scale({s, s, 1});
}

bool CleaningTool::CleanAt(engine::Vec3 spot) {
  if (!CanTakeUp()) return false;
  const auto hits = engine::overlap_circle_all(spot.xy(), kReach, DirtMask());
  if (hits.empty()) return false;
  TakeOut();
  Clean(hits);
  return true;
}

void CleaningTool::TakeOut() {
  Sound(&SoundManager::Play_ToolClick);
  if (ActiveToolParent) object().set_parent(ActiveToolParent.get(), true);
  MarkOut();
}

void CleaningTool::on_begin_drag(const engine::PointerEvent& e) {
  if (!CanTakeUp()) return;
  TakeOut();
  bDrag = true;
  rubbed_this_drag_ = false;
  FollowPointer(e.screen);
}

// A tool that rubs its last spot away stays in the hand until the finger lifts.
void CleaningTool::on_drag(const engine::PointerEvent& e) {
  if (!bDrag || activeToolNo != ToolNo) return;
  const engine::Vec3 head_before = HeadPosition();
  FollowPointer(e.screen);
  Rub(head_before);
}

void CleaningTool::on_end_drag(const engine::PointerEvent& e) {
  if (GameData::bOutOfTime) {
    start_routine("MoveBack");
    return;
  }
  if (!bDrag || activeToolNo != ToolNo) return;
  const engine::Vec3 head_before = HeadPosition();
  FollowPointer(e.screen);
  Rub(head_before);
  object().set_local_scale({1, 1, 1});
  bDrag = false;

  const auto hits = bIskoriscen
                        ? std::vector<engine::Collider2D*>{}
                        : engine::overlap_circle_all(HeadPosition().xy(), kReach, DirtMask());
  if (hits.empty()) {
    // Lifted off after rubbing: what was cleaned stays cleaned, and that was no mistake.
    if (!rubbed_this_drag_) {
      Sound(&SoundManager::Play_Error);
      wiggle_.Start(*this);
    }
    start_routine("MoveBack");
    return;
  }
  Clean(hits);
}

void CleaningTool::Clean(const std::vector<engine::Collider2D*>& hits) {
  engine::Vec3 target{};
  for (engine::Collider2D* hit : hits) {
    engine::SceneObject& dirt = hit->object();
    target = dirt.world_position();
    dirt.send_required_message("FadeOut_CleaningTool");
  }
  if (engine::SceneObject* motion = object().child(0)) {
    if (auto* anim = motion->get_component<engine::Animator>()) {
      if (toolType == ToolType::sponge) anim->set_trigger("tUpDownClean");
      if (toolType == ToolType::brush) anim->set_trigger("tLeftRightClean");
      if (toolType == ToolType::duster) anim->set_trigger("tDusterClean");
    }
  }
  if (toolType == ToolType::brush) target += engine::Vec3{0, 0.3f, 0};
  if (toolType == ToolType::duster) target += engine::Vec3{-0.2f, 0, 0};
  // The head, not the tool's centre, goes onto the spot.
  target = target - (HeadPosition() - object().world_position());
  start_routine("CleanAndMoveBack", CleanAndMoveBack(target));
  Spend(static_cast<int>(hits.size()));
}

void CleaningTool::ShowUsedUp() const {
  engine::SceneObject* mount = StartParent.get();
  engine::SceneObject* slot = mount ? mount->parent() : nullptr;
  if (engine::SceneObject* inactive = slot ? slot->find_child("toolInactive") : nullptr)
    if (auto* image = inactive->get_component<engine::Image>()) image->set_enabled(true);
}

engine::Vec3 CleaningTool::Home() const {
  // The mount moves in the world as a zoomed view pans, and the tool's place with it.
  const engine::SceneObject* mount = StartParent.get();
  return mount ? mount->world_position() + OffsetInMount : StartPosition;
}

void CleaningTool::SetMountClipping(bool on) const {
  if (engine::SceneObject* mount = StartParent.get()) {
    if (auto* mask = mount->get_component<engine::Mask>()) mask->set_enabled(on);
    if (auto* frame = mount->get_component<engine::Image>()) frame->set_enabled(on);
  }
}

engine::Routine CleaningTool::FlyHome() {
  // Back under the mount, whose mask would clip the tool on its way in until it lands.
  if (StartParent) object().set_parent(StartParent.get(), true);
  SetMountClipping(false);
  co_await engine::end_of_frame();
  co_await Glide(
      object(), [this] { return Home(); }, kItemGlideStep);
  object().set_world_position(Home());
  SetMountClipping(true);
  activeToolNo_ = 0;
  if (bIskoriscen) ShowUsedUp();
}

engine::Routine CleaningTool::CleanAndMoveBack(engine::Vec3 poz2) {
  const auto running = runningCleanings.hold();
  co_await Glide(
      object(), [poz2] { return poz2; }, kToolGlideStep);
  co_await engine::wait(0.1f);
  co_await engine::end_of_frame();
  float clean_s = 0;
  if (engine::SceneObject* motion = object().child(0))
    if (auto* anim = motion->get_component<engine::Animator>())
      clean_s = anim->current_state_length();
  Sound(&SoundManager::Play_Scrub);
  co_await engine::wait(clean_s);
  Sound(&SoundManager::Stop_Scrub);
  co_await FlyHome();
  co_await engine::wait(0.5f);
}

void CleaningTool::StartMoveBack() {
  start_routine("MoveBack");
}

engine::Routine CleaningTool::MoveBack() {
  co_await engine::end_of_frame();
  if (bMovingBack) co_return;
  bMovingBack = true;
  co_await FlyHome();
  bMovingBack = false;
}

}  // namespace game
