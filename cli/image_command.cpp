// orvane-cli image list PATH | image extract PATH DEST
#include <cstdio>
#include <system_error>

#include "cli/commands.h"
#include "cli/interrupt.h"
#include "launcher/content/game_identity.h"
#include "launcher/content/image_source.h"
#include "launcher/content/package_header.h"
#include "launcher/platform/json_text.h"
#include "launcher/platform/utf8.h"

namespace cli {
namespace {

// A Games on Demand package (by its header, or a file with its ".data" folder beside it) is read
// as one, so that a package whose folder is missing says so; anything else is tried as a disc
// image.
std::unique_ptr<launcher::ImageSource> OpenImage(const std::string& argument, std::string& error) {
  const std::optional<std::filesystem::path> path = launcher::PathFromUtf8(argument);
  if (!path) {
    error = "The path is not valid UTF-8.";
    return nullptr;
  }
  std::filesystem::path data = *path;
  data += ".data";
  std::error_code ignored;
  const launcher::PackageHeader header = launcher::ReadPackageHeader(*path);
  const bool god_header = header.recognised && header.content_type == launcher::kContentTypeGamesOnDemand;
  if (god_header ||
      (std::filesystem::is_regular_file(*path, ignored) && std::filesystem::is_directory(data, ignored))) {
    return launcher::OpenGodPackage(*path, error);
  }
  return launcher::OpenDiscImage(*path, error);
}

int List(const std::string& path) {
  std::string error;
  const std::unique_ptr<launcher::ImageSource> image = OpenImage(path, error);
  std::vector<launcher::ImageEntry> entries;
  if (!image || !image->ListFiles(entries, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (const launcher::ImageEntry& entry : entries) {
    std::printf("{\"path\":%s,\"is_directory\":%s,\"offset\":%llu,\"size\":%llu}\n",
                launcher::JsonString(entry.path).c_str(), entry.is_directory ? "true" : "false",
                static_cast<unsigned long long>(entry.offset), static_cast<unsigned long long>(entry.size));
  }
  return 0;
}

int Extract(const std::string& path, const std::string& dest_text) {
  std::string error;
  const std::optional<std::filesystem::path> dest = launcher::PathFromUtf8(dest_text);
  const std::unique_ptr<launcher::ImageSource> image = dest ? OpenImage(path, error) : nullptr;
  if (!dest) error = "The destination is not valid UTF-8.";
  if (!image) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  InstallInterruptHandler();
  int last_percent = -1;
  const auto progress = [&last_percent](std::uint64_t done, std::uint64_t total) {
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    if (percent == last_percent) return;
    last_percent = percent;
    std::fprintf(stderr, "extracted %llu of %llu bytes (%d%%)\n", static_cast<unsigned long long>(done),
                 static_cast<unsigned long long>(total), percent);
  };
  if (!image->ExtractAll(
          *dest, progress, [] { return Interrupted(); }, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int RunImage(const Arguments& args) {
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() == 3 && args[0] == "extract") return Extract(args[1], args[2]);
  return UsageError();
}

}  // namespace cli
