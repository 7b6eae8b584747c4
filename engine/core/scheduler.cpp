/*
 * Keeps a list of routines and a list of delayed calls, and advances both by the clock's frame,
 * tick and scaled time. A routine runs inside step(), which points g_current at its task, so that
 * a wait anywhere in the coroutine can record through suspend_current() where and when to resume.
 * The resume passes compare those records with the clock and step the tasks that are due. Stopping
 * and cancelling only set flags, because a list may be in the middle of a walk; entries are erased
 * at the end of a pass.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/content_error.h"

namespace engine {
namespace {

struct Current {
  RoutineTask* task = nullptr;
  const FrameClock* clock = nullptr;
};
Current g_current;

// Saturates, so that an endless wait (a length divided by a speed of 0) stays endless instead of
// overflowing into "now"; NaN and negative times are no time at all.
std::int64_t to_us(float seconds) {
  constexpr double kNeverUs = 1e15;  // some thirty years of play
  if (!(seconds > 0)) return 0;
  return static_cast<std::int64_t>(
      std::min(std::round(static_cast<double>(seconds) * 1e6), kNeverUs));
}

}  // namespace

void detail::suspend_current(std::coroutine_handle<> h, WaitKind kind, float seconds) {
  RoutineTask* task = g_current.task;
  if (task == nullptr) {
    std::fprintf(stderr, "engine: a routine waited outside the scheduler\n");
    std::abort();
  }
  // The next step resumes this handle directly, so a wait in a nested routine continues there and
  // not at the outermost one.
  task->resume_point = h;
  task->kind = kind;
  task->wait_begin_us = g_current.clock->scaled_us;
  task->wait_us = to_us(seconds);
  task->suspend_frame = g_current.clock->frame;
  task->suspend_tick = g_current.clock->tick;
}

void detail::hand_over(std::coroutine_handle<> caller) noexcept {
  if (g_current.task == nullptr) return;  // an ended routine nobody steps has nobody to wake
  g_current.task->resume_point = caller;
  g_current.task->handed_over = true;
}

Scheduler::~Scheduler() = default;

void Scheduler::step(RoutineTask& task) {
  // A routine may start another one while it runs, so steps nest; the outer task is put back
  // before any error is rethrown.
  const Current saved = g_current;
  g_current = {&task, &clock_};
  task.running = true;
  // Each nested routine that ends after a wait hands over to its caller here, so the stack stays
  // as deep as the routines' nesting.
  do {
    task.kind = WaitKind::none;
    task.handed_over = false;
    task.resume_point.resume();
  } while (task.handed_over);
  task.running = false;
  g_current = saved;
  if (task.routine.done() && task.routine.handle().promise().error) {
    try {
      std::rethrow_exception(task.routine.handle().promise().error);
    } catch (const ContentError&) {
      throw;  // missing content stops the game with its one line, wherever it was found
    } catch (const std::exception& e) {
      on_error_("routine " + task.name + " failed: " + e.what());
    } catch (...) {
      on_error_("routine " + task.name + " failed");
    }
  }
}

bool Scheduler::start(std::string name, std::uint64_t owner_object, const void* owner_script,
                      Routine r) {
  if (!r.valid() || r.done()) return false;
  auto task = std::make_unique<RoutineTask>();
  task->name = std::move(name);
  task->owner_object = owner_object;
  task->owner_script = owner_script;
  task->resume_point = r.handle();
  task->routine = std::move(r);
  // The task is in the list before its first step, so the routine can already be found or stopped
  // by name. The raw pointer stays good if that step starts more routines and the vector grows.
  RoutineTask* raw = task.get();
  tasks_.push_back(std::move(task));
  step(*raw);
  return !raw->finished();
}

// Ends every routine of the script with this name. One that stops itself still runs on to its next
// suspension, as the flag is only looked at between steps.
void Scheduler::stop(const void* owner_script, std::string_view name) {
  for (auto& t : tasks_)
    if (t->owner_script == owner_script && t->name == name) t->killed = true;
}

void Scheduler::stop_all(const void* owner_script) {
  for (auto& t : tasks_)
    if (t->owner_script == owner_script) t->killed = true;
}

void Scheduler::stop_object(std::uint64_t owner_object) {
  for (auto& t : tasks_)
    if (t->owner_object == owner_object) t->killed = true;
}

bool Scheduler::is_running(const void* owner_script, std::string_view name) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
    return t->owner_script == owner_script && t->name == name && !t->finished();
  });
}

void Scheduler::resume_where(bool end_of_frame_phase) {
  ++clock_.tick;
  // Routines started during this pass lie beyond n and are left for a later one; indexing survives
  // the list growing.
  const std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.finished() || t.running) continue;
    bool due = false;
    if (end_of_frame_phase) {
      // A routine that waits for the end of the frame again during this pass has the current tick,
      // so it is not resumed twice in one pass.
      due = t.kind == WaitKind::end_of_frame && t.suspend_tick < clock_.tick;
    } else if (t.suspend_frame < clock_.frame) {
      // A wait of 0.5 s begun at 2,000,000 us is due once scaled time reaches 2,500,000 us; even a
      // wait of 0 s lasts until a later frame.
      due = t.kind == WaitKind::next_frame ||
            (t.kind == WaitKind::seconds && clock_.scaled_us - t.wait_begin_us >= t.wait_us);
    }
    if (due) step(t);
  }
  compact();
}

void Scheduler::resume_due() {
  resume_where(false);
}
void Scheduler::resume_end_of_frame() {
  resume_where(true);
}

void Scheduler::compact() {
  // A stopped task that is still running is kept, since erasing it would destroy the coroutine
  // under its own feet.
  std::erase_if(tasks_, [](const auto& t) { return t->finished() && !t->running; });
}

void Scheduler::invoke(const void* owner_script, std::string method, std::function<void()> call,
                       float delay_s, float period_s) {
  // A period of 0 becomes 1 us and still repeats. The frame is stored so that the first run comes
  // in a later frame, even with no delay.
  calls_.push_back(
      Call{owner_script, std::move(method), std::move(call), clock_.scaled_us + to_us(delay_s),
           period_s < 0 ? -1 : std::max<std::int64_t>(to_us(period_s), 1), clock_.frame});
}

void Scheduler::cancel_invoke(const void* owner_script, std::string_view method) {
  for (auto& c : calls_)
    if (c.owner_script == owner_script && (method.empty() || c.method == method))
      c.cancelled = true;
}

bool Scheduler::is_invoking(const void* owner_script, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner_script == owner_script && (method.empty() || c.method == method);
  });
}

void Scheduler::run_due_invokes() {
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Call& c = calls_[i];
    if (c.cancelled || c.setup_frame >= clock_.frame || clock_.scaled_us < c.due_us) continue;
    // Marked before the call runs, so a one-time call no longer counts as pending inside itself
    // and may schedule itself anew. A repeating call moves on from its due time, not from now:
    // with a period of 100,000 us, due at 1,000,000 and run at 1,250,000, it is next due at
    // 1,100,000 and catches up by one run per pass.
    if (c.period_us < 0)
      c.cancelled = true;
    else
      c.due_us += c.period_us;
    auto call = c.call;  // the call may add entries and move this one
    call();
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

void Scheduler::drop_script(const void* owner_script) {
  stop_all(owner_script);
  cancel_invoke(owner_script, "");
}

std::size_t Scheduler::routine_count() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished(); }));
}

std::vector<std::string> Scheduler::describe() const {
  std::vector<std::string> out;
  for (const auto& t : tasks_) {
    if (t->finished()) continue;
    // Shows the full length of the wait, not what is left of it: 500,000 us reads as 500 ms.
    std::string what = t->kind == WaitKind::seconds
                           ? "waiting " + std::to_string(t->wait_us / 1000) + " ms"
                       : t->kind == WaitKind::next_frame   ? "waiting a frame"
                       : t->kind == WaitKind::end_of_frame ? "waiting for the end of the frame"
                                                           : "running";
    out.push_back(t->name + " (" + what + ")");
  }
  return out;
}

}  // namespace engine
