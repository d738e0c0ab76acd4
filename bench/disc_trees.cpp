/*
 * Builds the file trees that the extraction benchmarks write into images, and works out what a
 * correct extraction must contain. GameDiscTree makes the folders first, then draws the sizes,
 * then drops each file into a random folder, with one seeded generator feeding the three steps.
 * FactsOf and Describe summarise a tree that a writer has laid out. ExpectedDigests hashes the
 * contents straight from the nodes, under the same kind of path that DigestFolder uses, so the two
 * results can be compared.
 */
#include "bench/disc_trees.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_options.h"

namespace bench {
namespace {

using testing_support::XdvdfsNode;

constexpr std::uint64_t kMiB = 1 << 20;
constexpr std::uint64_t kSmallest = 4;
constexpr std::uint64_t kLargestSmall = kMiB;
constexpr std::uint64_t kLargestLarge = 400 * kMiB;
constexpr std::uint64_t kHeldInMemory = 64 << 10;  // smaller files get bytes of their own, not the pattern
constexpr std::size_t kMostSmallFiles = 6000;

std::uint64_t LogUniform(std::mt19937_64& random, std::uint64_t low, std::uint64_t high) {
  // Drawing the logarithm evenly makes each doubling of size equally likely, so small files
  // dominate: between 4 bytes and 1 MiB, half the draws fall below 2 KiB.
  std::uniform_real_distribution<double> exponent(std::log(static_cast<double>(low)),
                                                  std::log(static_cast<double>(high)));
  // The cast truncates, so a result a hair under low would become low - 1 without the clamp.
  return std::clamp<std::uint64_t>(static_cast<std::uint64_t>(std::exp(exponent(random))), low, high);
}

// The sizes: many small files, then large ones until the total is reached (the first large one
// as large as the tree allows, the last one whatever is left).
std::vector<std::uint64_t> FileSizes(std::mt19937_64& random, std::uint64_t total) {
  std::vector<std::uint64_t> sizes;
  // A total of 2 GiB gives 1000 + 1497 = 2497 small files, and 256 MiB gives 1187.
  const std::size_t small_files = std::min<std::size_t>(kMostSmallFiles, 1000 + total / (1400 << 10));
  std::uint64_t left = total;
  // Stopping at 8 MiB left keeps room for large files; a total of 8 MiB or less gets no small ones
  // from this loop.
  for (std::size_t i = 0; i < small_files && left > kLargestSmall * 8; ++i) {
    sizes.push_back(LogUniform(random, kSmallest, kLargestSmall));
    left -= sizes.back();
  }
  // A fifth of the total, held between 2 and 400 MiB: 256 MiB gives about 51 MiB, and 2 GiB
  // reaches the cap. The lower bound keeps the range from kMiB to largest valid for LogUniform.
  const std::uint64_t largest = std::max<std::uint64_t>(2 * kMiB, std::min(kLargestLarge, total / 5));
  for (bool first = true; left > 0; first = false) {
    // Capping at what is left makes the sizes add up to exactly total and ends the loop; the last
    // file may therefore be smaller than kMiB.
    const std::uint64_t size = std::min(left, first ? largest : LogUniform(random, kMiB, largest));
    sizes.push_back(size);
    left -= size;
  }
  std::shuffle(sizes.begin(), sizes.end(), random);
  return sizes;
}

std::string Numbered(const char* prefix, std::size_t number, const char* suffix) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%04zu%s", prefix, number, suffix);
  return name;
}

// The folders: eight at the top, each with a few below it, some of those with a level or two more.
// Returns every folder as a path of indices into the nested children (the root is the empty path).
std::vector<std::vector<std::size_t>> MakeFolders(std::mt19937_64& random, XdvdfsNode& root) {
  const char* const top_names[] = {"media", "maps", "audio", "video", "shaders", "ui", "scripts", "data"};
  // Folders are kept as index paths and not as pointers, because adding to a children list can
  // move the nodes in it. The empty path makes the root a candidate for files too.
  std::vector<std::vector<std::size_t>> folders = {{}};
  std::size_t number = 0;
  for (std::size_t top = 0; top < 8; ++top) {
    root.children.push_back(testing_support::Dir(top_names[top], {}));
    folders.push_back({top});
    XdvdfsNode& top_dir = root.children.back();
    const std::size_t seconds = 1 + random() % 6;
    for (std::size_t s = 0; s < seconds; ++s) {
      // The counter is shared by the set, part and lod folders, so a number is not used twice:
      // set0001 may be followed by part0002 and lod0003.
      top_dir.children.push_back(testing_support::Dir(Numbered("set", ++number, ""), {}));
      folders.push_back({top, s});
      XdvdfsNode& second = top_dir.children.back();
      const std::size_t thirds = random() % 4;
      for (std::size_t t = 0; t < thirds; ++t) {
        second.children.push_back(testing_support::Dir(Numbered("part", ++number, ""), {}));
        folders.push_back({top, s, t});
        if (random() % 3 == 0) {
          second.children.back().children.push_back(testing_support::Dir(Numbered("lod", ++number, ""), {}));
          folders.push_back({top, s, t, 0});
        }
      }
    }
  }
  return folders;
}

// The reference is good until something is added to a list that holds the node or one of its
// parents.
XdvdfsNode& FolderAt(XdvdfsNode& root, const std::vector<std::size_t>& indices) {
  XdvdfsNode* node = &root;
  for (const std::size_t index : indices) node = &node->children[index];
  return *node;
}

std::string RandomBytes(std::mt19937_64& random, std::uint64_t size) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

void Walk(const XdvdfsNode& dir, int depth, TreeFacts& facts) {
  for (const XdvdfsNode& child : dir.children) {
    if (child.is_directory) {
      ++facts.folders;
      // Walk starts at the root with depth 0, so a top folder counts as level 1.
      facts.depth = std::max(facts.depth, depth + 1);
      Walk(child, depth + 1, facts);
      continue;
    }
    const std::uint64_t size = child.Size();
    // The first file sets the minimum; starting from the default 0 would keep it at 0.
    facts.smallest = facts.files == 0 ? size : std::min(facts.smallest, size);
    facts.largest = std::max(facts.largest, size);
    ++facts.files;
    facts.bytes += size;
    // Sectors are 2 KiB, so an even one starts on a 4 KiB boundary: sector 34 is byte 69632, or 17
    // * 4096. The counts mean something only after the writer has assigned start sectors.
    ++(child.start_sector % 2 == 0 ? facts.on_4k_boundaries : facts.on_odd_sectors);
  }
}

void CollectFiles(const XdvdfsNode& dir, const std::string& prefix,
                  std::vector<std::pair<std::string, const XdvdfsNode*>>& files) {
  for (const XdvdfsNode& child : dir.children) {
    if (child.is_directory) {
      CollectFiles(child, prefix + child.name + "/", files);
    } else {
      // The pointers lead into the caller's tree, which must stay alive and unchanged while they
      // are in use.
      files.emplace_back(prefix + child.name, &child);
    }
  }
}

// The bytes of a file as the writer emits them.
std::string DigestOfNode(const XdvdfsNode& node) {
  return DigestOf([&node](const Feed& feed) {
    // A zero pattern_size means the bytes are in data; an empty file takes this path too and feeds
    // zero bytes.
    if (node.pattern_size == 0) {
      feed(node.data.data(), node.data.size());
      return;
    }
    std::string chunk;
    // The pattern is made in pieces of at most 1 MiB, so a file of hundreds of MiB is not held in
    // memory. PatternByte gets the offset within the file, not within the piece.
    for (std::uint64_t done = 0; done < node.pattern_size; done += chunk.size()) {
      chunk.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kMiB, node.pattern_size - done)));
      for (std::size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>(testing_support::PatternByte(done + i));
      feed(chunk.data(), chunk.size());
    }
  });
}

}  // namespace

XdvdfsNode EvenFilesTree(std::uint64_t total_bytes, std::uint32_t files) {
  std::vector<XdvdfsNode> nodes;
  for (std::uint32_t i = 0; i < files; ++i) {
    nodes.push_back(testing_support::PatternFile("file" + std::to_string(i) + ".bin", total_bytes / files));
  }
  return testing_support::Dir("", {testing_support::Dir("data", std::move(nodes))});
}

XdvdfsNode GameDiscTree(std::uint64_t total_bytes) {
  // The fixed seed makes runs repeat. Adding, removing or reordering a draw anywhere below changes
  // the rest of the tree, and with it the work being measured.
  std::mt19937_64 random(20240611);
  XdvdfsNode root = testing_support::Dir("", {});
  const std::vector<std::vector<std::size_t>> folders = MakeFolders(random, root);
  const std::vector<std::uint64_t> sizes = FileSizes(random, total_bytes);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // Files are appended after the subfolders made by MakeFolders, so the stored indices still
    // lead to the right folders. Adding files before the folders were complete would break that.
    XdvdfsNode& folder = FolderAt(root, folders[random() % folders.size()]);
    const std::string name = Numbered("f", i, ".bin");
    folder.children.push_back(sizes[i] <= kHeldInMemory ? testing_support::File(name, RandomBytes(random, sizes[i]))
                                                        : testing_support::PatternFile(name, sizes[i]));
  }
  return root;
}

TreeFacts FactsOf(const testing_support::XdvdfsWriter& writer) {
  TreeFacts facts;
  Walk(writer.root(), 0, facts);
  return facts;
}

std::string Describe(const TreeFacts& facts) {
  const auto count = [](std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return ShowSize(facts.bytes) + " in " + count(facts.files, "file", "files") + " (" + ShowSize(facts.smallest) +
         " to " + ShowSize(facts.largest) + ") and " + count(facts.folders, "folder", "folders") + ", " +
         count(static_cast<std::uint64_t>(facts.depth), "level", "levels") + " deep; " +
         std::to_string(facts.on_4k_boundaries) + " on 4 KiB boundaries, " + std::to_string(facts.on_odd_sectors) +
         " on odd 2 KiB sectors";
}

Digests ExpectedDigests(const XdvdfsNode& root) {
  std::vector<std::pair<std::string, const XdvdfsNode*>> files;
  CollectFiles(root, "", files);
  std::vector<std::string> digests(files.size());
  std::vector<std::function<void()>> jobs;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Jobs share the tree read-only and write to separate elements, so they need no lock.
    jobs.push_back([&, i] { digests[i] = DigestOfNode(*files[i].second); });
  }
  RunOnThreads(jobs);
  Digests result;
  for (std::size_t i = 0; i < files.size(); ++i) result[files[i].first] = digests[i];
  return result;
}

}  // namespace bench
