#include "launcher/steps/whole_file.h"

#include <memory>

#include "launcher/platform/read_only_file.h"

namespace launcher {

// Through the regular-file reader: a folder or a device at the file's place is no file (an
// ifstream would throw from its buffer on a folder, and read a FIFO or /dev/zero without end).
std::string ReadWholeFile(const std::filesystem::path& file) {
  const std::unique_ptr<ReadOnlyFile> opened = OpenRegularFile(file);
  if (!opened) return {};
  std::string bytes(static_cast<std::size_t>(opened->Size()), '\0');
  return opened->ReadAt(0, bytes.data(), bytes.size()) ? bytes : std::string();
}

}  // namespace launcher
