#pragma once
// Opening a web address from a script (a rate button, a privacy page): only http:// and https://
// addresses open; anything else is refused with one log line. Without a window (headless, tests)
// the address is only logged.
#include <string_view>

namespace engine {

bool open_url(std::string_view url);

}  // namespace engine
