/*
 * Puts what a whole build reads below one folder, serves the tool archives from there and composes
 * the command lines that use them. The argument lists name files the constructor wrote, and the
 * tool table among them points at this object's server, so the object and the folder must outlast
 * the build.
 */
#include "testing/whole_build.h"

#include "launcher/platform/utf8.h"
#include "testing/fixture_game.h"
#include "testing/temp_dir.h"

namespace testing_support {

WholeBuildInputs::WholeBuildInputs(const std::filesystem::path& folder)
    : folder_(folder), archives_(WriteToolArchives(folder / "served")) {
  for (const ToolArchive& archive : archives_) server_.Serve("/tools/" + archive.file_name, archive.path);
  WriteToolTable(folder / "tools.txt", archives_, server_.Url("/tools"));
  WriteFixtureDiscImage(folder / "game.iso");
  WriteFile(folder / "TU_2", FixtureTitleUpdate());
  WriteFile(folder / "dlc" / "mission.bin", FixtureDlc(0));
  WriteFile(folder / "dlc" / "alloy", FixtureDlc(3));
}

std::vector<std::string> WholeBuildInputs::Common(const std::filesystem::path& install) const {
  return {"build", "--tools", launcher::PathToUtf8(folder_ / "tools.txt"), "--install", launcher::PathToUtf8(install)};
}

std::vector<std::string> WholeBuildInputs::FirstBuild(const std::filesystem::path& install) const {
  std::vector<std::string> arguments = Common(install);
  for (const char* item : {"--game", "game.iso", "--title-update", "TU_2", "--dlc", "dlc"}) {
    // A word that starts with a dash is an option and stays as it is; the rest become paths below
    // the folder.
    arguments.push_back(item[0] == '-' ? std::string(item) : launcher::PathToUtf8(folder_ / item));
  }
  return arguments;
}

std::vector<std::string> WholeBuildInputs::Rebuild(const std::filesystem::path& install) const {
  std::vector<std::string> arguments = Common(install);
  arguments.push_back("--rebuild");
  return arguments;
}

}  // namespace testing_support
