// Writes XDVDFS file systems for tests: any tree of files and folders, laid out as the format
// wants (a balanced binary tree of entries per directory, no entry across a 2048-byte sector,
// 0xFF padding, empty directories as a 0xFF-filled table), with faults on request.
//
// The file system is produced as a stream of (address, bytes) pieces, so that it can go into
// memory, into a disc image file at any partition offset, or into Games on Demand data files.
#ifndef ORVANE_TESTING_XDVDFS_WRITER_H
#define ORVANE_TESTING_XDVDFS_WRITER_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Faults a directory's table can be given.
enum class TableFault {
  kNone,
  kLoop,         // the last stored entry's free child link points at that entry itself
  kLinkPastEnd,  // the last stored entry's free child link points far past the table's end
};

struct XdvdfsNode {
  std::string name;  // any bytes, so that names with ':' '/' '\' can be written
  bool is_directory = false;
  std::string data;                // a file's bytes...
  std::uint64_t pattern_size = 0;  // ...or, when non-zero, this many bytes of PatternByte()
  std::vector<XdvdfsNode> children;
  TableFault fault = TableFault::kNone;
  std::uint32_t start_sector = 0;  // filled in by Layout
  std::uint32_t table_size = 0;    // a directory's table size, filled in by Layout

  std::uint64_t Size() const { return pattern_size != 0 ? pattern_size : data.size(); }
};

XdvdfsNode File(std::string name, std::string data);
XdvdfsNode PatternFile(std::string name, std::uint64_t size);
XdvdfsNode Dir(std::string name, std::vector<XdvdfsNode> children, TableFault fault = TableFault::kNone);
// `levels` directories nested in each other ("d1/d2/..."), the innermost holding `innermost`.
XdvdfsNode NestedDirs(int levels, std::vector<XdvdfsNode> innermost);

// The byte of a pattern file at `position` of that file: depends on the position, never 0xFF
// everywhere, so misplaced reads show.
unsigned char PatternByte(std::uint64_t position);

using Sink = std::function<void(std::uint64_t address, const char* data, std::size_t length)>;

// Where files start. Real discs mix both kinds of start, and reads differ in speed between them:
// data on a 4 KiB boundary of the image lands page-aligned in the page cache.
enum class FilePlacement {
  kPacked,       // each file right after what comes before it
  kPageAligned,  // every file on an even sector: a 4 KiB boundary of the address space
  kOddSectors,   // every file on an odd sector: 2 KiB past a 4 KiB boundary
};

class XdvdfsWriter {
 public:
  // `root` is the root directory; its name is ignored. A file placed on a sector of the other
  // parity gets one empty sector before it.
  explicit XdvdfsWriter(XdvdfsNode root, FilePlacement placement = FilePlacement::kPacked);

  const XdvdfsNode& root() const { return root_; }
  // One past the last byte of the file system's address space.
  std::uint64_t End() const { return end_; }
  // Every byte of the file system, in order of address (gaps are not emitted).
  void Emit(const Sink& sink) const;
  // The whole address space from 0 to End() in memory (gaps zero).
  std::string Image() const;
  // A disc image file: the file system at `base` of the file, the bytes before it left sparse.
  void WriteDiscImage(const std::filesystem::path& path, std::uint64_t base) const;

  static constexpr std::uint32_t kRootSector = 33;

 private:
  void LayoutDirectory(XdvdfsNode& dir);
  void EmitDirectory(const XdvdfsNode& dir, const Sink& sink) const;

  XdvdfsNode root_;
  FilePlacement placement_;
  std::uint32_t next_sector_ = kRootSector;
  std::uint64_t end_ = 0;
};

// The bytes of one directory table for `dir` (children already given their sectors).
std::string DirectoryTable(const XdvdfsNode& dir);

}  // namespace testing_support

#endif
