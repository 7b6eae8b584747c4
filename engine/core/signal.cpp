/*
 * Signals and their watches hold raw pointers to each other, so whichever is destroyed first
 * unhooks itself, and a moved watch replaces its old address in the signal's list. One counter
 * stamps the events of all signals, starting at 1.
 */
#include "engine/core/signal.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
std::uint64_t g_last_stamp = 0;
}  // namespace

SignalBase::~SignalBase() {
  for (SignalWatch* w : watches_) {
    // Cleared so that the watch's destructor won't reach into a destroyed signal.
    w->signal_ = nullptr;
    w->note(true);
  }
}

void SignalBase::fire_now() {
  for (SignalWatch* w : watches_)
    w->note(false);
}

SignalWatch::SignalWatch(SignalBase* signal) : signal_(signal) {
  if (signal_) signal_->watches_.push_back(this);
}

SignalWatch::SignalWatch(SignalWatch&& other) noexcept
    : signal_(std::exchange(other.signal_, nullptr)), stamp_(other.stamp_), gone_(other.gone_) {
  if (signal_) std::replace(signal_->watches_.begin(), signal_->watches_.end(), &other, this);
}

SignalWatch::~SignalWatch() {
  if (signal_) std::erase(signal_->watches_, this);
}

void SignalWatch::note(bool gone) {
  if (stamp_ != 0) return;  // the first event is the one that counts
  stamp_ = ++g_last_stamp;
  gone_ = gone;
}

}  // namespace engine
