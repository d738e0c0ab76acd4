#include "launcher/settings/install_folder_access.h"

#include <algorithm>
#include <system_error>

#include "launcher/platform/utf8.h"
#include "launcher/settings/install_folder_names.h"

namespace launcher {
namespace {

// The path's names without empty ones (a trailing separator), letters folded as Windows folds
// ASCII in names; the shell hands out a folder's name in one case, so ASCII is what differs when a
// path was typed.
std::vector<std::string> FoldedNames(const std::filesystem::path& path) {
  std::vector<std::string> names;
  for (const std::filesystem::path& part : path.lexically_normal()) {
    std::string name = PathToUtf8(part);
    if (name.empty()) continue;
    for (char& c : name) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    names.push_back(std::move(name));
  }
  return names;
}

bool IsOrIsInside(const std::filesystem::path& folder, const std::filesystem::path& outer) {
  const std::vector<std::string> inner_names = FoldedNames(folder);
  const std::vector<std::string> outer_names = FoldedNames(outer);
  return !outer_names.empty() && outer_names.size() <= inner_names.size() &&
         std::equal(outer_names.begin(), outer_names.end(), inner_names.begin());
}

// The folder, or while it is missing its nearest ancestor that is there. A status that cannot be
// read for another reason stops the walk, so that the probe meets that error.
std::filesystem::path NearestPresent(std::filesystem::path path) {
  std::error_code error;
  while (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found) {
    std::filesystem::path parent = path.parent_path();
    if (parent.empty() || parent == path) break;
    path = std::move(parent);
  }
  return path;
}

}  // namespace

bool FolderUnwritable(const WriteStatus& failure) { return failure.refusal != SystemRefusal::None; }

std::string CannotWriteText(const std::filesystem::path& folder, const WriteStatus& failure,
                            const std::vector<std::filesystem::path>& controlled) {
  std::string text = kCannotWriteFolderText;
  const bool guarded = std::any_of(controlled.begin(), controlled.end(),
                                   [&](const std::filesystem::path& outer) { return IsOrIsInside(folder, outer); });
  if (failure.refusal == SystemRefusal::AccessDenied && guarded) text += kControlledFolderText;
  return text;
}

// The probe is the writer's temporary file, never committed: DestinationFile removes it when it
// goes, so the folder keeps no trace and a leftover of a killed launcher is replaced next time.
std::string ProbeInstallFolder(const std::filesystem::path& folder, const FolderAccess& access) {
  DestinationWriter writer(NearestPresent(folder), access.writer_platform());
  DestinationFile probe;
  const WriteStatus made = writer.Create(kWriteProbeName, probe);
  return made.ok() ? std::string() : CannotWriteText(folder, made, access.controlled_folders());
}

}  // namespace launcher
