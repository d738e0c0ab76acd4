// What a player brings to a whole build, for the tests and benchmarks that run orvane-cli-fixtures
// from the first step to the last: the stand-in tool archives served from the loopback server with
// the table that names them, the fixture game's disc image, Title Update #2 and a folder of two
// DLC packs. Everything is written below one folder; the server runs until the object goes.
#ifndef ORVANE_TESTING_WHOLE_BUILD_H
#define ORVANE_TESTING_WHOLE_BUILD_H

#include <filesystem>
#include <string>
#include <vector>

#include "testing/http_server.h"
#include "testing/tool_archives.h"

namespace testing_support {

class WholeBuildInputs {
 public:
  explicit WholeBuildInputs(const std::filesystem::path& folder);

  // The arguments of orvane-cli-fixtures (without the program) for a first build into `install`
  // from the player's files, and for a rebuild of what is installed there.
  std::vector<std::string> FirstBuild(const std::filesystem::path& install) const;
  std::vector<std::string> Rebuild(const std::filesystem::path& install) const;

  HttpServer& server() { return server_; }
  const std::vector<ToolArchive>& archives() const { return archives_; }

 private:
  std::vector<std::string> Common(const std::filesystem::path& install) const;

  std::filesystem::path folder_;
  std::vector<ToolArchive> archives_;
  HttpServer server_;
};

}  // namespace testing_support

#endif
