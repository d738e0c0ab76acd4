#include "testing/tool_archives.h"

#include <algorithm>
#include <stdexcept>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/tools/sha256.h"
#include "testing/compressed_files.h"
#include "testing/program_run.h"
#include "testing/stored_zip_writer.h"
#include "testing/tar_writer.h"
#include "testing/temp_dir.h"
#include "testing/tool_archive_programs.h"

namespace testing_support {
namespace {

// The fixed part of a ToolArchive; WriteToolArchives adds the digest and the path once the archive
// exists.
struct RowFacts {
  const char* label;
  const char* file_name;
  const char* folder;
  const char* top;  // the archive's own top folder; empty for the flat ones
};

// Indexed by ToolRow, so the order here must match that enum. LLVM's file name spells '+' as %2B
// because ToolTableText puts it into the address unchanged, while its folder names carry the plain
// '+'.
constexpr RowFacts kRows[kToolRowCount] = {
    {"LLVM 19.1.5 (compiler)", "clang%2Bllvm-19.1.5-x86_64-pc-windows-msvc.tar.xz",
     "clang+llvm-19.1.5-x86_64-pc-windows-msvc", "clang+llvm-19.1.5-x86_64-pc-windows-msvc"},
    {"xz 5.8.4 (unpacks LLVM on older Windows)", "xz-5.8.4-windows.zip", "xz", ""},
    {"CMake 4.4.5", "cmake-4.4.5-windows-x86_64.zip", "cmake-4.4.5-windows-x86_64", "cmake-4.4.5-windows-x86_64"},
    {"Ninja 1.13.2", "ninja-win.zip", "ninja", ""},
    {"xwin 0.10.0 (fetches Microsoft's C++ build libraries)", "xwin-0.10.0-x86_64-pc-windows-msvc.tar.gz",
     "xwin-0.10.0-x86_64-pc-windows-msvc", "xwin-0.10.0-x86_64-pc-windows-msvc"},
};

std::filesystem::path Utf8Path(const std::string& text) {
  const std::optional<std::filesystem::path> path = launcher::PathFromUtf8(text);
  if (!path) throw std::runtime_error("not UTF-8: " + text);
  return *path;
}

// Lays the programs out under root at their archive paths. An empty copy_of marks a script, whose
// text is written out; otherwise the named file is copied.
void Stage(const std::filesystem::path& root, const std::vector<ToolProgram>& programs) {
  for (const ToolProgram& program : programs) {
    const std::filesystem::path file = root / Utf8Path(program.path);
    std::filesystem::create_directories(file.parent_path());
    if (program.copy_of.empty()) {
      WriteFile(file, program.script);
    } else {
      std::filesystem::copy_file(program.copy_of, file, std::filesystem::copy_options::overwrite_existing);
    }
    // This replaces the mode with 0755 (owner 7, group and others 5). A script has just been
    // written as an ordinary file, and an archiver that records modes from disk would otherwise
    // pack it without its execute bits.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
  }
}

// Every staged entry, as archive names ('/' between components) in name order, which puts each
// folder before what it holds.
std::vector<std::pair<std::string, std::filesystem::path>> StagedEntries(const std::filesystem::path& root) {
  std::vector<std::pair<std::string, std::filesystem::path>> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string name = launcher::PathToUtf8(entry.path().lexically_relative(root));
    // Relative paths have backslashes on Windows, but archive names need '/'.
    std::replace(name.begin(), name.end(), '\\', '/');
    entries.emplace_back(name, entry.path());
  }
  // Pairs compare by name first, and a prefix sorts before longer names: "top", "top/bin",
  // "top/bin/clang". It also makes the order independent of how the file system lists entries.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Plain archives: every staged file is a program, so every one is marked executable.
template <typename Writer>
void PackPlain(const std::filesystem::path& root, const std::filesystem::path& archive) {
  Writer writer(archive);
  for (const auto& [name, path] : StagedEntries(root)) {
    if (std::filesystem::is_directory(path)) {
      writer.AddFolder(name);
    } else {
      writer.AddFileFrom(name, path, 0755);
    }
  }
  // The archive is complete only after this call, which for a tar adds the end blocks and reports
  // failed writes.
  writer.Finish();
}

}  // namespace

void PackWithLibraries(const std::filesystem::path& root, const std::filesystem::path& archive) {
  const std::string name = archive.filename().string();
  if (name.ends_with(".zip")) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [entry, path] : StagedEntries(root)) {
      // A zip has no separate entry type for folders: the trailing '/' marks one, and its data is
      // empty.
      entries.emplace_back(std::filesystem::is_directory(path) ? entry + "/" : entry,
                           std::filesystem::is_directory(path) ? std::string() : ReadFile(path));
    }
    WriteDeflatedZip(archive, entries);
    return;
  }
  std::filesystem::path tar = archive;
  // Only the last extension goes, so the intermediate tar lies next to the archive under a
  // different name, and is deleted after compression.
  tar.replace_extension();  // "x.tar.xz" to "x.tar"
  PackPlain<TarWriter>(root, tar);
  CompressFile(tar, archive);
  std::filesystem::remove(tar);
}

std::vector<ToolArchive> WriteToolArchives(const std::filesystem::path& folder, ToolArchiveFormat format) {
  std::filesystem::create_directories(folder);
  // Deleted with all staged programs on return or on an exception; the archives lie in `folder`
  // and stay.
  const TempDir stage;
  std::vector<ToolArchive> archives;
  for (std::size_t row = 0; row < kToolRowCount; ++row) {
    const RowFacts& facts = kRows[row];
    // One root per row, since packing takes everything below it.
    const std::filesystem::path root = stage / std::to_string(row);
    std::filesystem::create_directories(root);
    Stage(root, ToolPrograms(static_cast<ToolRow>(row), facts.top));
    const std::filesystem::path archive = folder / facts.file_name;
    if (format == ToolArchiveFormat::kCompressed) {
      PackCompressed(root, archive);
    } else if (std::string_view(facts.file_name).ends_with(".zip")) {
      PackPlain<StoredZipWriter>(root, archive);
    } else {
      PackPlain<TarWriter>(root, archive);
    }
    // An empty digest means the file could not be hashed; it must not reach the table as a
    // checksum.
    const std::string digest = launcher::Sha256File(archive, {});
    if (digest.empty()) throw std::runtime_error("cannot hash " + launcher::PathToUtf8(archive));
    archives.push_back({facts.label, facts.file_name, facts.folder, facts.top, digest, archive});
  }
  return archives;
}

std::string ToolTableText(const std::vector<ToolArchive>& archives, const std::string& base_url) {
  std::string text = "# Stand-in tool table of Orvane's tests: label, address, SHA-256, folder (tab-separated)\n";
  for (const ToolArchive& archive : archives) {
    text += archive.label + "\t" + base_url + "/" + archive.file_name + "\t" + archive.sha256 + "\t" + archive.folder +
            "\n";
  }
  return text;
}

void WriteToolTable(const std::filesystem::path& file, const std::vector<ToolArchive>& archives,
                    const std::string& base_url) {
  WriteFile(file, ToolTableText(archives, base_url));
}

void UnpackToolArchives(const std::vector<ToolArchive>& archives, const std::filesystem::path& tools,
                        const std::filesystem::path& tar) {
  for (const ToolArchive& archive : archives) {
    // A flat archive brings no folder of its own, so Ninja's "ninja" lands in tools/ninja/ninja.
    // The others carry a top folder named like `folder`, so unpacking at the top gives the same
    // layout.
    const std::filesystem::path dest = archive.top_folder.empty() ? tools / Utf8Path(archive.folder) : tools;
    // dest is tools or a folder inside it, so this also creates tools, which is passed to the run
    // below.
    std::filesystem::create_directories(dest);
    const ProgramRun run =
        RunCommandLine(Quoted(tar) + L" -xf " + Quoted(archive.path) + L" -C " + Quoted(dest), tools);
    if (run.exit_code != 0) throw std::runtime_error("unpacking " + archive.file_name + " failed:\n" + run.Text());
  }
}

// Only builds the path; a program that is not there shows up when it is copied or run.
std::filesystem::path StandinProgram(std::string_view name) {
  return launcher::ExeFolder() / "standins" / std::string(name);
}

}  // namespace testing_support
