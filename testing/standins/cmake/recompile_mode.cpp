/*
 * Plays the recompiler: it finds the project through the build folder's cache, collects the game
 * files named in the manifest, and turns each input into a small source that holds its SHA-256.
 * Everything is read and hashed before the first write, so an unreadable input leaves earlier
 * output as it was. As the sources depend only on file names and digests, unchanged inputs give
 * identical text.
 */
#include <filesystem>
#include <optional>

#include "launcher/platform/utf8.h"
#include "launcher/tools/sha256.h"
#include "testing/standins/cmake/build_files.h"
#include "testing/standins/cmake/cmake_modes.h"
#include "testing/standins/common/text_file.h"

namespace standin {
namespace {

// The texts between pairs of double quotes that name a game file.
std::vector<std::string> GameFilesNamed(const std::string& manifest) {
  std::vector<std::string> names;
  for (std::size_t open = manifest.find('"'); open != std::string::npos;) {
    // Quotes are taken strictly in pairs, and the search goes on after the closing one, so text
    // between two strings is never mistaken for a name. An opening quote without a partner ends
    // the search.
    const std::size_t close = manifest.find('"', open + 1);
    if (close == std::string::npos) break;
    const std::string text = manifest.substr(open + 1, close - open - 1);
    // Both endings are needed, since "default.xexp" does not end with ".xex". The match is
    // case-sensitive.
    if (text.ends_with(".xex") || text.ends_with(".xexp")) names.push_back(text);
    open = manifest.find('"', close + 1);
  }
  return names;
}

struct Input {
  std::filesystem::path file;
  std::string sha256;
};

// "default.xex" -> "default_xex.cpp".
std::string GeneratedName(const std::filesystem::path& input) {
  // The folder is dropped, so inputs need distinct file names to get sources of their own.
  std::string name = launcher::PathToUtf8(input.filename());
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return name + ".cpp";
}

bool WriteGenerated(const std::filesystem::path& folder, const std::vector<Input>& inputs) {
  std::string list = "# Written by the stand-in recompiler of Orvane's tests.\nset(RF2_GENERATED_SOURCES\n";
  for (const Input& input : inputs) {
    const std::string name = GeneratedName(input.file);
    const std::string source = "// Generated from " + launcher::PathToUtf8(input.file.filename()) +
                               "; it changes when that file does.\nextern const char kInputSha256[] = \"" +
                               input.sha256 + "\";\n";
    if (!WriteText(folder / name, source)) return false;
    list += "  \"${CMAKE_CURRENT_LIST_DIR}/" + name + "\"\n";
  }
  // Written last, so the list appears only once every source it names has been written.
  return WriteText(folder / "sources.cmake", list + ")\n");
}

}  // namespace

int Recompile(const std::filesystem::path& out) {
  const std::filesystem::path project = ProjectOf(out);
  if (project.empty()) return Fail("Error: " + launcher::PathToUtf8(out) + " holds no configured build");
  const std::optional<std::string> manifest = ReadText(project / "rf2_manifest.toml");
  if (!manifest) return Fail("portgen: cannot read " + launcher::PathToUtf8(project / "rf2_manifest.toml"));
  std::vector<std::filesystem::path> files;
  for (const std::string& name : GameFilesNamed(*manifest)) {
    // Resolves "../" by text alone: install/build/project/rf2 with "../../../game/default.xex"
    // becomes install/game/default.xex.
    files.push_back((project / launcher::PathFromUtf8(name).value_or(std::filesystem::path())).lexically_normal());
  }
  // Has to come before rf2.toml is added, or a manifest without game files would pass.
  if (files.empty()) return Fail("portgen: the manifest names no game files");
  std::error_code error;
  if (std::filesystem::exists(project / "rf2.toml", error)) files.push_back(project / "rf2.toml");
  Say("[1/1] Generating the game code (stand-in portgen)");
  std::vector<Input> inputs;
  for (const std::filesystem::path& file : files) {
    const std::string digest = launcher::Sha256File(file, {});
    // An empty digest stands for a file that could not be read.
    if (digest.empty()) return Fail("portgen: cannot read " + launcher::PathToUtf8(file));
    inputs.push_back({file, digest});
  }
  const std::filesystem::path generated = project / "generated" / "default";
  if (!WriteGenerated(generated, inputs)) return Fail("portgen: cannot write into " + launcher::PathToUtf8(generated));
  // The extra one is sources.cmake: two game files and rf2.toml make 4.
  Say("portgen: wrote " + std::to_string(inputs.size() + 1) + " files into " + launcher::PathToUtf8(generated));
  return 0;
}

}  // namespace standin
