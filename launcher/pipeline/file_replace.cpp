#include "launcher/pipeline/file_replace.h"

#include <fstream>

namespace launcher {
namespace {

// Beside the target, so the rename stays on one volume.
std::filesystem::path TemporaryFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".orvane-new";
  return temporary;
}

// Takes the finished temporary file to its final name, or removes it.
bool MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& target,
                   std::error_code& error) {
  if (!error) std::filesystem::rename(temporary, target, error);
  if (!error) return true;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return false;
}

}  // namespace

bool CopyFileOver(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  const std::filesystem::path temporary = TemporaryFor(to);
  // A leftover of an interrupted copy goes first, so the copy below creates a file of its own
  // and never writes through whatever was at that name.
  std::filesystem::remove(temporary, error);
  if (!error) std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::none, error);
  return MoveIntoPlace(temporary, to, error);
}

bool WriteFileOver(const std::filesystem::path& to, std::string_view bytes, std::error_code& error) {
  const std::filesystem::path temporary = TemporaryFor(to);
  std::filesystem::remove(temporary, error);
  if (!error) {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out.fail()) error = std::make_error_code(std::errc::io_error);
  }
  return MoveIntoPlace(temporary, to, error);
}

}  // namespace launcher
