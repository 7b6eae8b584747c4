/*
 * Keeps one set of insets, zero until written through the returned reference.
 */
#include "engine/input/safe_area.h"

namespace engine {

SafeInsets& safe_insets() {
  static SafeInsets the_insets;
  return the_insets;
}

}  // namespace engine
