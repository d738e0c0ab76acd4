// Everything a build step uses of the world, in one record: running tools, downloading, hashing,
// free space, the launcher's environment, the system folder, sleeping, the machine's size, the
// running game, the shell and the elevated start, plus the fixed values a test replaces (the
// supported release's digests, the tool table, the tar program, the runtime's address). The launcher fills it with the
// real services once (RealStepServices); a test fills it with fakes, or with the real services pointed at temporary
// folders and the loopback server.
#ifndef ORVANE_LAUNCHER_STEPS_STEP_SERVICES_H
#define ORVANE_LAUNCHER_STEPS_STEP_SERVICES_H

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "launcher/content/expected_digests.h"
#include "launcher/platform/callbacks.h"
#include "launcher/platform/remove_path.h"
#include "launcher/steps/vc_runtime.h"
#include "launcher/tools/archive_unpack.h"
#include "launcher/tools/download.h"
#include "launcher/tools/process.h"
#include "launcher/tools/sha256.h"
#include "launcher/tools/tool_table.h"

namespace launcher {

// As FreeBytesAt: the current user's free bytes on the drive of the path (or of its nearest
// existing ancestor); 0 when unknown.
using FreeBytesFn = std::function<std::uint64_t(const std::filesystem::path& path)>;
// The launcher's own environment as "NAME=value" entries.
using EnvironmentFn = std::function<std::vector<std::wstring>()>;
using SystemFolderFn = std::function<std::filesystem::path()>;
using SleepFn = std::function<void(std::chrono::milliseconds)>;
// As std::thread::hardware_concurrency: the hardware threads the system reports; 0 when unknown.
using HardwareThreadsFn = std::function<unsigned()>;
// As PhysicalMemoryBytes: the machine's total memory in bytes; 0 when unknown.
using PhysicalMemoryFn = std::function<std::uint64_t()>;
// As GameIsRunning: the install folder's rf2.exe is held by the running game.
using GameRunningFn = std::function<bool(const std::filesystem::path& install)>;
// As OpenWithShell: the shell's "open" of a file, in the file's folder; nothing is reported.
using ShellOpenFn = std::function<void(const std::filesystem::path& file)>;
// As SignedByMicrosoft: a trusted signature whose signer is Microsoft Corporation.
using SignatureCheckFn = std::function<bool(const std::filesystem::path& file)>;
// As RunElevatedAndWait: true when the program was started elevated and has ended.
using ElevatedRunFn = std::function<bool(const std::filesystem::path& program, const std::wstring& parameters)>;
// As RemoveTree: a folder with everything in it; `error` is the removal's error.
using RemoveTreeFn = std::function<void(const std::filesystem::path& folder, std::error_code& error)>;

struct StepServices {
  RunProcessFn run_process;
  DownloadFn download;
  HashFileFn sha256_file;
  FreeBytesFn free_bytes;
  EnvironmentFn environment;
  SystemFolderFn system_folder;
  SleepFn sleep;
  HardwareThreadsFn hardware_threads;  // with physical_memory, how many compiler jobs run at once
  PhysicalMemoryFn physical_memory;
  GameRunningFn game_running;            // the install step waits while it says so
  ShellOpenFn open_with_shell;           // restarts a game that closed for the update
  SignatureCheckFn signed_by_microsoft;  // before the runtime installer runs
  ElevatedRunFn run_elevated;            // the runtime installer
  // Empties the build folder for the clean retry. A test replaces it with a removal that reports no
  // error and leaves a name behind, as Windows does with a file another program holds open with
  // delete sharing.
  RemoveTreeFn remove_tree = RemoveTree;
  ExpectedDigests digests;  // the release the game step checks the extracted executable against
  ToolTable tools = BuiltInToolTable();
  std::filesystem::path tar = SystemTarPath();  // unpacks the tool archives
  // Unpacks them in the launcher's process where `tar` does not exist. A test wraps it to hold an
  // unpack halfway.
  UnpackArchiveFn unpack_archive = UnpackArchive;
  std::string vc_runtime_url = kVcRuntimeUrl;  // where the runtime installer comes from
};

// The record the launcher and orvane-cli build with.
StepServices RealStepServices();

}  // namespace launcher

#endif
