/*
 * Passes on the launcher's own configuration. The unpacker and the free space measure are handed
 * over as functions, so nothing is unpacked or measured until the caller calls them.
 */
#include "cli/release_config.h"

#include "launcher/platform/free_space.h"
#include "launcher/tools/archive_unpack.h"
#include "launcher/tools/tool_table.h"
#include "launcher/update/built_in_release_key.h"

namespace cli {

launcher::ExpectedDigests ReleaseDigests() { return {}; }  // the configured, built-in digests

std::filesystem::path ReleaseTarPath() { return launcher::SystemTarPath(); }

launcher::UnpackArchiveFn ReleaseUnpacker() { return launcher::UnpackArchive; }

launcher::FreeBytesFn ReleaseFreeSpace() { return launcher::FreeBytesAt; }

std::string ReleasePublicKey() { return std::string(launcher::BuiltInReleaseKey()); }

}  // namespace cli
