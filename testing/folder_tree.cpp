/*
 * Turns a tree of XdvdfsNode into real folders and files, and reads a real folder back into a map
 * that tests can compare. Writing recurses through the directories and either writes a file's
 * stored bytes or generates them from a pattern. A file that cannot be written throws, so a test
 * does not go on with half a tree.
 */
#include "testing/folder_tree.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "launcher/platform/utf8.h"
#include "launcher/tools/sha256.h"

namespace testing_support {
namespace {

void WriteNodeFile(const XdvdfsNode& node, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (node.pattern_size == 0) {
    out.write(node.data.data(), static_cast<std::streamsize>(node.data.size()));
  } else {
    std::string chunk;
    // Pieces of at most 1 MiB keep a large file out of memory. A pattern of 2,621,440 bytes is
    // written as 1,048,576, 1,048,576 and 524,288. PatternByte gets the offset in the whole file,
    // so the content does not depend on the piece size.
    for (std::uint64_t done = 0; done < node.pattern_size; done += chunk.size()) {
      chunk.resize(static_cast<std::size_t>(std::min<std::uint64_t>(1 << 20, node.pattern_size - done)));
      for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(PatternByte(done + i));
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
  }
  // Closing first pushes out the buffered bytes, so the one check below covers the open, every
  // write and the last flush.
  out.close();
  if (!out) throw std::runtime_error("could not write " + file.string());
}

}  // namespace

void WriteTreeAsFolder(const XdvdfsNode& root, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const XdvdfsNode& child : root.children) {
    const std::filesystem::path path = folder / launcher::PathFromUtf8(child.name).value();
    if (child.is_directory) {
      WriteTreeAsFolder(child, path);
    } else {
      WriteNodeFile(child, path);
    }
  }
}

std::map<std::string, std::string> FolderTree(const std::filesystem::path& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::u8string relative = entry.path().lexically_relative(folder).generic_u8string();
    const std::string name(relative.begin(), relative.end());
    // The link itself is examined, not what it points to, so a link to a file is listed as "other"
    // and not hashed.
    const std::filesystem::file_status status = entry.symlink_status();
    if (std::filesystem::is_regular_file(status)) {
      tree[name] = std::to_string(entry.file_size()) + " " + launcher::Sha256File(entry.path(), {});
    } else {
      tree[name] = std::filesystem::is_directory(status) ? "folder" : "other";
    }
  }
  return tree;
}

}  // namespace testing_support
