#include "launcher/settings/install_folder_access.h"

#include <gtest/gtest.h>

#include "testing/refused_writes.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::Refusal;
using testing_support::TempDir;

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// Asking leaves nothing behind: no probe file, and a folder still to be made is not made (the
// folder above it, where the build would make it, is asked instead).
TEST(InstallFolderProbe, AWritableFolderAnswersEmptyAndKeepsNoTrace) {
  TempDir temp;
  testing_support::WriteFile(temp / "games" / "saves.txt", "the player's");
  EXPECT_EQ(ProbeInstallFolder(temp / "games"), "");
  EXPECT_EQ(NamesIn(temp / "games"), std::vector<std::string>{"saves.txt"});
  EXPECT_EQ(ProbeInstallFolder(temp / "games" / "Orvane" / "new"), "");
  EXPECT_EQ(NamesIn(temp / "games"), std::vector<std::string>{"saves.txt"});
}

// The folder it names is the one the player chose, and only access denied inside Documents,
// Pictures or the Desktop (Controlled folder access) gets the sentence on how to allow Orvane.
TEST(InstallFolderProbe, ARefusalGetsTheSentenceAndControlledFolderAccessWhereItApplies) {
  TempDir temp;
  const std::filesystem::path documents = temp / "Users" / "Jo" / "Documents";
  const std::string plain = kCannotWriteFolderText;
  const std::string controlled = plain + kControlledFolderText;
  const struct {
    std::filesystem::path folder;
    SystemRefusal refusal;
    std::string text;
  } cases[] = {
      {documents / "Games" / "Orvane", SystemRefusal::AccessDenied, controlled},
      {documents, SystemRefusal::AccessDenied, controlled},
      {temp / "users" / "JO" / "documents" / "Orvane", SystemRefusal::AccessDenied, controlled},  // typed
      {documents / "Games" / "Orvane", SystemRefusal::WriteProtected, plain},
      {documents / "Games" / "Orvane", SystemRefusal::None, plain},
      {temp / "Users" / "Jo" / "Documents2" / "Orvane", SystemRefusal::AccessDenied, plain},
      {temp / "Program Files" / "Orvane", SystemRefusal::AccessDenied, plain},
  };
  for (const auto& c : cases) {
    testing_support::RefusedWrites refused(Refusal(c.refusal));
    FolderAccess access;
    access.writer_platform = refused.Platforms();
    access.controlled_folders = [&] { return std::vector<std::filesystem::path>{temp / "Pictures", documents}; };
    EXPECT_EQ(ProbeInstallFolder(c.folder, access), c.text) << c.folder;
    EXPECT_EQ(refused.refused(), 1) << c.folder;
  }
}

}  // namespace
}  // namespace launcher
