/*
 * Reduces the home folder to one spelling for exact matching and folds only ASCII letters.
 */
#include "launcher/report/profile_folder.h"

namespace launcher {

ProfileFolderRule ProfileRuleFor(const std::filesystem::path& profile) {
  const std::filesystem::path folder = profile.lexically_normal();
  if (folder.relative_path().empty()) return {};
  // Normalizing keeps a final slash: "/home/al/" is still "/home/al/" here.
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return {{text}, false};
}

char32_t UpperCaseForNames(char32_t letter) { return letter >= U'a' && letter <= U'z' ? letter - U'a' + U'A' : letter; }

}  // namespace launcher
