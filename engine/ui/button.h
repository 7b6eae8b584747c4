#pragma once
// A button: on click it calls a named method on a target object (every script there that has it),
// unless it or an overlay group above it is not interactable. A button that is not interactable
// draws dimmed.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/refs.h"
#include "engine/input/pointer_events.h"

namespace engine {

struct ButtonCall {
  ObjRef target;
  std::string method;
  MessageArg arg;
};

class Button : public Component,
               public PointerClickHandler,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerExitHandler {
 public:
  bool interactable = true;
  std::vector<ButtonCall> on_click;

  // "onClick": [ { "target": "Main Camera", "method": "btnPauseClick", "arg": 3 } ]
  static void describe(TypeBuilder<Button>& t);

  // Interactable itself and under every overlay group above it.
  bool can_click() const;
  // Runs the calls as a click does (also used by the scenario runner).
  void click();
  bool pressed() const { return pressed_; }

  void on_pointer_click(const PointerEvent& e) override;
  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e) override;
  void on_pointer_exit(const PointerEvent& e) override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
