// Win32 refuses a path of 248 characters or more unless it is handed over in its extended-length
// form, and Wine does not, so no test under Wine notices a file call that skips that form. This
// reads every Windows source file of the product instead: only launcher/platform/
// file_calls_win32.cpp may call Win32's file functions by path; everything else goes through its
// wrappers, which apply the rule. The same wrappers wait out a file another program holds for a
// moment, which std::filesystem's removals and renames would not: the product's portable and
// Windows code removes and renames through the platform's own functions (remove_path.h,
// move_file.h). It reads the source tree, which only the native build has at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = ORVANE_SOURCE_DIR;
const char kWrapperFile[] = "launcher/platform/file_calls_win32.cpp";

using testing_support::ReadFile;
using testing_support::WriteFile;

// Win32's and the C runtime's functions that take a file's path. The Win32 ones also under their
// W and A names.
const std::regex kFileCall(
    R"(\b((?:CreateFile2|CreateFile|CreateDirectoryEx|CreateDirectory|RemoveDirectory|DeleteFile|)"
    R"(MoveFileWithProgress|MoveFileEx|MoveFile|CopyFile2|CopyFileEx|CopyFile|ReplaceFile|)"
    R"(GetFileAttributesEx|GetFileAttributes|SetFileAttributes|FindFirstFileEx|FindFirstFile|)"
    R"(GetDiskFreeSpaceEx|GetDiskFreeSpace|CreateHardLink|CreateSymbolicLink|GetCompressedFileSize)[WA]?|)"
    R"(_wfopen_s|_wfopen|_wfsopen|_wsopen_s|_wsopen|_wopen|_wstat64|_wstat|_wremove|_wrename|_wmkdir|_wrmdir|)"
    R"(_wunlink)\s*\()");

// The text with its comments and its string and character literals blanked out, line ends kept,
// so that a call is found only where it is code and at its own line.
std::string CodeOnly(const std::string& text) {
  std::string code = text;
  enum { kCode, kLineComment, kBlockComment, kString, kChar } state = kCode;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const auto blank = [&] {
      if (code[i] != '\n') code[i] = ' ';
    };
    switch (state) {
      case kCode:
        if (c == '/' && next == '/')
          state = kLineComment, blank();
        else if (c == '/' && next == '*')
          state = kBlockComment, blank();
        else if (c == '"')
          state = kString, blank();
        else if (c == '\'')
          state = kChar, blank();
        break;
      case kLineComment:
        if (c == '\n') state = kCode;
        blank();
        break;
      case kBlockComment:
        if (c == '*' && next == '/') state = kCode, blank(), ++i;
        blank();
        break;
      case kString:
      case kChar:
        if (c == '\\')
          blank(), ++i;
        else if (c == (state == kString ? '"' : '\''))
          state = kCode;
        blank();
        break;
    }
  }
  return code;
}

struct DirectCall {
  std::string file;  // relative to the source folder, with forward slashes
  int line = 0;
  std::string function;
};

bool IsProductFile(const std::string& name) {
  static const std::regex source(R"(\.(cpp|h)$)");
  static const std::regex not_product(R"(_(test|fuzz|bench)\.cpp$)");
  return std::regex_search(name, source) && !std::regex_search(name, not_product);
}

bool IsProductWindowsFile(const std::string& name) {
  static const std::regex windows(R"(_win32\.(cpp|h)$)");
  return IsProductFile(name) && std::regex_search(name, windows) && name != kWrapperFile;
}

// Everything but the POSIX layer, whose removals and renames never meet a held file.
bool IsProductFileOutsidePosix(const std::string& name) {
  static const std::regex posix(R"(_posix\.(cpp|h)$)");
  return IsProductFile(name) && !std::regex_search(name, posix);
}

// std::filesystem's own removals and renames, by their full name or the usual alias.
const std::regex kFilesystemChange(R"(\b((?:std::filesystem|fs)::(?:remove_all|remove|rename))\s*\()");

// The calls matching `call` in the files of launcher/ and cli/ that `checked` takes, in file and
// line order.
std::vector<DirectCall> CallsIn(const fs::path& root, const std::regex& call, bool (*checked)(const std::string&)) {
  std::vector<DirectCall> found;
  for (const auto& top : {fs::path("launcher"), fs::path("cli")}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string relative = fs::relative(entry.path(), root).generic_string();
      if (!entry.is_regular_file() || !checked(relative)) continue;
      const std::string code = CodeOnly(ReadFile(entry.path()));
      for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
        const auto line = std::count(code.begin(), code.begin() + it->position(1), '\n') + 1;
        found.push_back({relative, static_cast<int>(line), (*it)[1]});
      }
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const DirectCall& a, const DirectCall& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  return found;
}

std::vector<DirectCall> DirectFileCalls(const fs::path& root) { return CallsIn(root, kFileCall, IsProductWindowsFile); }

std::vector<std::string> Described(const std::vector<DirectCall>& calls) {
  std::vector<std::string> described;
  for (const DirectCall& call : calls)
    described.push_back(call.file + ":" + std::to_string(call.line) + " " + call.function);
  return described;
}

TEST(Win32FileCalls, EveryFileCallOfTheProductGoesThroughTheLongPathWrappers) {
  ASSERT_TRUE(fs::exists(kSourceDir / kWrapperFile));
  for (const DirectCall& call : DirectFileCalls(kSourceDir)) {
    ADD_FAILURE() << call.file << ":" << call.line << " calls " << call.function
                  << " directly; call it through launcher/platform/file_calls_win32.h, which hands Win32 the "
                     "path's long form";
  }
}

// The check itself, on a made-up tree: it must find the direct calls in code, and only those.
TEST(Win32FileCalls, TheCheckFindsDirectCallsInCodeOnly) {
  testing_support::TempDir tree;
  WriteFile(tree / "launcher/tools/a_win32.cpp",
            "DeleteFileW(path.c_str());  // not MoveFileExW(a, b)\n"
            "const HANDLE file = ::CreateFileW(\n"
            "    path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);\n"
            "/* GetFileAttributesW(path.c_str())\n   nor this */ MoveFileEx (from.c_str(), to.c_str(), 0);\n");
  WriteFile(tree / "launcher/tools/b_win32.cpp",
            "DeleteFileAt(path);\nMoveFileAt(from, to, 0);\nconst char* text = \"CreateFileW(\\\" x\";\n"
            "const char quote = '\"'; MyCreateFileW(x);\n");
  WriteFile(tree / "launcher/tools/c_win32_test.cpp", "CreateFileW(path.c_str(), 0, 0, nullptr, 0, 0, nullptr);\n");
  WriteFile(tree / "launcher/platform/file_calls_win32.cpp", "DeleteFileW(Win32Path(path).c_str());\n");
  WriteFile(tree / "launcher/platform/file_calls_win32.h", "\n\nbool X() { return _wfopen(p.c_str(), L\"r\"); }\n");
  WriteFile(tree / "cli/d_win32.cpp", "FILE* f =\n  _wfopen(name.c_str(), L\"wb\");\n");
  WriteFile(tree / "testing/e_win32.cpp", "DeleteFileW(path.c_str());\n");

  EXPECT_EQ(Described(DirectFileCalls(tree.path())), (std::vector<std::string>{
                                                         "cli/d_win32.cpp:2 _wfopen",
                                                         "launcher/platform/file_calls_win32.h:3 _wfopen",
                                                         "launcher/tools/a_win32.cpp:1 DeleteFileW",
                                                         "launcher/tools/a_win32.cpp:2 CreateFileW",
                                                         "launcher/tools/a_win32.cpp:5 MoveFileEx",
                                                     }));
}

TEST(Win32FileCalls, NoRemovalOrRenameOfTheProductOutsideThePosixLayerGoesThroughStdFilesystem) {
  for (const DirectCall& call : CallsIn(kSourceDir, kFilesystemChange, IsProductFileOutsidePosix)) {
    ADD_FAILURE() << call.file << ":" << call.line << " calls " << call.function
                  << "; call RemovePath or RemoveTree (launcher/platform/remove_path.h) or MoveReplacing "
                     "(launcher/platform/move_file.h), which wait out a file another program holds on Windows";
  }
}

TEST(Win32FileCalls, TheCheckOfStdFilesystemFindsItsRemovalsAndRenamesOutsideThePosixLayer) {
  testing_support::TempDir tree;
  WriteFile(tree / "launcher/steps/a.cpp",
            "std::filesystem::remove_all(folder, ignored);\n"
            "// std::filesystem::remove(file, ignored);\n"
            "if (fs::rename (from, to, error)) {}  std::filesystem::remove(file);\n");
  WriteFile(tree / "launcher/steps/b.cpp", "RemoveTree(folder, error);\nmy_fs::remove(x);\nfs::removed(x);\n");
  WriteFile(tree / "launcher/platform/c_posix.cpp", "std::filesystem::remove_all(folder, error);\n");
  WriteFile(tree / "launcher/steps/d_test.cpp", "std::filesystem::remove_all(folder);\n");
  WriteFile(tree / "cli/e_win32.cpp", "\nstd::filesystem::rename(from, to);\n");
  EXPECT_EQ(Described(CallsIn(tree.path(), kFilesystemChange, IsProductFileOutsidePosix)),
            (std::vector<std::string>{
                "cli/e_win32.cpp:2 std::filesystem::rename",
                "launcher/steps/a.cpp:1 std::filesystem::remove_all",
                "launcher/steps/a.cpp:3 fs::rename",
                "launcher/steps/a.cpp:3 std::filesystem::remove",
            }));
}

}  // namespace
}  // namespace launcher
