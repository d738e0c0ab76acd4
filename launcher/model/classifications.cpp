/*
 * Runs each classification on a std::async task and queues its future in model.pending, which the
 * frame loop polls without blocking. A task works on copies and hands back a Routed, so the model
 * is changed only by the thread that collects. A Routed carries either a whole DLC scan or one
 * verdict, and Apply decides from that which slot it fills or whether it goes back to the caller
 * as unplaced.
 */
#include "launcher/model/classifications.h"

#include <chrono>
#include <future>

#include "launcher/content/classify.h"

namespace launcher {
namespace {

// Runs on the task's own thread with its own copies of the inputs.
Routed ClassifyTask(std::filesystem::path path, bool scan_for_dlc, ExpectedDigests digests) {
  return Classify(path, scan_for_dlc, digests);
}

Routed ClassifyOnDlcStepTask(std::filesystem::path path, ExpectedDigests digests) {
  return ClassifyOnDlcStep(path, digests);
}

void Append(LauncherModel& model, const std::filesystem::path& path, std::future<Routed> result) {
  PendingClassification entry;
  entry.path = path;
  entry.result = std::move(result);
  model.pending.push_back(std::move(entry));
}

bool IsReady(const std::future<Routed>& result) {
  return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Applies one result as the content slots expect; false when it fits no slot.
bool Apply(LauncherModel& model, Routed routed) {
  if (routed.scanned) {
    model.dlc_state = std::move(routed.scan);
    return true;
  }
  Verdict& item = routed.item;
  switch (item.kind) {
    case ContentKind::Dlc:
      // The sign is tested before the cast, which would turn -1 into a huge index.
      if (!item.ok || item.dlc_slot < 0 || item.dlc_slot >= static_cast<std::int32_t>(model.dlc_state.dlc.size())) {
        return false;
      }
      model.dlc_state.dlc[static_cast<std::size_t>(item.dlc_slot)] = std::move(item);
      return true;
    case ContentKind::TitleUpdate:
      model.update_slot = std::move(item);
      return true;
    case ContentKind::Game:
      model.game_slot = std::move(item);
      return true;
    case ContentKind::None:
      break;
  }
  return false;
}

}  // namespace

void Add(LauncherModel& model, const std::filesystem::path& path, bool scan_for_dlc, const ExpectedDigests& digests) {
  // A deferred task would never answer ready to the zero-second poll, so the async policy is
  // needed for the entry to leave the queue.
  Append(model, path, std::async(std::launch::async, ClassifyTask, path, scan_for_dlc, digests));
}

void AddDroppedOnDlcStep(LauncherModel& model, const std::filesystem::path& path, const ExpectedDigests& digests) {
  Append(model, path, std::async(std::launch::async, ClassifyOnDlcStepTask, path, digests));
}

Collected CollectClassifications(LauncherModel& model) {
  Collected collected;
  for (auto it = model.pending.begin(); it != model.pending.end();) {
    if (!it->result.valid()) {  // nothing will ever arrive for it
      it = model.pending.erase(it);
      continue;
    }
    if (!IsReady(it->result)) {
      ++it;
      continue;
    }
    // get() leaves the future invalid even when it rethrows a task's exception; the entry, not yet
    // erased, is then dropped by the valid() check on the next call.
    Routed routed = it->result.get();
    it = model.pending.erase(it);
    const bool single_pack = !routed.scanned && routed.item.kind == ContentKind::Dlc;
    // Copied because Apply moves the verdict into its slot, while the caller may still need its
    // message or dlc_slot.
    Verdict item = routed.item;
    if (!Apply(model, std::move(routed))) {
      collected.unplaced.push_back(std::move(item));
    } else if (single_pack) {
      collected.dlc_packs.push_back(std::move(item));
    }
  }
  return collected;
}

}  // namespace launcher
