/*
 * Makes writer platforms that answer each request for a file with a prepared failure.
 * RefusedWrites keeps that failure and a counter; its factory hands both to every
 * RefusingPlatform, whose three overrides all end in Refuse. Refusal builds a failure of the usual
 * shape for a test to pass in.
 */
#include "testing/refused_writes.h"

#include <utility>

#include "testing/wrapped_writer_platform.h"

namespace testing_support {
namespace {

using launcher::DestinationFile;
using launcher::DestinationWriter;
using launcher::WriteStatus;

class RefusingPlatform final : public WrappedWriterPlatform {
 public:
  // The real platform is wrapped, so calls not overridden here are left to WrappedWriterPlatform.
  // The failure is the platform's own copy, while the counter is a reference to the one in
  // RefusedWrites.
  RefusingPlatform(WriteStatus failure, std::atomic<int>& refused)
      : WrappedWriterPlatform(DestinationWriter::Platform::Make()), failure_(std::move(failure)), refused_(refused) {}

  WriteStatus CreateTemporary(const std::filesystem::path&, const std::filesystem::path&,
                              const std::filesystem::path& target, std::unique_ptr<DestinationFile::State>&) override {
    return Refuse(target);
  }
  WriteStatus OpenInPlace(const std::filesystem::path&, const std::filesystem::path& target, bool,
                          launcher::InPlaceFile&) override {
    return Refuse(target);
  }
  WriteStatus OpenExisting(const std::filesystem::path&, const std::filesystem::path& target,
                           std::unique_ptr<launcher::AppendingFile::State>&) override {
    return Refuse(target);
  }

 private:
  // Counts first, then answers with a copy of the failure that names the file asked for, so one
  // prepared status serves for many paths.
  WriteStatus Refuse(const std::filesystem::path& target) {
    ++refused_;
    WriteStatus status = failure_;
    status.path = target;
    return status;
  }

  const WriteStatus failure_;
  std::atomic<int>& refused_;
};

}  // namespace

WriteStatus Refusal(launcher::SystemRefusal refusal, std::string system_text) {
  WriteStatus status;
  status.failure = launcher::WriteFailure::CannotCreate;
  status.system_text = std::move(system_text);
  status.refusal = refusal;
  return status;
}

RefusedWrites::RefusedWrites(WriteStatus failure) : failure_(std::move(failure)) {}

std::function<std::unique_ptr<DestinationWriter::Platform>()> RefusedWrites::Platforms() {
  // Captures the RefusedWrites object by pointer, so the factory itself must not outlive it
  // either.
  return [this] { return std::make_unique<RefusingPlatform>(failure_, refused_); };
}

}  // namespace testing_support
