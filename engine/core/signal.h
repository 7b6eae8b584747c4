#pragma once
// Something that happens to a script, for routines to wait on (first_of in routine.h): an item's
// task done, a gesture made. The owner keeps its signals as members and it alone fires them; a
// signal goes with its owner, and a routine waiting on it then wakes knowing it is gone instead
// of waiting for good.
//
//   class Item : public Script { public: engine::Signal<Item> taskDone; };
//   taskDone.fire();                                          // inside Item only
//   co_await engine::first_of(&woken, item.taskDone, engine::after(5));  // anywhere
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SignalWatch;

class SignalBase {
 public:
  SignalBase(const SignalBase&) = delete;
  SignalBase& operator=(const SignalBase&) = delete;

  // Routines waiting on it now.
  std::size_t watch_count() const { return watches_.size(); }

 protected:
  SignalBase() = default;
  ~SignalBase();
  void fire_now();

 private:
  friend class SignalWatch;
  std::vector<SignalWatch*> watches_;
};

template <class Owner>
class Signal : public SignalBase {
  friend Owner;
  void fire() { fire_now(); }
};

// What one signal did since the watch began: its first firing, or its going away. Each is
// stamped in the order of every signal's events, so that of several signals fired in one frame
// the first can be told.
class SignalWatch {
 public:
  explicit SignalWatch(SignalBase* signal);  // null watches nothing
  SignalWatch(SignalWatch&& other) noexcept;
  SignalWatch& operator=(SignalWatch&&) = delete;
  ~SignalWatch();

  // 0 while nothing has happened.
  std::uint64_t stamp() const { return stamp_; }
  bool gone() const { return gone_; }

 private:
  friend class SignalBase;
  void note(bool gone);

  SignalBase* signal_ = nullptr;
  std::uint64_t stamp_ = 0;
  bool gone_ = false;
};

}  // namespace engine
