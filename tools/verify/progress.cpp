#include "tools/verify/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

namespace chronomark::verify {
namespace {

// The pace is not trusted before this much of the run has gone by.
constexpr double kSecondsBeforeAnEstimate = 3;
constexpr int kBarWidth = 20;

// "45 s", "4 min 05 s"; from ten minutes on "16 min", "1 h 40 min".
std::string DurationText(double seconds) {
  const long long s = seconds < 0 ? 0 : static_cast<long long>(seconds + 0.5);
  char text[48];
  if (s < 60) {
    std::snprintf(text, sizeof text, "%lld s", s);
  } else if (s < 600) {
    std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
  } else if (s < 3600) {
    std::snprintf(text, sizeof text, "%lld min", s / 60);
  } else {
    std::snprintf(text, sizeof text, "%lld h %02lld min", s / 3600, s / 60 % 60);
  }
  return text;
}

// "27.4% done, 6 min 12 s gone, about 16 min left"; the time left once the pace is known and
// while a second or more of it remains.
std::string Figures(std::uint64_t done, std::uint64_t total, double seconds) {
  const double fraction = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  char percent[16];
  std::snprintf(percent, sizeof percent, "%.1f%%", fraction * 100);
  std::string text = std::string(percent) + " done, " + DurationText(seconds) + " gone";
  if (done == 0 || seconds < kSecondsBeforeAnEstimate) return text;
  const double left = seconds * static_cast<double>(total - done) / static_cast<double>(done);
  return left < 1 ? text : text + ", about " + DurationText(left) + " left";
}

std::size_t TerminalColumns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

Progress::Progress(Form form, std::uint64_t total)
    : form_(form), total_(total), started_(std::chrono::steady_clock::now()) {}

void Progress::Show(const std::string& zone, std::uint64_t done) {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  if (done > total_) done = total_;
  if (form_ == Form::EveryMinute) {
    const auto minutes = static_cast<long long>(seconds / 60);
    if (minutes <= minutesShown_) return;
    minutesShown_ = minutes;
    std::fprintf(stderr, "chronomark_verify: %s; %s\n", Figures(done, total_, seconds).c_str(),
                 zone.c_str());
    std::fflush(stderr);
    return;
  }
  const auto filled = static_cast<std::size_t>(total_ == 0 ? kBarWidth : kBarWidth * done / total_);
  std::string line = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " +
                     Figures(done, total_, seconds) + "; " + zone;
  // A line longer than the terminal would wrap, and only its last row would be rewritten.
  const std::size_t columns = TerminalColumns();
  if (line.size() >= columns) line.resize(columns - 1);
  std::fprintf(stderr, "\r%s\033[K", line.c_str());
  std::fflush(stderr);
  lineShown_ = true;
}

void Progress::Clear() {
  if (!lineShown_) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  lineShown_ = false;
}

}  // namespace chronomark::verify
