// Fuzz targets make their own seed corpus from our builders. Called from LLVMFuzzerInitialize:
// when the arguments hold --write-seeds=DIR, the seeds are written there (seed-0, seed-1, ...)
// and the program exits; otherwise nothing happens and libFuzzer runs as usual.
#ifndef ORVANE_TESTING_FUZZ_SEEDS_H
#define ORVANE_TESTING_FUZZ_SEEDS_H

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

void HandleSeedRequest(int argc, char** argv, const std::function<std::vector<std::string>()>& make_seeds);

}  // namespace testing_support

#endif
