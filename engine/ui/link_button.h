#pragma once
// A link out of the game (a store page, our other games): a button's "FollowLink" call hands the
// address to the game's link gate, which opens it only once a grown-up has passed its check.
// Without a gate installed, the address opens at once.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

using LinkGate = std::function<void(const std::string& url)>;
void set_link_gate(LinkGate gate);
// Every link the player can tap goes through here, never straight to open_url.
void follow_link(const std::string& url);

class LinkButton : public Component {
 public:
  std::string url;

  static void describe(TypeBuilder<LinkButton>& t) {
    t.field("url", &LinkButton::url).method("FollowLink", &LinkButton::FollowLink);
  }
  void FollowLink() { follow_link(url); }
};

}  // namespace engine
