#pragma once
// A carousel on a scroll view's content: one row (or column) of equal elements, one at a time in
// the middle of a viewport one element large. After a drag the content settles on the nearest
// element; two step buttons move one element at a time and grey out at the ends. The middle
// element shows at the focused scale, its neighbours shrink with their distance from the middle.
//
// The content carries this script and a grid layout; its parent, the viewport, the scroll view.
// Positions are the content's local position along the axis, in canvas units.
#include <vector>

#include "engine/core/script.h"

namespace engine {
class ScrollView;
}

namespace game {

class ScrollRectSnapController : public engine::Script {
 public:
  std::vector<float> snapPositions;  // content position that centres element i (row) or n-1-i
  float cellSizeX = 0, cellSizeY = 0;
  float spacing = 0;
  float currentCharCheckTemp = 0;  // half a pitch: (cell + spacing) / 2
  engine::Vec3 newLerpPosition{};
  bool lerping = false;
  float lerpingSpeed = 0.2f;  // share of the remaining way covered per frame while settling
  bool holdingRect = false;
  float focusedElementScale = 1.0f;
  float unfocusedElementsScale = 0.7f;
  std::vector<engine::ObjRef> listOfCharacters;
  bool horizontalList = true;
  engine::ObjRef backwardButton, forwardButton;
  bool buttonPressed = false;  // a step press is still being debounced
  int currentCharacter = 0;

  static constexpr float kSettleBelowSpeed = 100;  // canvas units per second
  static constexpr float kSettledWithin = 1;
  static constexpr float kStepDebounce_s = 0.4f;

  static void describe(engine::TypeBuilder<ScrollRectSnapController>& t);

  void awake() override;
  void update() override;
  void late_update() override;

  void BackwardButtonPressed();
  void ForwardButtonPressed();
  void SetButtonActive(engine::SceneObject* button);
  void SetButtonInactive(engine::SceneObject* button);
  void SetLerpPositionToClosestSnapPoint();
  void SetCurrentCharacter();
  engine::Routine ButtonPressed();

 private:
  engine::ScrollView* View() const;
  float AxisPosition() const;
  float CellLength() const { return horizontalList ? cellSizeX : cellSizeY; }
  // Index of the snap point whose window holds `p`, or -1; the lower index wins an overlap.
  int SnapPointAt(float p) const;
  int ElementOfSnapPoint(int i) const;
  int SnapPointOfElement(int element) const { return ElementOfSnapPoint(element); }
  void ScaleElement(int element, float distance);
  void StepTo(int element);
  // Our scroll view does not stop at its ends: the content is kept between its outer snap points.
  void KeepWithinEnds();
};

}  // namespace game
