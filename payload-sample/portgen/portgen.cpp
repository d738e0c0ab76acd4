/*
 * Turns two game files and two TOML files into C++ sources and a CMake list in OUT/default.
 * RunPortgen parses the arguments and hands them to Run, which opens and checks its inputs first,
 * then writes the tables, the settings and the game code, and finally the list. Helpers report
 * trouble by throwing Failure, which RunPortgen turns into a message and exit code 1. Both game
 * files are read front to back through streams opened once, so the order of the reads decides
 * which bytes land in which table.
 */
#include "portgen.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "code_tables.h"
#include "toml_strings.h"
#include "utf8_path.h"

namespace portgen {
namespace {

namespace fs = std::filesystem;

// All three are required. Relative paths are resolved against the current directory.
struct Options {
  fs::path manifest;
  fs::path config;
  fs::path out;
};

// A failure that ends the run; its text is printed after "portgen: ".
struct Failure {
  // A clause without prefix or line end; RunPortgen adds both.
  std::string message;
};

// Takes the arguments as name and value pairs in any order; a repeated option keeps its last
// value. On false, options may be partly filled.
bool ParseArguments(const std::vector<std::string>& arguments, Options& options) {
  bool manifest = false, config = false, out = false;
  // Comparing i + 1 keeps the value index in range and copes with an empty list, where size() - 1
  // would wrap around.
  for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
    const std::string& name = arguments[i];
    const fs::path value = PathFromUtf8(arguments[i + 1]);
    if (name == "--manifest") {
      options.manifest = value;
      manifest = true;
    } else if (name == "--config") {
      options.config = value;
      config = true;
    } else if (name == "--out") {
      options.out = value;
      out = true;
    } else {
      return false;
    }
  }
  // An odd count means a last name without a value, which the loop never looked at.
  return arguments.size() % 2 == 0 && manifest && config && out;
}

std::string Quoted(const fs::path& path) { return "\"" + PathToUtf8(path) + "\""; }

// Called once an open has failed, to put the cause in words. The error_code overloads keep these
// checks from throwing a filesystem_error, which RunPortgen does not catch.
std::string WhyUnreadable(const fs::path& path) {
  std::error_code error;
  if (!fs::exists(path, error)) return "it does not exist";
  if (fs::is_directory(path, error)) return "it is a folder";
  return "it cannot be read";
}

std::ifstream OpenInput(const std::string& what, const fs::path& path) {
  // Binary mode, since text mode on Windows would translate line ends and the bytes read would no
  // longer match the file's size.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{"cannot read " + what + " " + Quoted(path) + ": " + WhyUnreadable(path)};
  return in;
}

std::string ReadText(const std::string& what, const fs::path& path) {
  std::ifstream in = OpenInput(what, path);
  // istreambuf_iterator copies raw characters; istream_iterator would skip white space.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TomlStrings ReadToml(const std::string& what, const fs::path& path) {
  TomlStrings values;
  std::string error;
  if (!ParseTomlStrings(ReadText(what, path), values, error)) throw Failure{Quoted(path) + ", " + error};
  return values;
}

// key must have the form table.name, because the message is built by cutting it at the dot:
// "game.patch" gives "has no patch in its [game] table". An empty value counts as missing.
std::string Required(const TomlStrings& values, const std::string& key, const fs::path& path) {
  const auto found = values.find(key);
  if (found == values.end() || found->second.empty()) {
    const std::size_t dot = key.find('.');
    throw Failure{Quoted(path) + " has no " + key.substr(dot + 1) + " in its [" + key.substr(0, dot) + "] table"};
  }
  return found->second;
}

void WriteText(const fs::path& file, const std::string& text) {
  // Truncates and rewrites even when the text is the same as before, so each run gives the file a
  // new time.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so a full disk shows up in the check below. A failed open ends
  // there too, as the stream stays in its failed state.
  out.close();
  if (!out) throw Failure{"cannot write " + Quoted(file)};
}

// Reads the next stretch of up to `size` bytes; empty at the end of the file.
std::string ReadStretch(std::ifstream& in, std::size_t size, const fs::path& path) {
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  // A short read at the end of the file sets eofbit and failbit, which is normal here; badbit
  // alone stands for a real read error.
  if (in.bad()) throw Failure{"reading " + Quoted(path) + " failed"};
  return bytes;
}

// [codegen] xex_tables of rf2.toml: default.xex in that many table sources instead of one per
// 64 KiB, so that a small game file can stand for a project with as many generated sources as a
// real one (the benchmarks use it). 0 when the setting is absent.
constexpr std::size_t kMaxXexTables = 100000;

std::size_t XexTableCount(const TomlStrings& config, const fs::path& path) {
  const auto found = config.find("codegen.xex_tables");
  if (found == config.end()) return 0;
  const std::string& text = found->second;
  std::size_t count = 0;
  // Six digits are enough for kMaxXexTables and keep count far from overflowing. Leading zeros are
  // accepted: "007" gives 7.
  bool valid = !text.empty() && text.size() <= 6;
  for (const char c : text) {
    valid = valid && c >= '0' && c <= '9';
    if (valid) count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  // A written "0" is refused, which leaves a result of 0 to mean that the setting is absent.
  if (!valid || count == 0 || count > kMaxXexTables) {
    throw Failure{Quoted(path) +
                  " has an xex_tables value in its [codegen] table that is not a whole number from 1 to " +
                  std::to_string(kMaxXexTables)};
  }
  return count;
}

// The lengths of the stretches of default.xex that get a table source each: 64 KiB (the last
// one shorter), or `tables` stretches whose lengths differ by at most one byte.
std::vector<std::uint64_t> StretchLengths(std::uint64_t size, std::size_t tables) {
  std::vector<std::uint64_t> lengths;
  if (tables == 0) {
    for (std::uint64_t at = 0; at < size; at += kXexChunkSize) {
      lengths.push_back(std::min<std::uint64_t>(kXexChunkSize, size - at));
    }
    return lengths;
  }
  // Each length is the distance between two rounded-down cuts, so the lengths always add up to
  // size. For 10 bytes in 3 tables the cuts are 0, 3, 6 and 10, giving 3, 3 and 4. With more
  // tables than bytes some lengths would be 0; Run rules that out.
  for (std::size_t i = 0; i < tables; ++i) lengths.push_back(size * (i + 1) / tables - size * i / tables);
  return lengths;
}

// One table source per stretch of the executable; returns how many were written.
std::size_t WriteXexTables(std::ifstream& in, const fs::path& path, const std::vector<std::uint64_t>& lengths,
                           const fs::path& folder) {
  // Position of the stretch in the whole executable, stored in its table; the blocks are counted
  // anew in each stretch.
  std::uint64_t offset = 0;
  for (std::size_t index = 0; index < lengths.size(); ++index) {
    const std::string stretch = ReadStretch(in, static_cast<std::size_t>(lengths[index]), path);
    // ReadStretch returns fewer bytes at the end of the file without complaint, so a file that
    // became shorter after it was measured is caught here.
    if (stretch.size() != lengths[index]) throw Failure{"reading " + Quoted(path) + " failed"};
    TableData table;
    table.offset = offset;
    table.block_size = kXexBlockSize;
    AddBlocks(table, stretch);
    WriteText(folder / XexChunkFileName(index), RenderTableSource(XexChunkSymbol(index), "default.xex", table));
    offset += stretch.size();
  }
  return lengths.size();
}

// Puts the whole patch in one table. Reading exactly one block at a time keeps every block but the
// last full: 70,000 bytes give 65,536 and 4,464. An empty patch gives a table without blocks, not
// a failure.
TableData PatchTable(std::ifstream& in, const fs::path& path) {
  TableData table;
  table.block_size = kPatchBlockSize;
  for (std::string block = ReadStretch(in, kPatchBlockSize, path); !block.empty();
       block = ReadStretch(in, kPatchBlockSize, path)) {
    AddBlocks(table, block);
  }
  return table;
}

// Chunk tables left from an earlier, longer default.xex would otherwise linger.
void RemoveStaleTables(const fs::path& folder, const std::set<std::string>& written) {
  // Clean-up is best effort: a folder that cannot be opened or a file that cannot be removed does
  // not fail the run, and a leftover table is not in the new list.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = PathToUtf8(entry.path().filename());
    // The prefix test spares everything in the folder that is not a chunk table.
    if (name.rfind("xex_chunk_", 0) == 0 && !written.count(name)) fs::remove(entry.path(), error);
  }
}

void Run(const Options& options, std::ostream& out) {
  const fs::path folder = options.out / "default";
  // The list is the mark of a run that produced code; until this run has, there is none.
  std::error_code ignored;
  fs::remove(folder / kSourcesFileName, ignored);

  const TomlStrings manifest = ReadToml("the manifest", options.manifest);
  // Empty for a bare file name, which leaves the game paths relative to the current directory. An
  // absolute path in the manifest replaces the base.
  const fs::path base = options.manifest.parent_path();
  const fs::path xex_path =
      (base / PathFromUtf8(Required(manifest, "game.executable", options.manifest))).lexically_normal();
  const fs::path xexp_path =
      (base / PathFromUtf8(Required(manifest, "game.patch", options.manifest))).lexically_normal();
  const TomlStrings config = ReadToml("the configuration", options.config);
  const std::string title = Required(config, "game.title", options.config);
  const std::size_t xex_tables = XexTableCount(config, options.config);
  // Both game files are opened, and their tables planned, before anything is written, so a
  // missing or unusable one changes nothing.
  std::ifstream xex = OpenInput("the game executable", xex_path);
  std::ifstream xexp = OpenInput("the title update patch", xexp_path);
  std::error_code size_error;
  const std::uint64_t xex_size = fs::file_size(xex_path, size_error);
  if (size_error) throw Failure{"cannot read the game executable " + Quoted(xex_path) + ": " + size_error.message()};
  if (xex_size == 0) throw Failure{"the game executable " + Quoted(xex_path) + " is empty"};
  // Guarantees each planned stretch at least one byte. Without the setting xex_tables is 0 and
  // this cannot hold.
  if (xex_size < xex_tables) {
    throw Failure{"the game executable " + Quoted(xex_path) + " has " + std::to_string(xex_size) +
                  " bytes, too few for the " + std::to_string(xex_tables) + " tables of [codegen] xex_tables"};
  }

  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw Failure{"cannot create " + Quoted(folder) + ": " + error.message()};

  out << "portgen: recompiling " << PathToUtf8(xex_path) << std::endl;
  const std::size_t chunks = WriteXexTables(xex, xex_path, StretchLengths(xex_size, xex_tables), folder);
  out << "portgen: default.xex: " << chunks << " code tables" << std::endl;

  const TableData patch = PatchTable(xexp, xexp_path);
  WriteText(folder / kPatchFileName, RenderTableSource("kPatchTable", "default.xexp", patch));
  out << "portgen: default.xexp: " << patch.length << " bytes in " << patch.checksums.size() << " blocks" << std::endl;

  WriteText(folder / kSettingsFileName, RenderSettingsSource(title));
  // Depends on the number of chunks, so an executable that gains or loses a chunk changes this
  // file as well.
  WriteText(folder / kGameCodeFileName, RenderGameCodeSource(chunks));

  std::vector<std::string> files = {kGameCodeFileName, kSettingsFileName};
  // Holds chunk names only, as RemoveStaleTables looks at no others.
  std::set<std::string> tables;
  for (std::size_t i = 0; i < chunks; ++i) {
    files.push_back(XexChunkFileName(i));
    tables.insert(files.back());
  }
  files.push_back(kPatchFileName);
  RemoveStaleTables(folder, tables);
  // Must stay the last write: a failure in any step above then leaves the folder without a list.
  WriteText(folder / kSourcesFileName, RenderSourcesList(files));
  // The extra one is sources.cmake, which does not list itself: 4 chunks make 7 sources and 8
  // files.
  out << "portgen: wrote " << files.size() + 1 << " files to " << PathToUtf8(folder) << std::endl;
}

}  // namespace

int RunPortgen(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  Options options;
  if (!ParseArguments(arguments, options)) {
    err << "usage: portgen.exe --manifest rf2_manifest.toml --config rf2.toml --out GENERATED_FOLDER" << std::endl;
    // Returned before any file is touched, so an earlier run's output stays as it was.
    return 2;
  }
  try {
    Run(options, out);
  } catch (const Failure& failure) {
    err << "portgen: " << failure.message << std::endl;
    return 1;
  }
  return 0;
}

}  // namespace portgen
