// Listing and reading on top of ImageSource::ReadAt.
#include "launcher/content/image_source.h"

#include <algorithm>
#include <map>
#include <new>

#include "launcher/content/xdvdfs.h"
#include "launcher/platform/aligned_buffer.h"
#include "launcher/platform/byte_order.h"

namespace launcher {
namespace {

// Tables nested this deep hold nothing a real disc has (the console's own limit), and the bound
// keeps the recursion short.
constexpr int kMaxDepth = 33;
// Far beyond any real disc's tables (a few hundred kilobytes for the largest games). A damaged
// size field may claim up to 4 GiB, and one table is held in memory while it is read.
constexpr std::uint32_t kMaxTableSize = 64u << 20;

// Names that cannot be one component of a path below the destination folder. A NUL would cut the
// name short when it reaches the OS and make it stand for another file.
bool IsUnsafeName(const std::string& name) {
  return name.empty() || name == "." || name == ".." ||
         name.find_first_of(std::string("/\\:\0", 4)) != std::string::npos;
}

// Walks the tree of directory tables. A table is read, its entries are queued, and the table is
// released before any subfolder is walked, so a listing holds one table at a time besides the
// entries it returns (nested tables used to stay in memory all the way down: 33 levels of them).
class TableWalker {
 public:
  TableWalker(ImageSource& image, std::vector<ImageEntry>& out) : image_(image), out_(out) {}

  // False for a damaged file system: a table that cannot be read, and a table with entries met a
  // second time (a directory linking back to an ancestor, or two directories sharing one table) or
  // nested past the depth bound. Skipping those would "list" a crafted image with files missing,
  // and walking a shared table again and again would grow the listing exponentially with the
  // depth. A table without entries may be met anywhere, since nothing is missed by it; it is read
  // once only.
  bool Walk(std::uint32_t sector, std::uint32_t size, const std::string& prefix, int depth) {
    if (size == 0) return true;
    const auto met = tables_.find(sector);
    if (met != tables_.end()) return met->second.size == size && met->second.empty;
    std::vector<ImageEntry> queue;  // in reverse listing order, so the next one is at the back
    if (!QueueEntries(sector, size, prefix, queue)) return false;
    tables_[sector] = {size, queue.empty()};
    if (queue.empty()) return true;
    if (depth >= kMaxDepth) return false;
    while (!queue.empty()) {
      out_.push_back(std::move(queue.back()));
      queue.pop_back();
      const ImageEntry& item = out_.back();
      if (!item.is_directory) continue;
      // Copies: the walk below appends to out_, which may move `item`.
      const std::string path = item.path;
      const auto table_sector = static_cast<std::uint32_t>(item.offset / kXdvdfsSectorSize);
      if (!Walk(table_sector, static_cast<std::uint32_t>(item.size), path, depth + 1)) return false;
    }
    return true;
  }

 private:
  // The entries of one table in listing order: an entry, then its right subtree, then its left.
  bool QueueEntries(std::uint32_t sector, std::uint32_t size, const std::string& prefix,
                    std::vector<ImageEntry>& queue) {
    if (size > kMaxTableSize) return false;
    std::unique_ptr<AlignedBuffer> table = ReadTable(std::uint64_t{sector} * kXdvdfsSectorSize, size);
    if (!table) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(table->data());
    std::vector<bool> visited(size / 4 + 1, false);
    std::vector<std::size_t> stack{0};
    while (!stack.empty()) {
      const std::size_t p = stack.back();
      stack.pop_back();
      if (p + kEntryHeaderSize > size || visited[p / 4]) continue;
      visited[p / 4] = true;
      const unsigned char* entry = bytes + p;
      const std::uint16_t left = ReadLe16(entry + kEntryLeftField);
      const std::uint16_t right = ReadLe16(entry + kEntryRightField);
      const std::size_t name_length = entry[kEntryNameLengthField];
      if ((left == kEntryPaddingLink && right == kEntryPaddingLink) || p + kEntryHeaderSize + name_length > size) {
        continue;
      }
      if (left != 0) stack.push_back(std::size_t{left} * 4);
      if (right != 0) stack.push_back(std::size_t{right} * 4);
      const std::string name(reinterpret_cast<const char*>(entry + kEntryNameField), name_length);
      if (IsUnsafeName(name)) continue;
      ImageEntry item;
      item.path = prefix.empty() ? name : prefix + "/" + name;
      item.is_directory = (entry[kEntryAttributesField] & kEntryDirectoryAttribute) != 0;
      item.offset = std::uint64_t{ReadLe32(entry + kEntrySectorField)} * kXdvdfsSectorSize;
      item.size = ReadLe32(entry + kEntrySizeField);
      queue.push_back(std::move(item));
    }
    std::reverse(queue.begin(), queue.end());
    return true;
  }

  // The whole table in one read. Its last byte is read first so that a size field claiming more
  // than the image holds fails without allocating it.
  std::unique_ptr<AlignedBuffer> ReadTable(std::uint64_t offset, std::uint32_t size) {
    unsigned char last = 0;
    if (!image_.ReadAt(offset + size - 1, &last, 1)) return nullptr;
    std::unique_ptr<AlignedBuffer> table;
    try {
      table = std::make_unique<AlignedBuffer>(size);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    return image_.ReadAt(offset, table->data(), size) ? std::move(table) : nullptr;
  }

  struct MetTable {
    std::uint32_t size;
    bool empty;
  };

  ImageSource& image_;
  std::vector<ImageEntry>& out_;
  std::map<std::uint32_t, MetTable> tables_;  // by sector
};

}  // namespace

ImageSource::~ImageSource() = default;

bool ImageSource::FileRanges(std::uint64_t, std::uint64_t, std::vector<ImageRange>&) { return false; }

bool ImageSource::ListFiles(std::vector<ImageEntry>& out, std::string& error) {
  unsigned char descriptor[kXdvdfsDescriptorSize];
  if (!ReadAt(kXdvdfsDescriptorOffset, descriptor, sizeof descriptor) || !HasXdvdfsMagic(descriptor)) {
    error = "Game file system not found.";
    return false;
  }
  out.clear();
  TableWalker walker(*this, out);
  if (!walker.Walk(ReadLe32(descriptor + kDescriptorRootSectorField), ReadLe32(descriptor + kDescriptorRootSizeField),
                   "", 0)) {
    error = "Reading the game file system failed (damaged or incomplete files).";
    return false;
  }
  return true;
}

bool ImageSource::ReadFile(const ImageEntry& entry, std::vector<std::uint8_t>& out) {
  if (entry.size > kMaxWholeFileSize) return false;
  // A damaged entry may claim hundreds of megabytes: check that its last byte exists before
  // making room.
  unsigned char last = 0;
  if (entry.size > 0 && !ReadAt(entry.offset + entry.size - 1, &last, 1)) return false;
  try {
    out.resize(static_cast<std::size_t>(entry.size));
  } catch (const std::exception&) {
    return false;
  }
  return ReadAt(entry.offset, out.data(), out.size());
}

}  // namespace launcher
