#include "testing/refused_writes.h"

#include <utility>

namespace testing_support {
namespace {

using launcher::DestinationFile;
using launcher::DestinationWriter;
using launcher::WriteStatus;

class RefusingPlatform final : public DestinationWriter::Platform {
 public:
  RefusingPlatform(WriteStatus failure, std::atomic<int>& refused)
      : real_(DestinationWriter::Platform::Make()), failure_(std::move(failure)), refused_(refused) {}

  WriteStatus OpenRoot(const std::filesystem::path& root, bool create) override {
    return real_->OpenRoot(root, create);
  }
  WriteStatus EnterFolder(const std::vector<std::filesystem::path>& parts, std::size_t count, bool create,
                          std::filesystem::path& shown) override {
    return real_->EnterFolder(parts, count, create, shown);
  }
  bool HasFileOfSize(const std::filesystem::path& name, std::uint64_t size) override {
    return real_->HasFileOfSize(name, size);
  }
  WriteStatus CreateTemporary(const std::filesystem::path&, const std::filesystem::path& target,
                              std::unique_ptr<DestinationFile::State>&) override {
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
  WriteStatus FlushFolder(const std::filesystem::path& shown) override { return real_->FlushFolder(shown); }

 private:
  WriteStatus Refuse(const std::filesystem::path& target) {
    ++refused_;
    WriteStatus status = failure_;
    status.path = target;
    return status;
  }

  std::unique_ptr<DestinationWriter::Platform> real_;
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
  return [this] { return std::make_unique<RefusingPlatform>(failure_, refused_); };
}

}  // namespace testing_support
