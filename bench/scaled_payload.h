// A copy of the build tree's sample payload whose recompiler writes as many generated sources as a
// real project has (benchmarks only): its rf2.toml asks portgen for default.xex in that many table
// sources ([codegen] xex_tables), so configure, a no-op Ninja run and a one-file change take the
// time they take at that size.
#ifndef ORVANE_BENCH_SCALED_PAYLOAD_H
#define ORVANE_BENCH_SCALED_PAYLOAD_H

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

// Besides the tables, portgen writes game_code.cpp, game_settings.cpp and xexp_patch.cpp.
inline constexpr std::uint32_t kFixedGeneratedSources = 3;

class ScaledPayload {
 public:
  // Copies <build tree>/payload into `folder`. `sources` (C++ files the recompiler generates)
  // must be more than kFixedGeneratedSources and at most the fixture executable's size in bytes.
  ScaledPayload(const std::filesystem::path& folder, std::uint32_t sources);

  const std::filesystem::path& folder() const { return folder_; }
  // rf2.toml with this [game] title, which feeds exactly one generated file.
  std::string ConfigText(const std::string& title) const;
  // Rewrites the payload's rf2.toml with ConfigText(title).
  void SetTitle(const std::string& title) const;

 private:
  std::filesystem::path folder_;
  std::uint32_t sources_;
};

}  // namespace bench

#endif
