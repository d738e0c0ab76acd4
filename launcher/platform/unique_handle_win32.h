// Owning wrappers for Win32 handles. Each kind of handle has its own empty value and its own close
// function; a traits struct names both, so one template serves kernel handles, file handles,
// WinHTTP handles and whatever else needs closing exactly once.
#ifndef ORVANE_LAUNCHER_PLATFORM_UNIQUE_HANDLE_WIN32_H
#define ORVANE_LAUNCHER_PLATFORM_UNIQUE_HANDLE_WIN32_H

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace launcher {

// Traits: `using Type = ...; static Type Empty(); static void Close(Type);`
template <typename Traits>
class BasicUniqueHandle {
 public:
  using Type = typename Traits::Type;

  BasicUniqueHandle() = default;
  explicit BasicUniqueHandle(Type handle) : handle_(handle) {}
  ~BasicUniqueHandle() { Reset(); }
  BasicUniqueHandle(BasicUniqueHandle&& other) noexcept : handle_(other.Release()) {}
  BasicUniqueHandle& operator=(BasicUniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  BasicUniqueHandle(const BasicUniqueHandle&) = delete;
  BasicUniqueHandle& operator=(const BasicUniqueHandle&) = delete;

  Type Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Empty(); }

  // Gives up ownership without closing.
  Type Release() { return std::exchange(handle_, Traits::Empty()); }
  void Reset(Type handle = Traits::Empty()) {
    const Type old = std::exchange(handle_, handle);
    if (old != Traits::Empty()) Traits::Close(old);
  }
  // Closes what is held and returns the slot, for APIs that hand a handle back through a pointer.
  Type* Put() {
    Reset();
    return &handle_;
  }

 private:
  Type handle_ = Traits::Empty();
};

// Processes, threads, pipes, jobs, events: empty is null.
struct NullHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return nullptr; }
  static void Close(Type handle) { ::CloseHandle(handle); }
};

// CreateFileW and friends: empty is INVALID_HANDLE_VALUE.
struct InvalidHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return INVALID_HANDLE_VALUE; }
  static void Close(Type handle) { ::CloseHandle(handle); }
};

// Memory the system allocated with LocalAlloc for us (CommandLineToArgvW, FormatMessageW).
template <typename T>
struct LocalMemoryTraits {
  using Type = T*;
  static Type Empty() { return nullptr; }
  static void Close(Type memory) { ::LocalFree(memory); }
};

// FindFirstFileExW: empty is INVALID_HANDLE_VALUE, closed with FindClose.
struct FindHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return INVALID_HANDLE_VALUE; }
  static void Close(Type handle) { ::FindClose(handle); }
};

// Memory COM allocated for us (SHGetKnownFolderPath).
template <typename T>
struct CoTaskMemoryTraits {
  using Type = T*;
  static Type Empty() { return nullptr; }
  static void Close(Type memory) { ::CoTaskMemFree(memory); }
};

using UniqueHandle = BasicUniqueHandle<NullHandleTraits>;
using UniqueFindHandle = BasicUniqueHandle<FindHandleTraits>;
template <typename T>
using UniqueCoTaskMemory = BasicUniqueHandle<CoTaskMemoryTraits<T>>;
using UniqueFileHandle = BasicUniqueHandle<InvalidHandleTraits>;
template <typename T>
using UniqueLocalMemory = BasicUniqueHandle<LocalMemoryTraits<T>>;

}  // namespace launcher

#endif
