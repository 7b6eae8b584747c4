/*
 * Reads a button's list of calls from JSON and sends them as messages when it is clicked. Pointer
 * clicks and direct calls to click() share one check, can_click(), made at the moment of the
 * click. The pressed state is kept apart from that: only the pointer handlers change it.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/ui/overlay_group.h"

namespace engine {
namespace {

// The integer test must come before is_number(), which is true for integers too: 3 stays an int,
// 3.5 becomes a float. Whatever is not null, a number or a string is read as a Vec3.
MessageArg read_arg(const nlohmann::json& j, ReadContext& ctx) {
  if (j.is_null()) return {};
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  Vec3 v;
  FieldCodec<Vec3>::read(v, j, ctx);
  return v;
}

}  // namespace

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field_fn("onClick", [](Button& b, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_array()) ctx.fail("onClick: expected a list, got " + j.dump());
        b.on_click.clear();
        b.on_click.reserve(j.size());
        for (const auto& call : j) {
          if (!call.is_object() || !call.contains("method"))
            ctx.fail("onClick: each call needs a method, got " + call.dump());
          ButtonCall& c = b.on_click.emplace_back();
          c.method = detail::get_as<std::string>(call["method"], ctx, "a method name");
          c.arg = read_arg(call.value("arg", nlohmann::json()), ctx);
          const std::size_t index = b.on_click.size() - 1;
          if (auto it = call.find("target"); it != call.end() && !it->is_null()) {
            const auto path = detail::get_as<std::string>(*it, ctx, "an object path");
            // The target may be an object that is not built yet, so the lookup waits. The lambda
            // keeps an index rather than a reference to the call, which would dangle if the list
            // reallocated.
            ctx.defer([&b, index, path, &ctx] {
              SceneObject* o = ctx.find(path);
              if (!o) ctx.fail("onClick: no object at " + path);
              b.on_click[index].target = o;
            });
          } else {
            // With no target, or a null one, the call goes to the button's own object.
            b.on_click[index].target = &b.object();
          }
        }
      });
}

bool Button::can_click() const {
  return interactable && active_and_enabled() && groups_interactable(object());
}

void Button::click() {
  if (!can_click()) return;
  // A call may change this button's list or destroy it: run from a copy.
  const std::vector<ButtonCall> calls = on_click;
  for (const auto& call : calls) {
    // A target that is gone is reported, and the calls after it still run.
    if (SceneObject* target = call.target.get()) {
      target->send_message(call.method, call.arg);
    } else if (Engine::exists()) {
      Engine::current().report_error("button " + object().path() + ": target of " + call.method +
                                     " is gone");
    }
  }
}

void Button::on_pointer_click(const PointerEvent&) {
  // Cleared before the calls run, since one of them may destroy this button; nothing here may
  // touch it after click().
  pressed_ = false;
  click();
}
void Button::on_pointer_down(const PointerEvent&) {
  pressed_ = can_click();
}
void Button::on_pointer_up(const PointerEvent&) {
  pressed_ = false;
}
void Button::on_pointer_exit(const PointerEvent&) {
  pressed_ = false;
}

}  // namespace engine
