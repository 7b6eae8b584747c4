#pragma once
// Timed routines: C++20 coroutines that the scheduler steps on the frame loop.
//
//   Routine Script::Fade() {
//     while (alpha > 0) { alpha -= 0.1f; co_await next_frame(); }
//     co_await wait(0.5f);
//     co_await Glide(target);   // a nested routine runs inside this one
//   }
//
// A routine is started by name through Script::start_routine; it runs up to its first wait inside
// that call. Awaiting another Routine runs it to its end before continuing.
//
// Waiting on what happens rather than spinning on a value another script writes:
//
//   engine::Woken woken;
//   co_await engine::first_of(&woken, tool.gestureDone, engine::after(5));
//   if (woken.index == 0) ...                      // the gesture came first
//   co_await engine::first_of(nullptr, [this] { return bAnswered; });
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace engine {

class RoutineTask;

enum class WaitKind { none, seconds, next_frame, end_of_frame };

namespace detail {
// Records on the running task what the innermost routine waits for.
void suspend_current(std::coroutine_handle<> h, WaitKind kind, float seconds);
// Tells the running task that a nested routine ended and its caller goes on next.
void hand_over(std::coroutine_handle<> caller) noexcept;
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    bool inside_caller = false;  // running inside its caller's co_await, not resumed later
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // NOTE: no handle is returned to jump to: browsers without wasm tail calls cannot run that.
    // A routine that ends inside its caller's co_await lets the caller go on by itself; one that
    // ends after a wait asks the scheduler to resume its caller.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        const promise_type& p = h.promise();
        if (p.continuation && !p.inside_caller) detail::hand_over(p.continuation);
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting a routine runs it inside the awaiting one, up to its first wait; the caller goes on
  // at once if it has already ended.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(std::coroutine_handle<> parent) {
    promise_type& p = handle_.promise();
    p.continuation = parent;
    p.inside_caller = true;
    handle_.resume();
    p.inside_caller = false;
    return !handle_.done();
  }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaiter {
  WaitKind kind;
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { detail::suspend_current(h, kind, seconds); }
  void await_resume() const noexcept {}
};

// Resumes on the first frame on which at least `seconds` of scaled time have passed; 0 or less
// resumes on the next frame.
inline WaitAwaiter wait(float seconds) {
  return seconds > 0 ? WaitAwaiter{WaitKind::seconds, seconds}
                     : WaitAwaiter{WaitKind::next_frame, 0};
}
inline WaitAwaiter next_frame() {
  return {WaitKind::next_frame, 0};
}
// Resumes after rendering, in the same frame.
inline WaitAwaiter end_of_frame() {
  return {WaitKind::end_of_frame, 0};
}

// One of the things a first_of wait can end on: a signal firing or going with its owner (a null
// signal does neither), a condition holding, or a time running out (after, idle_for).
struct Awaited {
  Awaited(SignalBase& s) : signal(&s) {}  // implicit, as are the others: first_of(&w, a, b)
  Awaited(SignalBase* s) : signal(s) {}
  template <class F>
  requires std::predicate<F&> Awaited(F condition) : holds(std::move(condition)) {}

  SignalBase* signal = nullptr;
  std::function<bool()> holds;
  float timeout_s = -1;        // below 0: no time limit
  std::function<bool()> busy;  // while it holds, the time starts again

 private:
  Awaited() = default;
  friend Awaited after(float seconds);
  friend Awaited idle_for(float seconds, std::function<bool()> busy);
};

// Runs out at the first end of frame by which `seconds` of frames have gone by, the one the wait
// began in counted whole.
inline Awaited after(float seconds) {
  Awaited a;
  a.timeout_s = seconds;
  return a;
}
// The same, counted from the last end of frame at which `busy` held: a child trying holds it off.
inline Awaited idle_for(float seconds, std::function<bool()> busy) {
  Awaited a = after(seconds);
  a.busy = std::move(busy);
  return a;
}

// Which of a first_of's things ended it.
struct Woken {
  std::size_t index = 0;  // in the order given
  // The signal's owner went away before it fired. False says only that it fired first: an
  // owner can go in the same frame, so a waiter that uses it afterwards holds it by Ref.
  bool gone = false;
};

// When in each frame a wait looks: at its end, after rendering, or at its start, with the
// routines that wait a frame (before the frame's late updates and rendering).
enum class Look { frame_end, frame_start };

namespace detail {
Routine first_of_list(Look look, Woken* woken, std::vector<Awaited> awaited);
}

// Waits for whichever of `awaited` comes first, looking at once and then at the end of every
// frame, and says which in `*woken` when given. When several come in one frame, a signal wins
// (the one that came first), then a condition, then a time, each in the order given. Its signals
// are heard from the call on, even before the routine is awaited.
template <class... Things>
Routine first_of(Woken* woken, Things&&... awaited) {
  return detail::first_of_list(Look::frame_end, woken, {Awaited(std::forward<Things>(awaited))...});
}
// The same, looking at the moment of each frame that `look` names.
template <class... Things>
Routine first_of(Look look, Woken* woken, Things&&... awaited) {
  return detail::first_of_list(look, woken, {Awaited(std::forward<Things>(awaited))...});
}

}  // namespace engine
