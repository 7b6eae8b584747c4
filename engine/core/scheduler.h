#pragma once
// Runs timed routines, delayed calls and repeating calls on the frame loop.
// Every entry has an owner script and a name: stopping and cancelling go by name, and a script's
// entries end with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/routine.h"

namespace engine {

class RoutineTask {
 public:
  std::string name;
  std::uint64_t owner_object = 0;
  const void* owner_script = nullptr;
  Routine routine;
  std::coroutine_handle<> resume_point;
  WaitKind kind = WaitKind::none;
  std::int64_t wait_begin_us = 0, wait_us = 0;
  std::uint64_t suspend_frame = 0, suspend_tick = 0;
  bool running = false;
  bool handed_over = false;
  bool killed = false;

  bool finished() const { return killed || routine.done(); }
};

class Scheduler {
 public:
  using ErrorSink = std::function<void(const std::string&)>;
  Scheduler(FrameClock& clock, ErrorSink on_error)
      : clock_(clock), on_error_(std::move(on_error)) {}
  ~Scheduler();

  // Runs the routine up to its first wait at once. Returns false if it already ended.
  // A routine that fails is logged and ends, but a ContentError it raises goes on to the caller of
  // start() or of the resume phase.
  bool start(std::string name, std::uint64_t owner_object, const void* owner_script, Routine r);
  void stop(const void* owner_script, std::string_view name);
  void stop_all(const void* owner_script);
  void stop_object(std::uint64_t owner_object);
  bool is_running(const void* owner_script, std::string_view name) const;

  // Routine phase: next-frame waits and elapsed timed waits resume, in start order.
  void resume_due();
  // After rendering: end-of-frame waits resume.
  void resume_end_of_frame();

  // `period_s` < 0 makes a delayed call that runs once.
  void invoke(const void* owner_script, std::string method, std::function<void()> call,
              float delay_s, float period_s);
  // An empty method name cancels every call of the script.
  void cancel_invoke(const void* owner_script, std::string_view method);
  bool is_invoking(const void* owner_script, std::string_view method) const;
  void run_due_invokes();

  // Ends every routine and call of a script that is going away.
  void drop_script(const void* owner_script);

  std::size_t routine_count() const;
  // "name (waiting 0.5 s)"-style lines: what a failing test was waiting for.
  std::vector<std::string> describe() const;

 private:
  struct Call {
    const void* owner_script;
    std::string method;
    std::function<void()> call;
    std::int64_t due_us;
    std::int64_t period_us;  // < 0: once
    std::uint64_t setup_frame;
    bool cancelled = false;
  };

  void step(RoutineTask& task);
  void resume_where(bool end_of_frame_phase);
  void compact();

  FrameClock& clock_;
  ErrorSink on_error_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::vector<Call> calls_;
};

}  // namespace engine
