// Step 1 of every build: a complete, verified compiler toolchain in the install folder's
// "build-tools". Each archive is downloaded (or reused from "downloads" when its digest still
// matches), checked against the tool table, unpacked with the system's tar (or by the launcher
// itself where there is none, as under Wine and Proton) and marked with a ".ok" file; xwin then
// fetches Microsoft's libraries and SDK into "winsdk". Finished work is never done again, so an
// interrupted build resumes where it stopped.
#include <cstdio>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "launcher/platform/environment.h"
#include "launcher/platform/file_kind.h"
#include "launcher/platform/free_space.h"
#include "launcher/platform/path_list.h"
#include "launcher/platform/remove_path.h"
#include "launcher/platform/utf8.h"
#include "launcher/platform/wide_path.h"
#include "launcher/settings/folders.h"
#include "launcher/settings/install_folder_names.h"
#include "launcher/steps/all_steps.h"
#include "launcher/steps/marker_file.h"
#include "launcher/steps/tar_probe.h"
#include "launcher/steps/tool_unpack.h"
#include "launcher/update/package_containment.h"

namespace launcher {
namespace {

constexpr std::uint64_t kToolsFreeBytes = 7'000'000'000;
constexpr wchar_t kForceXzVariable[] = L"ORVANE_FORCE_XZ";

struct ToolchainLayout {
  std::filesystem::path tools;
  std::filesystem::path downloads;
  std::filesystem::path xz_bin;  // where xz.exe is, and the LLVM unpack's working folder
  std::filesystem::path winsdk;
  std::filesystem::path xwin_cache;

  explicit ToolchainLayout(const std::filesystem::path& install)
      : tools(ToolsFolder(install)),
        downloads(tools / "downloads"),
        xz_bin(tools / "xz" / "bin_x86-64"),
        winsdk(tools / "winsdk"),
        xwin_cache(tools / "xwin-cache") {}
};

// One row of the work list and how it is unpacked.
struct ToolWork {
  const ToolArchive* tool = nullptr;
  bool flat = false;        // the archive has no top folder of its own: unpack into the row's folder
  bool is_xz = false;       // xz.exe must be there afterwards
  bool needs_xz = false;    // LLVM where the system tar cannot read .tar.xz: xz first on PATH
  bool in_process = false;  // there is no system tar: the launcher unpacks it itself
};

// "PATH=" in any letter case, as Windows names the variable however it was first written.
bool IsPathEntry(const std::wstring& entry) {
  if (entry.size() < 5 || entry[4] != L'=') return false;
  const wchar_t* name = L"PATH";
  for (std::size_t i = 0; i < 4; ++i) {
    if ((entry[i] & ~0x20) != name[i]) return false;
  }
  return true;
}

bool Installed(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder, error) && MarkerExists(folder / ".ok");
}

// The launcher's environment with xz's folder in front of PATH, so the system tar finds xz.exe
// when it meets a .tar.xz.
std::vector<std::wstring> EnvironmentWithXz(std::vector<std::wstring> environment,
                                            const std::filesystem::path& xz_bin) {
  const std::wstring folder = PathToWide(xz_bin);
  for (std::wstring& entry : environment) {
    if (IsPathEntry(entry)) {
      entry = L"PATH=" + folder + kPathListSeparator + entry.substr(5);
      return environment;
    }
  }
  environment.push_back(L"PATH=" + folder + kPathListSeparator + kSystemProgramFolder);
  return environment;
}

// Whole megabytes, with one decimal below 10 MB: a resume at 300,000 bytes is "0.3", not "0".
std::string Megabytes(std::uint64_t bytes) {
  const double megabytes = static_cast<double>(bytes) / 1e6;
  char text[32];
  std::snprintf(text, sizeof(text), megabytes < 9.95 ? "%.1f" : "%.0f", megabytes);
  return text;
}

void ReportDownload(StepReporter& report, const ToolArchive& tool, std::size_t index, std::size_t rows,
                    std::uint64_t received, std::uint64_t total) {
  char text[160];
  std::snprintf(text, sizeof(text), "Downloading %s: %.0f / %.0f MB", tool.label.c_str(),
                static_cast<double>(received) / 1e6, static_cast<double>(total) / 1e6);
  const float progress =
      total == 0 ? -1.0f
                 : static_cast<float>((static_cast<double>(index) + static_cast<double>(received) / total) / rows);
  const WorkAmount work = total == 0 ? WorkAmount{} : WorkAmount{WorkUnit::Bytes, received, total};
  report.SetDetail(kToolchainStep, text, progress, work);
}

// An archive left in "downloads" by an interrupted build is kept when it is the one the table
// names; otherwise it is fetched and checked. The pinned digest makes it safe to continue a
// download that broke off: whatever bytes are reused, the whole archive is checked.
bool FetchArchive(const ToolWork& work, const std::filesystem::path& archive, std::size_t index, std::size_t rows,
                  StepReporter& report, const StepServices& services) {
  const ToolArchive& tool = *work.tool;
  std::error_code error;
  if (std::filesystem::exists(archive, error) && services.sha256_file(archive, {}) == tool.sha256) return true;
  report.Log("Downloading " + tool.label);
  std::string download_error;
  const bool downloaded = services.download(
      tool.url, archive,
      [&](std::uint64_t received, std::uint64_t total) { ReportDownload(report, tool, index, rows, received, total); },
      CancelOf(report),
      [&](std::uint64_t from) {
        report.Log("Resuming the download of " + tool.label + " at " + Megabytes(from) + " MB");
      },
      download_error);
  if (!downloaded) {
    report.Fail(kToolchainStep, download_error);
    return false;
  }
  if (services.sha256_file(archive, {}) != tool.sha256) {
    RemovePath(archive, error);
    report.Fail(kToolchainStep, "The download of " + tool.label + " is damaged (checksum mismatch). Please try again.");
    return false;
  }
  return true;
}

// The names of the links directly in a folder. The player may have made some of the tool folders
// links to another drive; an archive must not add any.
std::set<std::filesystem::path> LinksIn(const std::filesystem::path& folder) {
  std::set<std::filesystem::path> links;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (KindOf(it->path()) == FileKind::Link) links.insert(it->path().filename());
  }
  return links;
}

// Removes the links in build-tools that were not there before tar ran, and says whether there were
// any: an archive could only have made them to lead elsewhere, and the next run must not follow
// them either. Only the link itself goes, never what it leads to.
bool RemoveNewLinks(const ToolchainLayout& layout, const std::set<std::filesystem::path>& links_before) {
  bool found = false;
  for (const std::filesystem::path& link : LinksIn(layout.tools)) {
    if (links_before.count(link) != 0) continue;
    found = true;
    std::error_code ignored;
    RemovePath(layout.tools / link, ignored);
  }
  return found;
}

// What tar made is followed by everything that comes after (the compile runs these programs, the
// next downloads land beside them), so it must stay inside the tool's folder.
bool UnpackStaysInside(const ToolWork& work, const ToolchainLayout& layout,
                       const std::set<std::filesystem::path>& links_before, StepReporter& report) {
  const std::filesystem::path folder = layout.tools / work.tool->folder;
  const bool new_links = RemoveNewLinks(layout, links_before);
  if (!new_links && UnpackedStaysInside(folder)) return true;
  report.Log(work.tool->label + ": what was unpacked does not stay inside " + PathToUtf8(folder) +
             " (a link or a file with other names leads out of it, or the folder is missing).");
  return false;
}

bool UnpackWithTar(const ToolWork& work, const std::filesystem::path& archive, const ToolchainLayout& layout,
                   StepReporter& report, const StepServices& services) {
  const std::filesystem::path destination = work.flat ? layout.tools / work.tool->folder : layout.tools;
  std::error_code error;
  std::filesystem::create_directories(destination, error);
  const std::wstring command = Quoted(services.tar) + L" -xf " + Quoted(archive) + L" -C " + Quoted(destination);
  const std::filesystem::path working = work.needs_xz ? layout.xz_bin : layout.tools;
  const std::vector<std::wstring> environment =
      work.needs_xz ? EnvironmentWithXz(services.environment(), layout.xz_bin) : std::vector<std::wstring>{};
  const std::set<std::filesystem::path> links_before = LinksIn(layout.tools);
  const int result = services.run_process(
      command, working, environment, [&](const std::string& line) { report.Log(line); }, CancelOf(report));
  if (result != 0) RemoveNewLinks(layout, links_before);
  return result == 0 && UnpackStaysInside(work, layout, links_before, report);
}

bool UnpackArchive(const ToolWork& work, const std::filesystem::path& archive, const ToolchainLayout& layout,
                   StepReporter& report, const StepServices& services) {
  const ToolArchive& tool = *work.tool;
  report.SetDetail(kToolchainStep, "Unpacking " + tool.label + "...", -1.0f);
  report.Log("Unpacking " + tool.label);
  const bool unpacked = work.in_process ? UnpackToolInProcess(tool, work.flat, archive, layout.tools, report, services)
                                        : UnpackWithTar(work, archive, layout, report, services);
  if (!unpacked) {
    report.Fail(kToolchainStep, "Unpacking " + tool.label +
                                    " failed (see the log). Check that the drive has free space and that antivirus "
                                    "software isn't blocking the launcher, then press Build again.");
    return false;
  }
  std::error_code error;
  if (work.is_xz && !std::filesystem::exists(layout.xz_bin / "xz.exe", error)) {
    report.Fail(kToolchainStep, "Unpacking xz failed: xz.exe is missing.");
    return false;
  }
  return true;
}

bool InstallTool(const ToolWork& work, std::size_t index, std::size_t rows, const ToolchainLayout& layout,
                 StepReporter& report, const StepServices& services) {
  const std::filesystem::path folder = layout.tools / work.tool->folder;
  if (Installed(folder)) return true;
  const std::filesystem::path archive = layout.downloads / ArchiveFileName(*work.tool);
  if (!FetchArchive(work, archive, index, rows, report, services)) return false;
  if (!UnpackArchive(work, archive, layout, report, services)) return false;
  WriteMarker(folder, ".ok");
  std::error_code ignored;
  RemovePath(archive, ignored);  // several hundred megabytes no longer needed
  return true;
}

// Microsoft's compiler libraries and the Windows SDK, fetched by xwin into a fresh "winsdk".
bool RunXwin(const ToolchainLayout& layout, StepReporter& report, const StepServices& services) {
  if (MarkerExists(layout.winsdk / ".ok")) return true;
  report.SetDetail(kToolchainStep,
                   "Downloading Microsoft's C++ build libraries and Windows SDK (about 1 GB, needed to compile; not "
                   "the Visual C++ Redistributable)...",
                   -1.0f);
  report.Log("Running xwin");
  std::error_code ignored;
  RemoveTree(layout.winsdk, ignored);
  const std::filesystem::path xwin = layout.tools / services.tools.xwin.folder / "xwin.exe";
  const std::wstring command =
      Quoted(xwin) + L" --accept-license --arch x86_64 --cache-dir " + Quoted(layout.xwin_cache) +
      L" splat --use-winsysroot-style --preserve-ms-arch-notation --disable-symlinks --output " + Quoted(layout.winsdk);
  const int result = services.run_process(
      command, layout.tools, {}, [&](const std::string& line) { report.Log(line); }, CancelOf(report));
  if (result != 0) {
    report.Fail(kToolchainStep,
                "Downloading Microsoft's C++ build libraries failed (see the log). Check your internet connection and "
                "try again.");
    return false;
  }
  RemoveTree(layout.xwin_cache, ignored);
  WriteMarker(layout.winsdk, ".ok");
  return true;
}

// Only the system tar needs xz: the launcher's own unpack decompresses .tar.xz itself.
bool XzNeeded(const ToolchainLayout& layout, bool system_tar, const StepServices& services) {
  if (!system_tar || Installed(layout.tools / services.tools.llvm.folder)) return false;
  if (FindEnvironmentValue(services.environment(), kForceXzVariable)) return true;
  return !TarHasXz(services.tar, services.run_process);
}

std::vector<ToolWork> WorkList(bool xz_needed, bool system_tar, const ToolTable& tools) {
  std::vector<ToolWork> work;
  if (xz_needed) work.push_back({.tool = &tools.xz, .flat = true, .is_xz = true});
  work.push_back({.tool = &tools.llvm, .needs_xz = xz_needed});
  work.push_back({.tool = &tools.cmake});
  work.push_back({.tool = &tools.ninja, .flat = true});
  work.push_back({.tool = &tools.xwin});
  for (ToolWork& row : work) row.in_process = !system_tar;
  return work;
}

bool CheckPreconditions(const ToolchainLayout& layout, StepReporter& report, const StepServices& services) {
  const std::uint64_t free_bytes = services.free_bytes(layout.tools);
  if (free_bytes < kToolsFreeBytes) {
    report.Fail(kToolchainStep, "Not enough free space on the drive with " + PathToUtf8(layout.tools) +
                                    ": the build tools need about " + FormatGigabytes(kToolsFreeBytes) + " (" +
                                    FormatGigabytes(free_bytes) + " free).");
    return false;
  }
  return true;
}

}  // namespace

bool ToolchainStep(const BuildRequest& request, StepReporter& report, const StepServices& services) {
  report.SetRunning(kToolchainStep);
  const ToolchainLayout layout(request.install_dir);
  if (MarkerExists(layout.tools / kToolchainMarkerName)) {
    report.MarkSkipped(kToolchainStep, "Already downloaded.");
    return true;
  }
  std::error_code ignored;
  std::filesystem::create_directories(layout.downloads, ignored);
  if (!CheckPreconditions(layout, report, services)) return false;

  const bool system_tar = SystemTarExists(services.tar);
  if (!system_tar) {
    report.Log("This Windows has no tar.exe (" + PathToUtf8(services.tar) +
               "), so Orvane unpacks the build tools itself.");
  }
  const bool xz_needed = XzNeeded(layout, system_tar, services);
  if (xz_needed) report.Log("This Windows tar.exe can't unpack .tar.xz by itself; fetching xz for it.");
  const std::vector<ToolWork> work = WorkList(xz_needed, system_tar, services.tools);
  for (std::size_t i = 0; i < work.size(); ++i) {
    if (!InstallTool(work[i], i, work.size(), layout, report, services)) return false;
  }
  if (!RunXwin(layout, report, services)) return false;
  WriteMarker(layout.tools, kToolchainMarkerName);
  report.SetState(kToolchainStep, StepState::Done);
  return true;
}

}  // namespace launcher
