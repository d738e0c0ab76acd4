#include "launcher/steps/build_request.h"

namespace launcher {

BuildRequest RebuildInstalledRequest(const std::filesystem::path& install, const std::filesystem::path& payload) {
  BuildRequest request;
  request.install_dir = install;
  request.payload_dir = payload;
  request.rebuild_installed = true;
  return request;
}

}  // namespace launcher
