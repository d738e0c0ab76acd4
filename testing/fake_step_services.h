// A StepServices record for step tests that records what a step asked of the world and answers
// as the test says. Hashing is real (steps hash files the test wrote); every other service is a
// fake: nothing is started, downloaded, opened or slept. A test changes any member it needs to, for
// example points `run_process` at the real RunProcess or `download` at the loopback server.
#ifndef ORVANE_TESTING_FAKE_STEP_SERVICES_H
#define ORVANE_TESTING_FAKE_STEP_SERVICES_H

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "launcher/steps/step_services.h"

namespace testing_support {

struct ServiceCalls {
  std::vector<std::wstring> processes;  // command lines, in order
  std::vector<std::string> downloads;   // addresses, in order
  std::vector<std::filesystem::path> hashes;
  std::vector<std::chrono::milliseconds> sleeps;
  std::vector<std::filesystem::path> opened;            // handed to the shell's "open"
  std::vector<std::filesystem::path> signature_checks;  // files whose signer was asked for
  std::vector<std::filesystem::path> elevated;          // programs started elevated
  std::vector<std::wstring> elevated_parameters;        // with these parameters
};

class FakeStepServices {
 public:
  FakeStepServices();

  // What the fakes answer.
  int process_exit_code = 0;  // every run_process call returns this
  std::uint64_t free_bytes = 100'000'000'000;
  std::vector<std::wstring> environment;
  std::filesystem::path system_folder;
  std::string download_error = "Download failed (no connection?): ";  // downloads fail with this + address
  unsigned hardware_threads = 4;
  std::uint64_t physical_memory = 16'000'000'000;
  std::vector<bool> game_running;  // the answers to "does the game run?" in turn; false once used up
  bool signed_by_microsoft = true;
  bool elevated_start_succeeds = true;

  // The record to hand a step or a pipeline. Its functions refer to this object, which must
  // outlive them.
  launcher::StepServices Services();

  // A copy of what was asked so far (the functions may run on other threads).
  ServiceCalls Calls() const;

 private:
  mutable std::mutex lock_;
  ServiceCalls calls_;
  std::size_t game_checks_ = 0;
};

}  // namespace testing_support

#endif
