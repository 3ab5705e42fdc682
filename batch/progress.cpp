/*
 * Formats the progress line and draws it on standard error. ProgressLine builds the text from the
 * rows, the elapsed time and the optional fraction. Progress throttles the redraws and overwrites
 * the same terminal line each time.
 */
#include "batch/progress.h"

#include <algorithm>
#include <cmath>

namespace korvane {
namespace {

constexpr int kBarWidth = 20;
constexpr std::string_view kRows = " 行";
constexpr std::string_view kRate = " 行/秒";
constexpr std::string_view kLeft = "剩余 ";

std::string Duration(double seconds) {
  // Rounds to whole seconds and writes minutes:seconds with no hours, e.g. 125.4 gives "2:05"; a
  // negative time shows as "0:00".
  const auto total = static_cast<std::uint64_t>(std::max(0.0, std::round(seconds)));
  const std::uint64_t s = total % 60;
  std::string out = std::to_string(total / 60) + ":";
  if (s < 10) out += '0';
  return out + std::to_string(s);
}

}  // namespace

std::string ProgressLine(std::uint64_t rows, double seconds,
                         std::optional<double> fraction) {
  std::string line;
  // `seconds` must be above 0, or the rate is infinite or NaN.
  const double rate = static_cast<double>(rows) / seconds;
  if (fraction) {
    const double f = std::clamp(*fraction, 0.0, 1.0);
    // The bar is truncated, not rounded: f = 0.4 gives 8 '#' and 12 '-', and the percent " 40%" is
    // padded to three places.
    const int filled = static_cast<int>(f * kBarWidth);
    line += '[';
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kBarWidth - filled), '-');
    line += "] ";
    const std::string percent = std::to_string(static_cast<int>(f * 100));
    line.append(3 - std::min<std::size_t>(3, percent.size()), ' ');
    line += percent + "%  ";
  }
  line += std::to_string(rows);
  line += kRows;
  line += "  " + std::to_string(static_cast<std::uint64_t>(std::round(rate)));
  line += kRate;
  if (fraction && *fraction > 0) {
    line += "  ";
    line += kLeft;
    // Time left is elapsed × (1 − f) / f: 6 s at f = 0.4 gives 9 s, "0:09". A fraction of 0 is
    // skipped to avoid dividing by zero.
    line += Duration(seconds * (1 - std::min(1.0, *fraction)) / *fraction);
  }
  return line;
}

Progress::Progress(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}

void Progress::Update(std::uint64_t rows, std::optional<double> fraction) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  // next_ starts 500 ms after construction, and each draw moves it 100 ms ahead.
  if (now < next_) return;
  next_ = now + std::chrono::milliseconds(100);
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // "\r" returns to the start of the line and "\033[K" erases to its end, so a shorter line leaves
  // no trace of the previous one.
  err_ << "\r\033[K" << ProgressLine(rows, seconds, fraction) << std::flush;
  drawn_ = true;
}

void Progress::Clear() {
  if (drawn_) err_ << "\r\033[K" << std::flush;
  drawn_ = false;
}

}  // namespace korvane
