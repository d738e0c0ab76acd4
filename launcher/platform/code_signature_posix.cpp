#include "launcher/platform/code_signature.h"

namespace launcher {

// Nothing here runs Windows programs, so nothing is ever found signed: a caller that asks takes
// the path of a file it must not run.
CodeSignature ReadCodeSignature(const std::filesystem::path&) { return {}; }

}  // namespace launcher
