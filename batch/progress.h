#pragma once
// The progress bar of a long member list on a terminal's standard error.

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace korvane {

// One redraw of the bar: "[########------------]  40%  12000 行  8000 行/秒
// 剩余 0:03"; without `fraction` (a list of unknown size) only the rows and
// the rate. `seconds` is the time since the start, more than 0.
std::string ProgressLine(std::uint64_t rows, double seconds,
                         std::optional<double> fraction);

class Progress {
 public:
  using Clock = std::chrono::steady_clock;
  // Draws nothing when `enabled` is false.
  Progress(std::ostream& err, bool enabled);
  // Redraws at most ten times a second, from half a second after the start.
  void Update(std::uint64_t rows, std::optional<double> fraction);
  // Clears the bar, when one was drawn.
  void Clear();

 private:
  std::ostream& err_;
  bool enabled_;
  bool drawn_ = false;
  Clock::time_point start_ = Clock::now();
  Clock::time_point next_ = start_ + std::chrono::milliseconds(500);
};

}  // namespace korvane
