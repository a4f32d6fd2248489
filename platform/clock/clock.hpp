// The clock of the programs: a millisecond count since start-up, a high-resolution counter and a
// sleep. Everything that waits or measures time goes through the current clock, so a test can
// install a manual clock and drive time by hand: nothing in a test really sleeps.
#pragma once

#include <cstdint>

namespace clocks {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the clock started (wraps after about 49 days, as the system tick does).
  virtual std::uint32_t Milliseconds() = 0;
  // A free-running high-resolution counter and its ticks per second.
  virtual std::uint64_t Counter() = 0;
  virtual std::uint64_t CounterFrequency() = 0;
  virtual void Sleep(std::uint32_t ms) = 0;
};

// The steady clock of the host: real time, real sleeps.
class SystemClock : public Clock {
 public:
  SystemClock();
  std::uint32_t Milliseconds() override;
  std::uint64_t Counter() override;
  std::uint64_t CounterFrequency() override;
  void Sleep(std::uint32_t ms) override;

 private:
  std::uint64_t start_ns_;
};

// A clock that only moves when told to. Sleep advances it by the time asked for; with an
// automatic step set, every reading of the milliseconds also advances it by that step, so a loop
// that polls the clock without sleeping still ends.
class ManualClock : public Clock {
 public:
  std::uint32_t Milliseconds() override;
  std::uint64_t Counter() override;
  std::uint64_t CounterFrequency() override { return 1000000; }  // microseconds
  void Sleep(std::uint32_t ms) override;

  void Advance(std::uint32_t ms) { now_us_ += std::uint64_t{ms} * 1000; }
  void AdvanceMicroseconds(std::uint64_t us) { now_us_ += us; }
  void SetAutoStep(std::uint32_t ms) { auto_step_ms_ = ms; }
  std::uint64_t slept_ms() const { return slept_ms_; }
  int sleep_calls() const { return sleep_calls_; }

 private:
  std::uint64_t now_us_ = 0;
  std::uint32_t auto_step_ms_ = 0;
  std::uint64_t slept_ms_ = 0;
  int sleep_calls_ = 0;
};

// The current clock (the system clock unless another is installed).
Clock& Current();
// Installs a clock (nullptr restores the system clock); returns the previous one.
Clock* SetClock(Clock* clock);

// Shorthands for Current().
std::uint32_t Milliseconds();
std::uint64_t Counter();
std::uint64_t CounterFrequency();
void Sleep(std::uint32_t ms);

// Installs a clock for the life of the object, then puts the previous one back.
class ScopedClock {
 public:
  explicit ScopedClock(Clock* clock) : previous_(SetClock(clock)) {}
  ~ScopedClock() { SetClock(previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

}  // namespace clocks
