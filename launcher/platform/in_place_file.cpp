/*
 * Passes the native handle from owner to owner, leaving kClosed behind so that it is closed once.
 */
#include "launcher/platform/in_place_file.h"

#include <utility>

namespace launcher {

InPlaceFile::~InPlaceFile() { Close(); }

InPlaceFile::InPlaceFile(InPlaceFile&& other) noexcept : native_(std::exchange(other.native_, kClosed)) {}

InPlaceFile& InPlaceFile::operator=(InPlaceFile&& other) noexcept {
  // Without this test, a self-move would close the file.
  if (this != &other) {
    Close();
    native_ = std::exchange(other.native_, kClosed);
  }
  return *this;
}

}  // namespace launcher
