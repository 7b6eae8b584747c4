#pragma once
// A count of things that overlap, such as effects running at once. Each holds a Hold while it
// runs; the count falls when the hold goes, so a routine that ends, is stopped or dies with its
// object always gives its share back, and one ending first never clears another's. A routine
// that ends lets go at once; a stopped one when the scheduler next frees routines, within a frame.
#include <utility>

namespace engine {

class RunningCount {
 public:
  class Hold {
   public:
    Hold() = default;
    explicit Hold(RunningCount& count) : count_(&count) { ++count.n_; }
    Hold(Hold&& other) noexcept : count_(std::exchange(other.count_, nullptr)) {}
    Hold& operator=(Hold&& other) noexcept {
      if (this != &other) {
        release();
        count_ = std::exchange(other.count_, nullptr);
      }
      return *this;
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { release(); }

    void release() {
      if (count_) --std::exchange(count_, nullptr)->n_;
    }

   private:
    RunningCount* count_ = nullptr;
  };

  RunningCount() = default;
  RunningCount(const RunningCount&) = delete;
  RunningCount& operator=(const RunningCount&) = delete;

  [[nodiscard]] Hold hold() { return Hold(*this); }
  int count() const { return n_; }
  bool any() const { return n_ > 0; }

 private:
  int n_ = 0;
};

}  // namespace engine
