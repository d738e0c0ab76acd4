/*
 * Formats the result rows, prints them, and appends those with a goal to the summary file.
 * PrintTitle has to come before a section's rows, because it stores the title that Summarize
 * writes once above them. A miss is never reset, so one in an early section still decides
 * GoalsExitCode.
 */
#include "bench/goals.h"

#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

std::string current_title;
bool title_summarized = false;
bool missed = false;

// Appends the row, under its section's title the first time.
void Summarize(const std::string& row) {
  // An unset or empty variable turns the summary off.
  const char* file = std::getenv("ORVANE_BENCH_SUMMARY");
  if (file == nullptr || *file == '\0') return;
  // If the file can't be opened the row is left out and title_summarized stays as it was, so a
  // later row can still bring the title.
  if (std::FILE* out = std::fopen(file, "a")) {
    if (!title_summarized) std::fprintf(out, "%s\n", current_title.c_str());
    title_summarized = true;
    std::fprintf(out, "   %s\n", row.c_str());
    std::fclose(out);
  }
}

// The column widths match the heading that PrintMedians prints. Text beyond 511 characters is cut
// off.
std::string Row(const std::string& label, const Spread& spread, const std::string& tail) {
  char text[512];
  std::snprintf(text, sizeof text, "%-50s %6.2f %6.2f %6.2f  %s", label.c_str(), spread.min, spread.median, spread.max,
                tail.c_str());
  return text;
}

}  // namespace

void PrintTitle(const std::string& title, const std::string& details) {
  current_title = title;
  title_summarized = false;
  std::printf("\n== %s\n   %s\n", title.c_str(), details.c_str());
  std::fflush(stdout);
}

// Needs an entry in times for each side, in the same order; the run count is taken from the first.
void PrintMedians(const std::vector<Side>& sides, const std::vector<SideTimes>& times) {
  std::printf("   median seconds over %zu runs:", times.empty() ? 0 : times[0].seconds.size());
  for (std::size_t i = 0; i < sides.size(); ++i) {
    std::printf("%s %s %.3f", i == 0 ? "" : ";", sides[i].label.c_str(), SpreadOf(times[i].seconds).median);
  }
  std::printf("\n   %-50s %6s %6s %6s  %s\n", "paired ratio of times (ours / theirs)", "min", "median", "max", "goal");
}

void RatioRow(const std::string& label, const std::vector<double>& ratios, double at_most, const std::string& goal,
              const std::string& note) {
  const Spread spread = SpreadOf(ratios);
  // SpreadOf gives a median of 0 for no ratios, which would meet a goal, so an empty list counts
  // as missed.
  const bool met = !ratios.empty() && spread.median <= at_most;
  missed = missed || !met;
  const std::string row =
      Row(label, spread, goal + "  " + (met ? "met" : "MISSED") + (note.empty() ? "" : "  " + note));
  std::printf("   %s\n", row.c_str());
  std::fflush(stdout);
  Summarize(row);
}

void InfoRow(const std::string& label, const std::vector<double>& ratios, const std::string& note) {
  std::printf("   %s\n", Row(label, SpreadOf(ratios), note).c_str());
  std::fflush(stdout);
}

void MemoryRow(const std::string& label, double peak_megabytes, double below) {
  // Strictly below, unlike RatioRow: a peak of exactly 40 MB misses a goal of 40.
  const bool met = peak_megabytes < below;
  missed = missed || !met;
  char text[512];
  std::snprintf(text, sizeof text, "%-50s %6.1f MB (largest run)  < %.0f MB  %s", label.c_str(), peak_megabytes, below,
                met ? "met" : "MISSED");
  std::printf("   %s\n", text);
  std::fflush(stdout);
  Summarize(text);
}

int GoalsExitCode() { return missed ? 3 : 0; }

}  // namespace bench
