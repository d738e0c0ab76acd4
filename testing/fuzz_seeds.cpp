/*
 * Looks through the arguments for the seed flag; the first match builds the seeds, writes one file
 * for each and ends the process. Without a match it returns and make_seeds is never called.
 */
#include "testing/fuzz_seeds.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testing_support {

void HandleSeedRequest(int argc, char** argv, const std::function<std::vector<std::string>()>& make_seeds) {
  const std::string flag = "--write-seeds=";
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.compare(0, flag.size(), flag) != 0) continue;
    const std::filesystem::path folder = argument.substr(flag.size());
    std::filesystem::create_directories(folder);
    const std::vector<std::string> seeds = make_seeds();
    for (std::size_t n = 0; n < seeds.size(); ++n) {
      // The folder is not emptied first: writing 3 seeds where 5 lay before replaces seed-0 to
      // seed-2 and leaves seed-3 and seed-4.
      std::ofstream out(folder / ("seed-" + std::to_string(n)), std::ios::binary | std::ios::trunc);
      out.write(seeds[n].data(), static_cast<std::streamsize>(seeds[n].size()));
      if (!out) {
        std::fprintf(stderr, "cannot write the seeds into %s\n", folder.string().c_str());
        std::exit(1);
      }
    }
    std::printf("wrote %zu seeds into %s\n", seeds.size(), folder.string().c_str());
    std::exit(0);
  }
}

}  // namespace testing_support
