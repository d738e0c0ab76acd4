// Folders and files the system itself refuses to write, for the tests that must meet the real
// refusals rather than a seam's: a read-only mount (EROFS) and an immutable file or folder (EPERM,
// even for root, whom file modes do not stop). Both need privileges a test may not have (mount
// and the immutable flag need CAP_SYS_ADMIN and CAP_LINUX_IMMUTABLE, as root has them here); ok()
// says whether the system agreed, and `problem` why not, so a test can say what it skipped.
// Each lasts as long as its object.
#ifndef ORVANE_TESTING_UNWRITABLE_POSIX_H
#define ORVANE_TESTING_UNWRITABLE_POSIX_H

#include <filesystem>
#include <string>

namespace testing_support {

// `folder` mounted read-only onto itself (a bind mount), with what it held.
class ReadOnlyMount {
 public:
  explicit ReadOnlyMount(std::filesystem::path folder);
  ~ReadOnlyMount();
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  bool ok() const { return mounted_; }
  std::string problem;

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

// The immutable flag (chattr +i) on a file or folder: nothing may change it or, for a folder,
// its entries.
class Immutable {
 public:
  explicit Immutable(std::filesystem::path path);
  ~Immutable();
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;

  bool ok() const { return set_; }
  std::string problem;

 private:
  std::filesystem::path path_;
  bool set_ = false;
};

}  // namespace testing_support

#endif
