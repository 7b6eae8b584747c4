/*
 * Sends every followed link to one process-wide gate, or straight to open_url while that gate is
 * empty.
 */
#include "engine/ui/link_button.h"

#include "engine/platform/url.h"

namespace engine {
namespace {
LinkGate& gate() {
  static LinkGate g;
  return g;
}
}  // namespace

void set_link_gate(LinkGate g) {
  gate() = std::move(g);
}

void follow_link(const std::string& url) {
  if (gate())
    gate()(url);
  else
    open_url(url);
}

}  // namespace engine
