// Small helpers that write the packages and game folders the router's tests drop.
#ifndef ORVANE_TESTING_CONTENT_FIXTURES_H
#define ORVANE_TESTING_CONTENT_FIXTURES_H

#include <cstdint>
#include <filesystem>
#include <string>

#include "testing/stfs_builder.h"

namespace testing_support {

inline constexpr std::uint32_t kRavenfallTitleId = 0x4B530E29;

// A package header of the game with the given content type and display name, padded to `size`.
inline std::string GamePackage(std::uint32_t content_type, const std::u16string& display_name = u"",
                               std::size_t size = 0x1000) {
  StfsSpec spec;
  spec.content_type = content_type;
  spec.display_name = display_name;
  spec.total_size = size;
  return BuildStfsHeader(spec);
}

inline std::string DlcPackage(const std::u16string& display_name = u"", std::size_t size = 0x1000) {
  return GamePackage(0x00000002, display_name, size);
}

}  // namespace testing_support

#endif
