// A DestinationWriter platform that refuses every new file as a system refuses a folder Orvane may
// not write into (Program Files, a read-only drive, Controlled folder access): the writer's
// temporary files, the build log and the install folder's lock all fail with the status given,
// whatever the machine running the test allows. Folders are entered through the real platform.
#ifndef ORVANE_TESTING_REFUSED_WRITES_H
#define ORVANE_TESTING_REFUSED_WRITES_H

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "launcher/platform/destination_writer_platform.h"

namespace testing_support {

// A failure to create, with the system's refusal and words.
launcher::WriteStatus Refusal(launcher::SystemRefusal refusal, std::string system_text = "Access is denied.");

class RefusedWrites {
 public:
  explicit RefusedWrites(launcher::WriteStatus failure);

  // For FolderAccess::writer_platform; each platform it makes counts into this object, which must
  // outlive them.
  std::function<std::unique_ptr<launcher::DestinationWriter::Platform>()> Platforms();

  // The files refused so far.
  int refused() const { return refused_.load(); }

 private:
  launcher::WriteStatus failure_;
  std::atomic<int> refused_{0};
};

}  // namespace testing_support

#endif
