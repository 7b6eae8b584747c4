#pragma once
// The objects that live for the whole run exist once. Loading the first scene again makes new
// copies of them; each new copy gives way to the one already there, before it acts at all.
#include "engine/core/engine.h"
#include "engine/core/refs.h"

namespace game {

// True when an earlier `T` lives on (`first`), and `self` is then switched off and on its way out;
// otherwise `self` becomes `first`.
template <class T>
bool GiveWayToEarlier(T& self, engine::Ref<T>& first) {
  if (T* earlier = first.get(); earlier && earlier != &self) {
    self.set_enabled(false);
    engine::destroy(&self.object());
    return true;
  }
  first = &self;
  return false;
}

}  // namespace game
