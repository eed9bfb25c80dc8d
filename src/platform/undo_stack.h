#pragma once
// The stack of undo steps that puts everything a console device changed back
// as it was, on every platform.

#include <array>
#include <cstddef>
#include <cstdlib>

// Every change to the console or the process pushes its own undo as it
// succeeds; one owner pops them, the last change first, on every way out.
template <typename Owner, std::size_t kCapacity>
class UndoStack {
 public:
  using Step = void (Owner::*)();

  // The device makes a fixed number of changes; more is a fault in its code.
  void Push(Step step) {
    if (count_ == kCapacity) std::abort();
    steps_[count_++] = step;
  }
  std::size_t Depth() const { return count_; }
  // Pops and runs the steps down to `depth`.
  void UndoTo(Owner& owner, std::size_t depth) {
    while (count_ > depth) (owner.*steps_[--count_])();
  }

 private:
  std::array<Step, kCapacity> steps_{};
  std::size_t count_ = 0;
};
