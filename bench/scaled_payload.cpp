/*
 * Replaces a folder with a copy of the sample payload, then rewrites its settings file with a
 * fixed table count and a changeable title.
 */
#include "bench/scaled_payload.h"

#include "launcher/settings/folders.h"
#include "testing/temp_dir.h"

namespace bench {

ScaledPayload::ScaledPayload(const std::filesystem::path& folder, std::uint32_t sources)
    : folder_(folder), sources_(sources) {
  // A recursive copy throws on files that already exist, so an earlier copy must go first.
  std::filesystem::remove_all(folder_);
  std::filesystem::copy(launcher::ExeFolder().parent_path() / "payload", folder_,
                        std::filesystem::copy_options::recursive);
  SetTitle("Ravenfall II");
}

std::string ScaledPayload::ConfigText(const std::string& title) const {
  // 1003 sources ask for 1000 tables; fewer than 3 would wrap this unsigned subtraction.
  const std::string tables = std::to_string(sources_ - kFixedGeneratedSources);
  return "# The sample game's settings, scaled for benchmarks: default.xex in " + tables +
         " table sources.\n[game]\ntitle = \"" + title + "\"\n\n[codegen]\nxex_tables = \"" + tables + "\"\n";
}

void ScaledPayload::SetTitle(const std::string& title) const {
  testing_support::WriteFile(folder_ / "project" / "rf2" / "rf2.toml", ConfigText(title));
}

}  // namespace bench
