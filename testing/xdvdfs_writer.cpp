/*
 * Lays out a tree of nodes as an XDVDFS file system and streams its bytes to a sink. The work has
 * two passes: the constructor gives every table and file its sector, then Emit builds each table
 * from those sectors and sends it out with the file data. The order matters because a table stores
 * the sectors of its children, which are not known until the layout is done. PlanTable serves both
 * passes, so the table size reserved in the first is the size written in the second.
 */
#include "testing/xdvdfs_writer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace testing_support {
namespace {

constexpr std::uint64_t kSector = 2048;
constexpr std::uint64_t kDescriptorSector = 32;
// Two 2-byte links, a 4-byte sector, a 4-byte size, an attribute byte and a name length byte; the
// name follows.
constexpr std::size_t kEntryHeader = 14;

// Rounds up: 2048 bytes take one sector, 2049 take two and 0 take none.
std::uint64_t SectorsFor(std::uint64_t bytes) { return (bytes + kSector - 1) / kSector; }

void PutLe16(std::string& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>(value >> 8);
}

void PutLe32(std::string& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Where each entry of a table goes. Entries are stored in the order node, left subtree, right
// subtree, each at a 4-byte boundary and moved to the next sector rather than crossing one.
struct TablePlan {
  std::vector<const XdvdfsNode*> order;  // children in storage order
  std::vector<std::size_t> position;     // per stored entry
  std::vector<int> left, right;          // per stored entry: index into order, or -1
  std::size_t size = kSector;            // whole sectors; an empty table is one sector of 0xFF
};

// Rounds up to a multiple of 4, since links count in 4-byte units: a 3-byte name gives 17 bytes,
// stored as 20.
std::size_t EntrySize(const XdvdfsNode& node) { return (kEntryHeader + node.name.size() + 3) / 4 * 4; }

// Stores the middle entry of sorted[first..last], then its left half, then its right half, and
// returns the entry's index in the plan. `cursor` is the next free byte and is shared by the whole
// recursion.
int PlanSubtree(const std::vector<const XdvdfsNode*>& sorted, int first, int last, TablePlan& plan,
                std::size_t& cursor) {
  if (first > last) return -1;
  // Takes the upper middle of an even count, so of two entries the second becomes the parent and
  // the first its left child.
  const int middle = first + (last - first + 1) / 2;
  const XdvdfsNode& node = *sorted[middle];
  const std::size_t size = EntrySize(node);
  // Compares the sectors of the entry's first and last byte. At cursor 2040 a 24-byte entry would
  // end at 2063, so it moves to 2048; a 16-byte entry at 2032 ends at 2047 and stays.
  if (cursor / kSector != (cursor + size - 1) / kSector) cursor = (cursor / kSector + 1) * kSector;
  const int index = static_cast<int>(plan.order.size());
  plan.order.push_back(&node);
  plan.position.push_back(cursor);
  plan.left.push_back(-1);
  plan.right.push_back(-1);
  cursor += size;
  // The recursion grows these vectors and may move their storage, so the slot is reached by index,
  // not through a reference taken earlier.
  plan.left[index] = PlanSubtree(sorted, first, middle - 1, plan, cursor);
  plan.right[index] = PlanSubtree(sorted, middle + 1, last, plan, cursor);
  return index;
}

// The plan points into dir.children, so it must not be used after those are reordered or
// destroyed.
TablePlan PlanTable(const XdvdfsNode& dir) {
  std::vector<const XdvdfsNode*> sorted;
  for (const XdvdfsNode& child : dir.children) sorted.push_back(&child);
  std::sort(sorted.begin(), sorted.end(), [](const XdvdfsNode* a, const XdvdfsNode* b) { return a->name < b->name; });
  TablePlan plan;
  std::size_t cursor = 0;
  PlanSubtree(sorted, 0, static_cast<int>(sorted.size()) - 1, plan, cursor);
  // With no children the cursor stays at 0, which would give no sectors; the minimum keeps one for
  // the empty table.
  plan.size = std::max<std::size_t>(kSector, SectorsFor(cursor) * kSector);
  return plan;
}

// A link is the child's offset divided by 4, with 0 for no child. That is unambiguous because the
// entry at offset 0 is the tree's root and so nobody's child. Sixteen bits reach offset 262140.
std::uint16_t Link(const TablePlan& plan, int index) {
  return index < 0 ? 0 : static_cast<std::uint16_t>(plan.position[index] / 4);
}

// The last stored entry lies on the right spine: the walk reaches it before the left subtree, so
// a fault there shows whether the rest of the table is still listed.
void ApplyFault(const XdvdfsNode& dir, const TablePlan& plan, std::string& table) {
  // A lone entry sits at offset 0, where a link to itself would read as "no child", so a fault
  // needs at least two entries.
  if (dir.fault == TableFault::kNone || plan.order.size() < 2) return;
  const std::size_t last = plan.order.size() - 1;
  const std::size_t at = plan.position[last] + (plan.left[last] < 0 ? 0 : 2);
  const std::uint16_t target = dir.fault == TableFault::kLoop ? Link(plan, static_cast<int>(last))
                                                              : static_cast<std::uint16_t>(plan.size / 4 + 0x100);
  PutLe16(table, at, target);
}

}  // namespace

XdvdfsNode File(std::string name, std::string data) {
  XdvdfsNode node;
  node.name = std::move(name);
  node.data = std::move(data);
  return node;
}

XdvdfsNode PatternFile(std::string name, std::uint64_t size) {
  XdvdfsNode node;
  node.name = std::move(name);
  node.pattern_size = size;
  return node;
}

XdvdfsNode Dir(std::string name, std::vector<XdvdfsNode> children, TableFault fault) {
  XdvdfsNode node;
  node.name = std::move(name);
  node.is_directory = true;
  node.children = std::move(children);
  node.fault = fault;
  return node;
}

// Builds from the inside out: for two levels, "d2" is put around `innermost` first and "d1" around
// that. With `levels` at 0 the first node of `innermost` comes back, so it must not be empty then.
XdvdfsNode NestedDirs(int levels, std::vector<XdvdfsNode> innermost) {
  std::vector<XdvdfsNode> inside = std::move(innermost);
  for (int level = levels; level >= 1; --level) {
    std::vector<XdvdfsNode> wrapped;
    std::string name = "d";  // appended, not "d" + ...: GCC 12 warns falsely about the latter
    name += std::to_string(level);
    wrapped.push_back(Dir(std::move(name), std::move(inside)));
    inside = std::move(wrapped);
  }
  return inside.front();
}

// The first term alone would repeat in every 2048-byte sector, as 2048 * 31 is a multiple of 256.
// The second shifts each sector by 7: position 0 gives 1 and position 2048 gives 8.
unsigned char PatternByte(std::uint64_t position) {
  return static_cast<unsigned char>((position * 31 + (position >> 11) * 7 + 1) & 0xFF);
}

std::string DirectoryTable(const XdvdfsNode& dir) {
  const TablePlan plan = PlanTable(dir);
  // Starting from 0xFF leaves the padding after names, the gaps at sector ends and the unused tail
  // already filled.
  std::string table(plan.size, '\xFF');
  for (std::size_t i = 0; i < plan.order.size(); ++i) {
    const XdvdfsNode& node = *plan.order[i];
    const std::size_t at = plan.position[i];
    PutLe16(table, at, Link(plan, plan.left[i]));
    PutLe16(table, at + 2, Link(plan, plan.right[i]));
    PutLe32(table, at + 4, node.start_sector);
    PutLe32(table, at + 8, static_cast<std::uint32_t>(node.is_directory ? node.table_size : node.Size()));
    table[at + 0x0C] = static_cast<char>(node.is_directory ? 0x10 : 0x80);
    // The length has one byte, so a name can have at most 255 bytes.
    table[at + 0x0D] = static_cast<char>(node.name.size());
    table.replace(at + kEntryHeader, node.name.size(), node.name);
  }
  // Comes last, because the loop above would overwrite the damaged link.
  ApplyFault(dir, plan, table);
  return table;
}

XdvdfsWriter::XdvdfsWriter(XdvdfsNode root, FilePlacement placement) : root_(std::move(root)), placement_(placement) {
  root_.is_directory = true;
  LayoutDirectory(root_);
  end_ = static_cast<std::uint64_t>(next_sector_) * kSector;
}

// A directory's table first, then its files and subdirectories in name order.
void XdvdfsWriter::LayoutDirectory(XdvdfsNode& dir) {
  // The table claims its sectors before any child is placed, and a subdirectory is laid out with
  // all its contents before the next sibling.
  dir.start_sector = next_sector_;
  dir.table_size = static_cast<std::uint32_t>(PlanTable(dir).size);
  next_sector_ += static_cast<std::uint32_t>(SectorsFor(dir.table_size));
  // EmitDirectory walks the children in this stored order, so sorting here is what makes the
  // emitted addresses ascend.
  std::sort(dir.children.begin(), dir.children.end(),
            [](const XdvdfsNode& a, const XdvdfsNode& b) { return a.name < b.name; });
  for (XdvdfsNode& child : dir.children) {
    if (child.is_directory) {
      LayoutDirectory(child);
    } else {
      const bool odd = next_sector_ % 2 == 1;
      if ((placement_ == FilePlacement::kPageAligned && odd) || (placement_ == FilePlacement::kOddSectors && !odd)) {
        ++next_sector_;
      }
      child.start_sector = next_sector_;
      // An empty file takes no sector, so what follows may share its start sector.
      next_sector_ += static_cast<std::uint32_t>(SectorsFor(child.Size()));
    }
  }
}

void XdvdfsWriter::Emit(const Sink& sink) const {
  std::string descriptor(kSector, '\0');
  descriptor.replace(0, 20, "MICROSOFT*XBOX*MEDIA");
  PutLe32(descriptor, 0x14, root_.start_sector);
  PutLe32(descriptor, 0x18, root_.table_size);
  // The signature is repeated in the descriptor's last 20 bytes: 0x7EC is 2028, and 2028 + 20 =
  // 2048.
  descriptor.replace(0x7EC, 20, "MICROSOFT*XBOX*MEDIA");
  sink(kDescriptorSector * kSector, descriptor.data(), descriptor.size());
  EmitDirectory(root_, sink);
}

void XdvdfsWriter::EmitDirectory(const XdvdfsNode& dir, const Sink& sink) const {
  const std::string table = DirectoryTable(dir);
  sink(static_cast<std::uint64_t>(dir.start_sector) * kSector, table.data(), table.size());
  for (const XdvdfsNode& child : dir.children) {
    const std::uint64_t address = static_cast<std::uint64_t>(child.start_sector) * kSector;
    if (child.is_directory) {
      EmitDirectory(child, sink);
    } else if (child.pattern_size == 0) {
      if (!child.data.empty()) sink(address, child.data.data(), child.data.size());
    } else {
      std::string chunk;
      // Large pattern files are made in pieces of at most 1 MiB, so their size does not decide the
      // memory used. The sink must use or copy a piece before it returns, as the buffer is filled
      // again.
      for (std::uint64_t done = 0; done < child.pattern_size; done += chunk.size()) {
        chunk.resize(static_cast<std::size_t>(std::min<std::uint64_t>(1 << 20, child.pattern_size - done)));
        for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(PatternByte(done + i));
        sink(address + done, chunk.data(), chunk.size());
      }
    }
  }
}

std::string XdvdfsWriter::Image() const {
  std::string image(static_cast<std::size_t>(end_), '\0');
  Emit([&image](std::uint64_t address, const char* data, std::size_t length) {
    image.replace(static_cast<std::size_t>(address), length, data, length);
  });
  return image;
}

void XdvdfsWriter::WriteDiscImage(const std::filesystem::path& path, std::uint64_t base) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  Emit([&out, base](std::uint64_t address, const char* data, std::size_t length) {
    out.seekp(static_cast<std::streamoff>(base + address));
    out.write(data, static_cast<std::streamsize>(length));
  });
  // Closing first flushes the buffered bytes, so the check below also catches a write that fails
  // only then.
  out.close();
  if (!out) throw std::runtime_error("could not write " + path.string());
  // The last file seldom fills its sector and nothing is emitted after it; this extends the image
  // to the full end of the file system.
  std::filesystem::resize_file(path, base + end_);
}

}  // namespace testing_support
