/*
 * Turns the command line into a BenchOptions and formats byte counts for output. ParseOptions
 * stores the benchmark's own options as raw text, and Size and Number read that text when the
 * benchmark asks for a value, so a malformed size is reported at that call and not while parsing.
 * Bad input ends the process with exit code 1 after a message on stderr, which spares callers an
 * error path.
 */
#include "bench/bench_options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

[[noreturn]] void Usage(const char* program, const std::string& usage, const std::string& problem) {
  std::fprintf(stderr, "%s: %s\nusage: %s [--pairs N (at least %d)] [--quick]%s\n", program, problem.c_str(), program,
               kMinPairs, usage.c_str());
  std::exit(1);
}

// Digits followed by an optional unit; false on anything else.
bool ParseSize(const std::string& text, std::uint64_t& bytes) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  // Fifteen digits stay well inside what strtoull can hold, so its out-of-range result cannot
  // occur here.
  if (digits == 0 || digits > 15) return false;
  const std::uint64_t number = std::strtoull(text.substr(0, digits).c_str(), nullptr, 10);
  const std::string unit = text.substr(digits);
  const std::pair<const char*, std::uint64_t> units[] = {
      {"", 1},      {"K", 1ull << 10}, {"M", 1ull << 20},  {"G", 1ull << 30},
      {"KB", 1000}, {"MB", 1000000},   {"GB", 1000000000},
  };
  // The whole rest of the text must equal a unit, case included: "2G" gives 2147483648 and "2GB"
  // gives 2000000000, while "2g" and "2G " fail.
  for (const auto& [name, scale] : units) {
    if (unit == name) {
      bytes = number * scale;
      return true;
    }
  }
  return false;
}

}  // namespace

std::uint64_t BenchOptions::Size(const std::string& name, std::uint64_t fallback) const {
  const auto found = values.find(name);
  if (found == values.end()) return fallback;
  std::uint64_t bytes = 0;
  // Zero is refused as well, so a size typed by the user is at least 1 here; the fallback is
  // returned unchecked.
  if (!ParseSize(found->second, bytes) || bytes == 0) {
    std::fprintf(stderr, "--%s %s is no size (bytes, or a number with K, M, G, KB, MB or GB)\n", name.c_str(),
                 found->second.c_str());
    std::exit(1);
  }
  return bytes;
}

std::uint64_t BenchOptions::Number(const std::string& name, std::uint64_t fallback) const {
  const auto found = values.find(name);
  if (found == values.end()) return fallback;
  const std::string& text = found->second;
  // Nine digits cap the result at 999999999, which fits 32 bits. Zero passes, so a caller that
  // divides by the number has to check it.
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::fprintf(stderr, "--%s %s is no whole number\n", name.c_str(), text.c_str());
    std::exit(1);
  }
  return std::strtoull(text.c_str(), nullptr, 10);
}

BenchOptions ParseOptions(int argc, char** argv, const std::vector<std::string>& own, const std::string& usage) {
  BenchOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--quick") {
      options.quick = true;
      continue;
    }
    // An option in last place has no value to take and ends here. Otherwise the next argument is
    // taken as the value, whatever it looks like.
    if (argument.rfind("--", 0) != 0 || i + 1 == argc) Usage(argv[0], usage, "unexpected " + argument);
    const std::string name = argument.substr(2);
    const std::string value = argv[++i];
    if (name == "pairs") {
      // Text that does not start with a number reads as 0 and fails the kMinPairs check below.
      options.pairs = std::atoi(value.c_str());
      if (options.pairs < kMinPairs || options.pairs > 100) Usage(argv[0], usage, "--pairs " + value);
    } else if (std::find(own.begin(), own.end(), name) != own.end()) {
      options.values[name] = value;
    } else {
      Usage(argv[0], usage, "unknown option " + argument);
    }
  }
  return options;
}

std::string ShowSize(std::uint64_t bytes) {
  char text[32];
  // The largest unit is tested first. Rounding comes after the choice of unit, so 1048575 bytes
  // shows as "1024 KiB".
  if (bytes >= (1ull << 30)) {
    std::snprintf(text, sizeof text, "%.1f GiB", static_cast<double>(bytes) / (1ull << 30));
  } else if (bytes >= (1ull << 20)) {
    std::snprintf(text, sizeof text, "%.0f MiB", static_cast<double>(bytes) / (1ull << 20));
  } else if (bytes >= (1ull << 10)) {
    std::snprintf(text, sizeof text, "%.0f KiB", static_cast<double>(bytes) / (1ull << 10));
  } else {
    std::snprintf(text, sizeof text, "%llu B", static_cast<unsigned long long>(bytes));
  }
  return text;
}

}  // namespace bench
