/*
 * Two guards change the system in their constructors and undo it in their destructors. A refusal
 * is not thrown: it leaves the guard's flag false and its reason in `problem`, and the destructor
 * then undoes nothing.
 */
#include "testing/unwritable_posix.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "launcher/platform/unique_fd_posix.h"

namespace testing_support {
namespace {

// The default argument reads errno at the call, before the body builds strings that could change
// it.
std::string Why(const char* what, int error = errno) {
  return std::string(what) + ": " + std::generic_category().message(error);
}

// Sets or clears the flag: 0, or the error when the file system or the privileges refuse.
int ChangeImmutable(const std::filesystem::path& path, bool immutable) {
  // O_NONBLOCK keeps the open from waiting, as it would on a FIFO without a writer.
  const launcher::UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  int flags = 0;
  if (!file || ::ioctl(file.Get(), FS_IOC_GETFLAGS, &flags) != 0) return errno;
  // Starts from the flags just read, so the file's other attributes survive both setting and
  // clearing.
  flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  return ::ioctl(file.Get(), FS_IOC_SETFLAGS, &flags) == 0 ? 0 : errno;
}

}  // namespace

ReadOnlyMount::ReadOnlyMount(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    problem = Why("mount --bind");
    return;
  }
  mounted_ = true;
  // A bind mount ignores MS_RDONLY when it is made, so read-only takes this second call. If it
  // fails, the writable bind is detached again.
  if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    problem = Why("mount -o remount,ro,bind");
    ::umount2(folder_.c_str(), MNT_DETACH);
    mounted_ = false;
  }
}

ReadOnlyMount::~ReadOnlyMount() {
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

Immutable::Immutable(std::filesystem::path path) : path_(std::move(path)) {
  const int error = ChangeImmutable(path_, true);
  set_ = error == 0;
  if (!set_) problem = Why("chattr +i", error);
}

Immutable::~Immutable() {
  if (set_) ChangeImmutable(path_, false);
}

}  // namespace testing_support
