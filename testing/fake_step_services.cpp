/*
 * Builds a StepServices record whose functions note each request in one shared ServiceCalls and
 * answer from the object's public members. Every function captures this object, so records from
 * several Services calls share the same log and the same count of game checks. One mutex guards
 * both, since steps may call from several threads, and Calls takes it to copy the log. The answers
 * are read when a service is called, so a test may set them after it has obtained the record.
 */
#include "testing/fake_step_services.h"

#include "launcher/tools/sha256.h"

namespace testing_support {

FakeStepServices::FakeStepServices() = default;

launcher::StepServices FakeStepServices::Services() {
  launcher::StepServices services;
  // The log callback is ignored, so a step sees a process that prints nothing and ends at once
  // with the chosen exit code.
  services.run_process = [this](const std::wstring& command_line, const std::filesystem::path&,
                                const std::vector<std::wstring>&, const launcher::LogLineFn&,
                                const launcher::CancelFn&) {
    std::lock_guard<std::mutex> guard(lock_);
    calls_.processes.push_back(command_line);
    return process_exit_code;
  };
  // Fails every time and writes no file. The address is appended to download_error, so a test can
  // tell from the message which download failed.
  services.download = [this](const std::string& url, const std::filesystem::path&, const launcher::ProgressFn&,
                             const launcher::CancelFn&, const launcher::ResumeFn&, std::string& error) {
    std::lock_guard<std::mutex> guard(lock_);
    calls_.downloads.push_back(url);
    error = download_error + url;
    return false;
  };
  // The inner scope releases the lock before hashing, so a long hash does not block the other
  // services or Calls.
  services.sha256_file = [this](const std::filesystem::path& file, const launcher::CancelFn& cancel) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      calls_.hashes.push_back(file);
    }
    return launcher::Sha256File(file, cancel);
  };
  // This and the other plain answers are read without the lock, so change them only while no step
  // is running.
  services.free_bytes = [this](const std::filesystem::path&) { return free_bytes; };
  services.environment = [this] { return environment; };
  services.system_folder = [this] { return system_folder; };
  services.sleep = [this](std::chrono::milliseconds duration) {
    std::lock_guard<std::mutex> guard(lock_);
    calls_.sleeps.push_back(duration);
  };
  services.hardware_threads = [this] { return hardware_threads; };
  services.physical_memory = [this] { return physical_memory; };
  services.game_running = [this](const std::filesystem::path&) {
    std::lock_guard<std::mutex> guard(lock_);
    // The count goes up on every check, whichever folder is asked about. With game_running =
    // {true, false}, the first check gives true, the second false, and the third finds index 2
    // past the end and gives false too.
    const std::size_t check = game_checks_++;
    return check < game_running.size() && game_running[check];
  };
  services.open_with_shell = [this](const std::filesystem::path& file) {
    std::lock_guard<std::mutex> guard(lock_);
    calls_.opened.push_back(file);
  };
  services.signed_by_microsoft = [this](const std::filesystem::path& file) {
    std::lock_guard<std::mutex> guard(lock_);
    calls_.signature_checks.push_back(file);
    return signed_by_microsoft;
  };
  services.run_elevated = [this](const std::filesystem::path& program, const std::wstring& parameters) {
    std::lock_guard<std::mutex> guard(lock_);
    calls_.elevated.push_back(program);
    calls_.elevated_parameters.push_back(parameters);
    return elevated_start_succeeds;
  };
  return services;
}

ServiceCalls FakeStepServices::Calls() const {
  std::lock_guard<std::mutex> guard(lock_);
  return calls_;
}

}  // namespace testing_support
