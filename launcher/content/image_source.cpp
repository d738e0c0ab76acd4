// Listing, reading and extracting on top of ImageSource::ReadAt.
#include "launcher/content/image_source.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <optional>
#include <set>
#include <system_error>

#include "launcher/content/image_file.h"
#include "launcher/content/xdvdfs.h"
#include "launcher/platform/file_kind.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

// Tables nested this deep are not entered: the console's own limit, and a bound on recursion.
constexpr int kMaxDepth = 33;
constexpr std::size_t kEntryHeaderSize = 14;
constexpr std::uint16_t kPaddingLink = 0xFFFF;
constexpr std::uint8_t kDirectoryAttribute = 0x10;
constexpr std::size_t kTransferBufferSize = 0x800000;

// Names that cannot be one component of a path below the destination folder. A NUL would cut the
// name short when it reaches the OS and make it stand for another file.
bool IsUnsafeName(const std::string& name) {
  return name.empty() || name == "." || name == ".." ||
         name.find_first_of(std::string("/\\:\0", 4)) != std::string::npos;
}

class TableWalker {
 public:
  TableWalker(ImageSource& image, std::vector<ImageEntry>& out) : image_(image), out_(out) {}

  bool Walk(std::uint32_t sector, std::uint32_t size, const std::string& prefix, int depth) {
    if (depth >= kMaxDepth || size == 0) return true;
    // A table already walked (a directory linking back to an ancestor, or two directories sharing
    // one table) is not walked again: on a crafted image the listing would otherwise grow
    // exponentially with the depth.
    if (!walked_.insert(sector).second) return true;
    std::vector<unsigned char> table;
    if (!ReadTable(static_cast<std::uint64_t>(sector) * kXdvdfsSectorSize, size, table)) return false;

    std::vector<bool> visited(size / 4 + 1, false);
    std::vector<std::size_t> stack{0};
    while (!stack.empty()) {
      const std::size_t p = stack.back();
      stack.pop_back();
      if (p + kEntryHeaderSize > size || visited[p / 4]) continue;
      visited[p / 4] = true;
      const unsigned char* entry = table.data() + p;
      const std::uint16_t left = ReadLe16(entry);
      const std::uint16_t right = ReadLe16(entry + 2);
      const std::size_t name_length = entry[0x0D];
      if ((left == kPaddingLink && right == kPaddingLink) || p + kEntryHeaderSize + name_length > size) continue;
      if (left != 0) stack.push_back(static_cast<std::size_t>(left) * 4);
      if (right != 0) stack.push_back(static_cast<std::size_t>(right) * 4);

      const std::string name(reinterpret_cast<const char*>(entry + kEntryHeaderSize), name_length);
      if (IsUnsafeName(name)) continue;
      ImageEntry item;
      item.path = prefix.empty() ? name : prefix + "/" + name;
      item.is_directory = (entry[0x0C] & kDirectoryAttribute) != 0;
      const std::uint32_t start = ReadLe32(entry + 4);
      const std::uint32_t item_size = ReadLe32(entry + 8);
      item.offset = static_cast<std::uint64_t>(start) * kXdvdfsSectorSize;
      item.size = item_size;
      out_.push_back(item);
      if (item.is_directory && !Walk(start, item_size, item.path, depth + 1)) return false;
    }
    return true;
  }

 private:
  // The whole table in one read. Its last byte is read first so that a size field claiming more
  // than the image holds fails without allocating it.
  bool ReadTable(std::uint64_t offset, std::uint32_t size, std::vector<unsigned char>& table) {
    unsigned char last = 0;
    if (!image_.ReadAt(offset + size - 1, &last, 1)) return false;
    try {
      table.assign(size, 0);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return image_.ReadAt(offset, table.data(), size);
  }

  ImageSource& image_;
  std::vector<ImageEntry>& out_;
  std::set<std::uint32_t> walked_;
};

void Report(const ProgressFn& progress, std::uint64_t done, std::uint64_t total) {
  if (progress) progress(done, total);
}

// A file already in place from an earlier run: a plain file of the right size.
bool AlreadyExtracted(const std::filesystem::path& target, std::uint64_t size) {
  if (KindOf(target) != FileKind::RegularFile) return false;
  std::error_code error;
  const std::uintmax_t on_disk = std::filesystem::file_size(target, error);
  return !error && on_disk == size;
}

}  // namespace

ImageSource::~ImageSource() = default;

bool ImageSource::ListFiles(std::vector<ImageEntry>& out, std::string& error) {
  unsigned char descriptor[kXdvdfsDescriptorSize];
  if (!ReadAt(kXdvdfsDescriptorOffset, descriptor, sizeof descriptor) || !HasXdvdfsMagic(descriptor)) {
    error = "Game file system not found.";
    return false;
  }
  out.clear();
  TableWalker walker(*this, out);
  if (!walker.Walk(ReadLe32(descriptor + 0x14), ReadLe32(descriptor + 0x18), "", 0)) {
    error = "Reading the game file system failed (damaged or incomplete files).";
    return false;
  }
  return true;
}

bool ImageSource::ReadFile(const ImageEntry& entry, std::vector<std::uint8_t>& out) {
  // A damaged entry may claim gigabytes: check that its last byte exists before making room.
  unsigned char last = 0;
  if (entry.size > 0 && !ReadAt(entry.offset + entry.size - 1, &last, 1)) return false;
  try {
    out.resize(static_cast<std::size_t>(entry.size));
  } catch (const std::exception&) {
    return false;
  }
  return ReadAt(entry.offset, out.data(), out.size());
}

bool ImageSource::ExtractAll(const std::filesystem::path& dest, const ProgressFn& progress, const CancelFn& cancel,
                             std::string& error) {
  std::vector<ImageEntry> entries;
  if (!ListFiles(entries, error)) return false;
  std::uint64_t total = 0;
  for (const ImageEntry& entry : entries) {
    if (!entry.is_directory) total += entry.size;
  }
  std::uint64_t done = 0;
  std::error_code ignored;
  std::filesystem::create_directories(dest, ignored);
  std::vector<char> buffer(kTransferBufferSize);

  for (const ImageEntry& entry : entries) {
    const std::optional<std::filesystem::path> relative = PathFromUtf8(entry.path);
    const std::filesystem::path target = relative ? dest / *relative : std::filesystem::path();
    const std::string shown = relative ? PathToUtf8(target) : PathToUtf8(dest) + "/" + entry.path;
    if (relative && entry.is_directory) {
      std::filesystem::create_directories(target, ignored);
      continue;
    }
    if (relative) std::filesystem::create_directories(target.parent_path(), ignored);
    if (relative && !entry.is_directory && AlreadyExtracted(target, entry.size)) {
      done += entry.size;
      Report(progress, done, total);
      continue;
    }
    // A name that is not UTF-8 has no file name on Windows; it fails here like an unwritable file.
    std::ofstream out;
    if (relative) out.open(target, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
      error = "Cannot write " + shown + " (disk full or no permission?)";
      return false;
    }
    for (std::uint64_t position = 0; position < entry.size;) {
      if (Cancelled(cancel)) {
        out.close();
        std::filesystem::remove(target, ignored);
        error = "Cancelled.";
        return false;
      }
      const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), entry.size - position));
      if (!ReadAt(entry.offset + position, buffer.data(), chunk)) {
        error = "Read error in " + entry.path + " (damaged or incomplete game files).";
        return false;
      }
      if (!out.write(buffer.data(), static_cast<std::streamsize>(chunk))) {
        error = "Write error (disk full?) at " + shown;
        return false;
      }
      position += chunk;
      done += chunk;
      Report(progress, done, total);
    }
    out.close();
    if (out.fail()) {
      error = "Write error (disk full?) at " + shown;
      return false;
    }
  }
  return true;
}

}  // namespace launcher
