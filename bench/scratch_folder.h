// The folder a benchmark writes its fixtures and outputs into: inside the build tree (beside the
// benchmarks), never the system's temporary folder, which is often a tmpfs where a flush to the
// disk costs nothing and durable writes would look free. It is removed at the end.
#ifndef ORVANE_BENCH_SCRATCH_FOLDER_H
#define ORVANE_BENCH_SCRATCH_FOLDER_H

#include <filesystem>
#include <string>

namespace bench {

class ScratchFolder {
 public:
  // Creates build/<preset>/bench-scratch/NAME-PID and prints it with its filesystem's type; ends
  // the program when that filesystem lives in memory (tmpfs, ramfs).
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The type of the filesystem that holds `path` ("ext4", "tmpfs", ...), from the mount table.
std::string FilesystemType(const std::filesystem::path& path);

}  // namespace bench

#endif
