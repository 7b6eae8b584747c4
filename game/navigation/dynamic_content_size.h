#pragma once
// Lays the children of a UI rectangle out in one column (or one row) with the same gap before,
// between and after them, and sizes the rectangle to fit. Child 0 goes to the top of a column and
// to the right end of a row. A scene button binds SetSizeAndChildern; the work waits for the end
// of the frame, so children added in that frame are counted.
#include "engine/core/script.h"

namespace game {

class DynamicContentSize : public engine::Script {
 public:
  bool isVertical = true;
  float itemSpacing = 10.0f;  // canvas units
  float itemSize = 0.0f;      // a child's length along the axis, measured from child 0

  static void describe(engine::TypeBuilder<DynamicContentSize>& t);

  void SetSizeAndChildern();
  engine::Routine WaitAndDoWork();
};

}  // namespace game
