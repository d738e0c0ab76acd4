// A DestinationWriter platform that does what the real one does, for the tests' platforms that
// change a few of its steps (hold or fail a flush, refuse every new file) and pass the rest on.
#ifndef ORVANE_TESTING_WRAPPED_WRITER_PLATFORM_H
#define ORVANE_TESTING_WRAPPED_WRITER_PLATFORM_H

#include <memory>
#include <utility>
#include <vector>

#include "launcher/platform/destination_writer_platform.h"

namespace testing_support {

// Holds another platform and passes each step below to it, with arguments and result unchanged. A
// derived class overrides just the steps it wants to disturb and calls the method here when the
// real work should still happen, since the wrapped platform itself is private.
class WrappedWriterPlatform : public launcher::DestinationWriter::Platform {
 public:
  // Takes over the platform, which must not be null: the methods call through it without a check.
  explicit WrappedWriterPlatform(std::unique_ptr<launcher::DestinationWriter::Platform> real)
      : real_(std::move(real)) {}

  launcher::WriteStatus OpenRoot(const std::filesystem::path& root, bool create) override {
    return real_->OpenRoot(root, create);
  }
  // `shown` is the caller's own variable, so what the real platform stores there is kept even when
  // an override calls this method and then returns another status.
  launcher::WriteStatus EnterFolder(const std::vector<std::filesystem::path>& parts, std::size_t count, bool create,
                                    std::filesystem::path& shown) override {
    return real_->EnterFolder(parts, count, create, shown);
  }
  bool HasFileOfSize(const std::filesystem::path& name, std::uint64_t size) override {
    return real_->HasFileOfSize(name, size);
  }
  // The caller gets the real platform's `state` itself, not a wrapper around it. An override here
  // can refuse or delay the creation, but does not see what is later done through the state.
  launcher::WriteStatus CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& temporary,
                                        const std::filesystem::path& target,
                                        std::unique_ptr<launcher::DestinationFile::State>& state) override {
    return real_->CreateTemporary(name, temporary, target, state);
  }
  launcher::WriteStatus FlushFolder(const std::filesystem::path& shown) override { return real_->FlushFolder(shown); }
  launcher::WriteStatus OpenInPlace(const std::filesystem::path& name, const std::filesystem::path& target,
                                    bool truncate, launcher::InPlaceFile& file) override {
    return real_->OpenInPlace(name, target, truncate, file);
  }
  launcher::WriteStatus OpenExisting(const std::filesystem::path& name, const std::filesystem::path& target,
                                     std::unique_ptr<launcher::AppendingFile::State>& state) override {
    return real_->OpenExisting(name, target, state);
  }

 private:
  std::unique_ptr<launcher::DestinationWriter::Platform> real_;
};

}  // namespace testing_support

#endif
