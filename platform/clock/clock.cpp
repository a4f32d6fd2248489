/*
 * Sends the free functions to the installed clock, or to a shared system clock built on first use,
 * whose milliseconds count from that moment.
 */
#include "platform/clock/clock.hpp"

#include <chrono>
#include <thread>

namespace clocks {
namespace {

std::uint64_t SteadyNanoseconds() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

SystemClock& TheSystemClock() {
  static SystemClock clock;
  return clock;
}

// Not owned: an installed clock must outlive its time as the current one.
Clock* g_current = nullptr;

}  // namespace

SystemClock::SystemClock() : start_ns_(SteadyNanoseconds()) {}

std::uint32_t SystemClock::Milliseconds() {
  // Divides in 64 bits and narrows last, so only the millisecond count wraps.
  return static_cast<std::uint32_t>((SteadyNanoseconds() - start_ns_) / 1000000);
}

std::uint64_t SystemClock::Counter() {
  return SteadyNanoseconds();
}

std::uint64_t SystemClock::CounterFrequency() {
  return 1000000000;
}

void SystemClock::Sleep(std::uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::uint32_t ManualClock::Milliseconds() {
  // Taken before the step: with a step of 10, readings from zero give 0, 10, 20.
  auto now = static_cast<std::uint32_t>(now_us_ / 1000);
  Advance(auto_step_ms_);
  return now;
}

std::uint64_t ManualClock::Counter() {
  return now_us_;
}

void ManualClock::Sleep(std::uint32_t ms) {
  // Returns at once; only the manual time and the sleep totals change.
  Advance(ms);
  slept_ms_ += ms;
  ++sleep_calls_;
}

Clock& Current() {
  return g_current != nullptr ? *g_current : TheSystemClock();
}

Clock* SetClock(Clock* clock) {
  Clock* previous = g_current;
  g_current = clock;
  return previous;
}

std::uint32_t Milliseconds() {
  return Current().Milliseconds();
}
std::uint64_t Counter() {
  return Current().Counter();
}
std::uint64_t CounterFrequency() {
  return Current().CounterFrequency();
}
void Sleep(std::uint32_t ms) {
  Current().Sleep(ms);
}

}  // namespace clocks
