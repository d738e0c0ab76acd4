// Games on Demand packages: the file system lies in the data files of the package's ".data"
// folder, interleaved with hash blocks (svod_layout.h).
#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "launcher/content/image_source.h"
#include "launcher/content/svod_layout.h"
#include "launcher/content/xdvdfs.h"
#include "launcher/platform/file_kind.h"
#include "launcher/platform/read_only_file.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

class GodSource final : public ImageSource {
 public:
  // A data file that could not be opened keeps its place as an empty pointer; reads reaching it fail.
  explicit GodSource(std::vector<std::unique_ptr<ReadOnlyFile>> files) : files_(std::move(files)) {}

  void SetShift(std::int64_t shift) { shift_ = shift; }

  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) override {
    std::uint64_t position = 0;
    if (!ToDataPosition(offset, position)) return false;
    auto* out = static_cast<unsigned char*>(buffer);
    while (length > 0) {
      const SvodRun run = MapSvodOffset(position);
      if (run.file >= files_.size() || !files_[run.file]) return false;
      const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(run.length, length));
      if (!files_[run.file]->ReadAt(run.position, out, part)) return false;
      out += part;
      position += part;
      length -= part;
    }
    return true;
  }

  // The stretches between hash blocks, each in one data file.
  bool FileRanges(std::uint64_t offset, std::uint64_t length, std::vector<ImageRange>& out) override {
    out.clear();
    std::uint64_t position = 0;
    if (!ToDataPosition(offset, position) || length > UINT64_MAX - position) return false;
    while (length > 0) {
      const SvodRun run = MapSvodOffset(position);
      if (run.file >= files_.size() || !files_[run.file]) return false;
      const std::uint64_t part = std::min(run.length, length);
      out.push_back({files_[run.file].get(), run.position, part});
      position += part;
      length -= part;
    }
    return true;
  }

 private:
  // File system address to data position; false for addresses before the data starts.
  bool ToDataPosition(std::uint64_t offset, std::uint64_t& position) const {
    if (shift_ >= 0) {
      if (offset < static_cast<std::uint64_t>(shift_)) return false;
      position = offset - static_cast<std::uint64_t>(shift_);
      return true;
    }
    const std::uint64_t ahead = static_cast<std::uint64_t>(-shift_);
    if (offset > UINT64_MAX - ahead) return false;
    position = offset + ahead;
    return true;
  }

  std::vector<std::unique_ptr<ReadOnlyFile>> files_;
  std::int64_t shift_ = 0;
};

bool HasDescriptor(ImageSource& source) {
  unsigned char descriptor[kXdvdfsDescriptorSize];
  return source.ReadAt(kXdvdfsDescriptorOffset, descriptor, sizeof descriptor) && HasXdvdfsMagic(descriptor);
}

constexpr std::string_view kDataPrefix = "Data";
constexpr std::size_t kDataDigits = 4;

// The number of a data file's name: "Data" and exactly four decimal digits. Any other name is not
// one of the package's files; a copy Windows Explorer made ("Data0000 - Copy") would otherwise
// sort among them and shift every later file.
std::optional<std::size_t> DataFileNumber(std::string_view name) {
  if (name.size() != kDataPrefix.size() + kDataDigits || !name.starts_with(kDataPrefix)) return std::nullopt;
  std::size_t number = 0;
  for (const char digit : name.substr(kDataPrefix.size())) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + static_cast<std::size_t>(digit - '0');
  }
  return number;
}

// The regular files of the folder named as data files, in number order.
std::vector<std::pair<std::size_t, std::filesystem::path>> ListDataFiles(const std::filesystem::path& folder) {
  std::vector<std::pair<std::size_t, std::filesystem::path>> kept;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code status_error;
    if (!it->is_regular_file(status_error) || status_error) continue;
    if (const std::optional<std::size_t> number = DataFileNumber(PathToUtf8(it->path().filename()))) {
      kept.emplace_back(*number, it->path());
    }
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

// Data0000, Data0001, ... without a gap: a missing file would shift every later one.
bool NumberedWithoutGaps(const std::vector<std::pair<std::size_t, std::filesystem::path>>& files) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].first != i) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<ImageSource> OpenGodPackage(const std::filesystem::path& package, std::string& error) {
  std::filesystem::path folder = package;
  folder += ".data";
  const std::string folder_name = PathToUtf8(folder.filename());
  if (KindOf(folder) != FileKind::RealFolder) {
    error = "The folder \"" + folder_name + "\" must be next to the package file (it holds the game data).";
    return nullptr;
  }
  const std::vector<std::pair<std::size_t, std::filesystem::path>> names = ListDataFiles(folder);
  if (names.empty()) {
    error = "\"" + folder_name + "\" contains no Data0000... files.";
    return nullptr;
  }
  if (!NumberedWithoutGaps(names)) {
    error = "The Games on Demand data is incomplete or damaged.";
    return nullptr;
  }
  std::vector<std::unique_ptr<ReadOnlyFile>> files;
  for (const auto& [number, name] : names) files.push_back(OpenRegularFile(name));
  auto source = std::make_unique<GodSource>(std::move(files));
  if (HasDescriptor(*source)) return source;
  if (const std::optional<std::int64_t> shift = EnhancedLayoutShift(package)) {
    source->SetShift(*shift);
    if (HasDescriptor(*source)) return source;
  }
  error = "The Games on Demand data is incomplete or damaged.";
  return nullptr;
}

}  // namespace launcher
