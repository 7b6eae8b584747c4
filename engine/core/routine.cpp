#include "engine/core/routine.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {

// `watches` already hears `awaited`'s signals: moving the vector in keeps each watch where its
// signal knows it.
Routine first_of_watched(Look look, Woken* woken, std::vector<Awaited> awaited,
                         std::vector<SignalWatch> watches) {
  std::vector<float> waited_s(awaited.size(), 0.0f);

  const auto ended = [&]() -> std::optional<Woken> {
    std::optional<Woken> first;
    for (std::size_t i = 0; i < watches.size(); ++i)
      if (watches[i].stamp() != 0 && (!first || watches[i].stamp() < watches[first->index].stamp()))
        first = Woken{i, watches[i].gone()};
    if (first) return first;
    for (std::size_t i = 0; i < awaited.size(); ++i)
      if (awaited[i].holds && awaited[i].holds()) return Woken{i};
    for (std::size_t i = 0; i < awaited.size(); ++i)
      if (awaited[i].timeout_s >= 0 && waited_s[i] >= awaited[i].timeout_s) return Woken{i};
    return std::nullopt;
  };

  std::optional<Woken> end = ended();
  while (!end) {
    co_await (look == Look::frame_end ? end_of_frame() : next_frame());
    for (std::size_t i = 0; i < awaited.size(); ++i)
      if (awaited[i].busy && awaited[i].busy()) waited_s[i] = 0;
    end = ended();
    if (end) break;
    for (float& w : waited_s)
      w += delta_time();
  }
  if (woken) *woken = *end;
}

}  // namespace

// The watches begin here, not when the routine first runs: a signal that goes before then is
// heard going instead of being watched after it has gone.
Routine detail::first_of_list(Look look, Woken* woken, std::vector<Awaited> awaited) {
  std::vector<SignalWatch> watches;
  watches.reserve(awaited.size());
  for (const Awaited& a : awaited)
    watches.emplace_back(a.signal);
  return first_of_watched(look, woken, std::move(awaited), std::move(watches));
}

}  // namespace engine
