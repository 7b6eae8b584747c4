/*
 * Keeps a strip of equal elements centred one at a time. The awake method sizes the viewport and
 * content and works out the snap points that everything later relies on. Each update clamps the
 * content, reads the pointer, finds the current element, scales it and its neighbours, moves
 * towards a target and sets the step buttons. Settling and stepping only set newLerpPosition and
 * lerping; the movement itself happens in update.
 */
#include "game/navigation/scroll_rect_snap_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace game {

void ScrollRectSnapController::describe(engine::TypeBuilder<ScrollRectSnapController>& t) {
  t.field("cellSizeX", &ScrollRectSnapController::cellSizeX)
      .field("cellSizeY", &ScrollRectSnapController::cellSizeY)
      .field("spacing", &ScrollRectSnapController::spacing)
      .field("lerpingSpeed", &ScrollRectSnapController::lerpingSpeed)
      .field("focusedElementScale", &ScrollRectSnapController::focusedElementScale)
      .field("unfocusedElementsScale", &ScrollRectSnapController::unfocusedElementsScale)
      .field("horizontalList", &ScrollRectSnapController::horizontalList)
      .field("backwardButton", &ScrollRectSnapController::backwardButton)
      .field("forwardButton", &ScrollRectSnapController::forwardButton)
      .method("BackwardButtonPressed", &ScrollRectSnapController::BackwardButtonPressed)
      .method("ForwardButtonPressed", &ScrollRectSnapController::ForwardButtonPressed)
      .routine("ButtonPressed", &ScrollRectSnapController::ButtonPressed);
}

engine::ScrollView* ScrollRectSnapController::View() const {
  engine::SceneObject* viewport = object().parent();
  return viewport ? viewport->get_component<engine::ScrollView>() : nullptr;
}

float ScrollRectSnapController::AxisPosition() const {
  const engine::Vec3 p = object().local_position();
  return horizontalList ? p.x : p.y;
}

void ScrollRectSnapController::awake() {
  buttonPressed = false;
  currentCharacter = 0;
  lerping = false;

  auto* grid = object().get_component<engine::GridLayout>();
  if (grid) {
    // A cell size set on the grid wins and is copied into the fields; only a grid with both sides
    // 0 takes its size from them.
    if (grid->cell_size.x == 0 && grid->cell_size.y == 0) {
      grid->cell_size = {cellSizeX, cellSizeY};
    } else {
      cellSizeX = grid->cell_size.x;
      cellSizeY = grid->cell_size.y;
    }
  }
  engine::SceneObject* viewport = object().parent();
  if (viewport)
    if (auto* rect = viewport->get_component<engine::RectTransform>())
      rect->set_size({cellSizeX, cellSizeY});

  const int n = static_cast<int>(object().child_count());
  if (engine::ScrollView* view = View()) {
    view->horizontal = horizontalList;
    view->vertical = !horizontalList;
  }
  if (grid) {
    float& along = horizontalList ? grid->spacing.x : grid->spacing.y;
    if (grid->spacing.x == 0 && grid->spacing.y == 0) {
      grid->spacing = horizontalList ? engine::Vec2{spacing, 0} : engine::Vec2{0, spacing};
    } else if (along != 0) {
      spacing = along;
    }
    // One row or one column.
    grid->columns = horizontalList ? std::max(1, n) : 1;
  }
  const float c = CellLength();
  const float s = spacing;
  // Cells of 200 with a spacing of 20 give a pitch of 220 and a half pitch of 110.
  currentCharCheckTemp = (c + s) / 2;

  snapPositions.clear();
  for (const auto& child : object().children())
    listOfCharacters.emplace_back(child.get());

  // There is one gap fewer than there are cells: three cells of 200 with gaps of 20 make 640.
  const float length = static_cast<float>(n) * c + static_cast<float>(n - 1) * s;
  if (auto* rect = object().get_component<engine::RectTransform>()) {
    const engine::Vec2 at = rect->anchored_position();
    if (horizontalList) {
      rect->set_size({length, cellSizeY});
      rect->set_anchored_position({length - 2 * s, at.y});
    } else {
      rect->set_size({cellSizeX, length});
      rect->set_anchored_position({at.x, -(length - 2 * s)});
    }
  }
  // For that length of 640 the first point is 320 - 100 = 220, and the loop adds 0 and -220. The
  // points must stay in falling order, as KeepWithinEnds takes its limits from the two ends of the
  // list.
  if (n > 0) snapPositions.push_back(length / 2 - c / 2);
  for (int i = 1; i < n; ++i)
    snapPositions.push_back(snapPositions.back() - (c + s));

  for (int i = 0; i < n; ++i) {
    // Element 0 starts focused, matching the currentCharacter set above.
    const float scale = i == 0 ? focusedElementScale : unfocusedElementsScale;
    if (engine::SceneObject* e = listOfCharacters[static_cast<std::size_t>(i)].get())
      e->set_local_scale({scale, scale, 1});
  }
  // The content was placed well beyond its end on purpose of the clamp: a row at local position
  // 600 with outer points 220 and -220 comes back to 220, which centres element 0.
  KeepWithinEnds();
}

void ScrollRectSnapController::KeepWithinEnds() {
  if (snapPositions.empty()) return;
  const float p = AxisPosition();
  // The last point is the lowest and the first the highest, as std::clamp needs.
  const float kept = std::clamp(p, snapPositions.back(), snapPositions.front());
  if (kept == p) return;
  engine::Vec3 at = object().local_position();
  (horizontalList ? at.x : at.y) = kept;
  object().set_local_position(at);
  // Without this the remaining scroll speed would go on pushing the content past the end.
  if (engine::ScrollView* view = View()) view->velocity = {};
}

int ScrollRectSnapController::SnapPointAt(float p) const {
  const float h = currentCharCheckTemp;
  // Windows overlap by one unit, so rounding leaves no gap between neighbours. With a half pitch
  // of 110, point 220 holds positions above 109 up to 330 and point 0 those above -111 up to 110;
  // 109.5 lies in both and goes to 220.
  for (std::size_t i = 0; i < snapPositions.size(); ++i)
    if (snapPositions[i] - h - 1 < p && p <= snapPositions[i] + h) return static_cast<int>(i);
  return -1;
}

// A column's snap point i centres element n-1-i.
int ScrollRectSnapController::ElementOfSnapPoint(int i) const {
  // The mapping is its own inverse, which is why SnapPointOfElement can reuse it: of three
  // elements in a column, 0 and 2 swap and 1 stays.
  return horizontalList ? i : static_cast<int>(snapPositions.size()) - 1 - i;
}

void ScrollRectSnapController::SetCurrentCharacter() {
  // Outside every window the previous element is kept.
  if (const int i = SnapPointAt(AxisPosition()); i >= 0) currentCharacter = ElementOfSnapPoint(i);
}

void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
  const int i = SnapPointAt(AxisPosition());
  if (i < 0) return;
  const float snap = snapPositions[static_cast<std::size_t>(i)];
  newLerpPosition = horizontalList ? engine::Vec3{snap, 0, 0} : engine::Vec3{0, snap, 0};
  lerping = true;
  currentCharacter = ElementOfSnapPoint(i);
}

void ScrollRectSnapController::ScaleElement(int element, float distance) {
  engine::SceneObject* e = listOfCharacters[static_cast<std::size_t>(element)].get();
  if (!e) return;
  const float f = focusedElementScale, u = unfocusedElementsScale;
  const float pitch = std::abs(2 * currentCharCheckTemp);
  // Falls in a straight line from the focused scale at distance 0 to the unfocused one at a full
  // pitch, and std::max holds it there. With scales 1 and 0.7 and a pitch of 220, a distance of
  // 110 gives |110 * 0.3 / 220 - 1| = 0.85.
  const float scale = std::max(u, std::abs(distance * (f - u) / pitch - f));
  e->set_local_scale({scale, scale, 1});
}

void ScrollRectSnapController::update() {
  const int n = static_cast<int>(listOfCharacters.size());
  // The code below uses one index for both lists, so they must be filled and equally long.
  if (n == 0 || snapPositions.size() != listOfCharacters.size()) return;
  KeepWithinEnds();

  const engine::Input& in = engine::input();
  // The pointer counts wherever it is on the screen. While a step press is debounced it is
  // ignored, or the press on the button itself would overwrite the step's target.
  if ((in.pointer_pressed_this_frame() || in.pointer_held()) && !buttonPressed) {
    holdingRect = true;
    SetCurrentCharacter();
    // Aiming at the present position ends a running settle, so the content does not pull against
    // the finger.
    newLerpPosition = object().local_position();
  }
  if (in.pointer_released_this_frame()) holdingRect = false;

  const engine::ScrollView* view = View();
  const float v = view ? (horizontalList ? view->velocity.x : view->velocity.y) : 0.0f;
  // Settling starts only when nothing is held or already moving and the scroll has slowed below
  // the limit, so a flick can run on first.
  if (!lerping && !holdingRect && !std::isnan(v) && std::abs(v) < kSettleBelowSpeed) {
    SetLerpPositionToClosestSnapPoint();
  } else {
    // During a move the current element follows the position: a row stepping from 220 to 0
    // switches to element 1 once it is at 109 or below.
    SetCurrentCharacter();
  }

  // The middle element and its neighbours, by their distance from the middle.
  const int k = currentCharacter;
  const float p = AxisPosition();
  // Snap point n-1-k of a column is minus snap point k.
  const float snap_k = snapPositions[static_cast<std::size_t>(k)];
  // Signed distance of element k from the middle; the neighbours lie one pitch to either side. In
  // a row with k = 1, snap point 0 and position 50, e is -50, so element 0 is 170 away and element
  // 2 is 270 away.
  const float e = horizontalList ? snap_k - p : snap_k + p;
  const float pitch = 2 * currentCharCheckTemp;
  ScaleElement(k, std::abs(e));
  if (k > 0) ScaleElement(k - 1, std::abs(e + pitch));
  if (k < n - 1) ScaleElement(k + 1, std::abs(e - pitch));

  if (lerping) {
    // Each frame covers a share of what is left, so the content only creeps up on the target: at
    // 0.2, a distance of 220 becomes 176, then 140.8. The check below ends this within one unit.
    const engine::Vec3 at = engine::lerp(object().local_position(), newLerpPosition,
                                         std::clamp(lerpingSpeed, 0.0f, 1.0f));
    object().set_local_position(at);
    if (engine::distance(at, newLerpPosition) < kSettledWithin) {
      object().set_local_position(newLerpPosition);
      if (engine::ScrollView* sv = View()) sv->velocity = {};
      lerping = false;
      // Only three elements are rescaled per frame, so those a quick drag left behind at an
      // in-between scale are reset here.
      for (int i = 0; i < n; ++i)
        if (i != currentCharacter)
          if (engine::SceneObject* el = listOfCharacters[static_cast<std::size_t>(i)].get())
            el->set_local_scale({unfocusedElementsScale, unfocusedElementsScale, 1});
    }
  }

  // Read again, because the step above may have moved the content.
  const float q = AxisPosition();
  const float s = spacing;
  // True while the content has not reached its lowest snap point. With outer points 220 and -220
  // and a spacing of 20 it holds above -210, and before_first holds below 210, so in between both
  // buttons are active.
  const bool past_last = q > snapPositions.back() + s / 2;
  const bool before_first = q < snapPositions.front() - s / 2;
  // In a column the lowest point centres element 0, so the two buttons change places.
  engine::SceneObject* towards_end = horizontalList ? forwardButton.get() : backwardButton.get();
  engine::SceneObject* towards_start = horizontalList ? backwardButton.get() : forwardButton.get();
  past_last ? SetButtonActive(towards_end) : SetButtonInactive(towards_end);
  before_first ? SetButtonActive(towards_start) : SetButtonInactive(towards_start);
}

void ScrollRectSnapController::late_update() {
  // Clamps once more, for movement that came after this script's update.
  KeepWithinEnds();
}

void ScrollRectSnapController::SetButtonActive(engine::SceneObject* button) {
  if (!button) return;
  if (auto* image = button->get_component<engine::Image>()) image->color = {1, 1, 1, 1};
  if (auto* b = button->get_component<engine::Button>()) b->interactable = true;
}

void ScrollRectSnapController::SetButtonInactive(engine::SceneObject* button) {
  if (!button) return;
  if (auto* image = button->get_component<engine::Image>()) image->color = {1, 1, 1, 0.3f};
  if (auto* b = button->get_component<engine::Button>()) b->interactable = false;
}

void ScrollRectSnapController::StepTo(int element) {
  // Raised together with the target, so update leaves the step alone while the pointer is still
  // down; ButtonPressed lowers it again.
  buttonPressed = true;
  currentCharacter = element;
  const engine::Vec3 at = object().local_position();
  // The element must be within the list; both callers check this first.
  const float snap = snapPositions[static_cast<std::size_t>(SnapPointOfElement(element))];
  newLerpPosition = horizontalList ? engine::Vec3{snap, at.y, 0} : engine::Vec3{at.x, snap, 0};
  lerping = true;
  start_routine("ButtonPressed");
}

void ScrollRectSnapController::BackwardButtonPressed() {
  if (currentCharacter >= 1 && !buttonPressed) StepTo(currentCharacter - 1);
}

void ScrollRectSnapController::ForwardButtonPressed() {
  if (currentCharacter < static_cast<int>(listOfCharacters.size()) - 1 && !buttonPressed)
    StepTo(currentCharacter + 1);
}

engine::Routine ScrollRectSnapController::ButtonPressed() {
  co_await engine::wait(kStepDebounce_s);
  buttonPressed = false;
}

}  // namespace game
