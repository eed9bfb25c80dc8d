#pragma once
// The prompt thread's wake-up call: a condition variable on the monotonic
// clock, used with a std::mutex held by a std::unique_lock, as
// std::condition_variable is. The run asks the time of that clock anyway
// (NowMs); waiting on it here keeps the C++ library's condition variable and
// clock, which would each be code the run's memory holds, out of the run.

#include <pthread.h>
#include <time.h>

#include <cstdint>
#include <mutex>

class Wake {
 public:
  Wake() {
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&cond_, &attributes);
    pthread_condattr_destroy(&attributes);
  }
  ~Wake() { pthread_cond_destroy(&cond_); }
  Wake(const Wake&) = delete;
  Wake& operator=(const Wake&) = delete;

  void NotifyOne() { pthread_cond_signal(&cond_); }

  // Waits, the lock held, until `done` is true.
  template <typename Done>
  void Wait(std::unique_lock<std::mutex>& lock, Done done) {
    while (!done()) pthread_cond_wait(&cond_, lock.mutex()->native_handle());
  }

  // Waits, the lock held, until `done` is true or `milliseconds` have passed
  // on the monotonic clock; returns done().
  template <typename Done>
  bool WaitFor(std::unique_lock<std::mutex>& lock, int64_t milliseconds, Done done) {
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    constexpr int64_t kNanoseconds = 1'000'000'000;
    const int64_t nanoseconds = deadline.tv_nsec + milliseconds % 1000 * 1'000'000;
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000 + nanoseconds / kNanoseconds);
    deadline.tv_nsec = static_cast<long>(nanoseconds % kNanoseconds);
    while (!done()) {
      if (pthread_cond_timedwait(&cond_, lock.mutex()->native_handle(), &deadline) != 0) {
        return done();  // timed out
      }
    }
    return true;
  }

 private:
  pthread_cond_t cond_;
};
