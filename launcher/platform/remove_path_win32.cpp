// Windows: every removal goes through file_calls_win32.h, which gives it the long path form and
// waits out a held file. The folders are walked here rather than by std::filesystem, which
// handles neither extended-length paths nor junctions (it would go into one and empty the folder
// it leads to).
#include <string>
#include <vector>

#include "launcher/platform/file_calls_win32.h"
#include "launcher/platform/link_tag_win32.h"
#include "launcher/platform/remove_path.h"

namespace launcher {
namespace {

std::error_code LastError() { return std::error_code(static_cast<int>(GetLastError()), std::system_category()); }

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

bool IsFolder(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// The entry itself: a folder (or a link to one) must be empty by now.
void RemoveOne(const std::filesystem::path& path, DWORD attributes, std::error_code& error) {
  if (!(IsFolder(attributes) ? RemoveFolderAt(path) : DeleteFileAt(path))) error = LastError();
}

struct Child {
  std::filesystem::path path;
  DWORD attributes;
};

// Listed whole before anything goes, so that the listing does not change under its own feet.
std::vector<Child> ChildrenOf(const std::filesystem::path& folder, std::error_code& error) {
  std::vector<Child> children;
  WIN32_FIND_DATAW data{};
  const UniqueFindHandle find = FindEntryAt(folder / L"*", data);
  if (!find) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) error = LastError();
    return children;
  }
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") children.push_back({folder / name, data.dwFileAttributes});
  } while (FindNextFileW(find.Get(), &data));
  if (GetLastError() != ERROR_NO_MORE_FILES) error = LastError();
  return children;
}

void RemoveWithContent(const std::filesystem::path& path, DWORD attributes, std::error_code& error) {
  if (IsFolder(attributes) && !IsLinkAt(path, attributes)) {
    for (const Child& child : ChildrenOf(path, error)) {
      if (error) return;
      RemoveWithContent(child.path, child.attributes, error);
    }
    if (error) return;
  }
  RemoveOne(path, attributes, error);
}

// The attributes of what is at `path`; INVALID_FILE_ATTRIBUTES when there is nothing to remove,
// with `error` set when that is not because nothing is there.
DWORD AttributesToRemove(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  const DWORD attributes = FileAttributesAt(path);
  if (attributes == INVALID_FILE_ATTRIBUTES && !IsMissing(GetLastError())) error = LastError();
  return attributes;
}

}  // namespace

void RemovePath(const std::filesystem::path& path, std::error_code& error) {
  const DWORD attributes = AttributesToRemove(path, error);
  if (attributes != INVALID_FILE_ATTRIBUTES) RemoveOne(path, attributes, error);
}

void RemoveTree(const std::filesystem::path& path, std::error_code& error) {
  const DWORD attributes = AttributesToRemove(path, error);
  if (attributes != INVALID_FILE_ATTRIBUTES) RemoveWithContent(path, attributes, error);
}

}  // namespace launcher
