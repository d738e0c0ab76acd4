/*
 * Classifies added paths on background threads and files the results in the content slots. Add
 * starts a task and queues its future in app.pending; CollectClassifications, called repeatedly,
 * takes the finished ones without waiting and returns the items that fit no slot.
 */
#include "launcher/app/classifications.h"

#include <chrono>
#include <future>

#include "launcher/content/router.h"

namespace launcher {
namespace {

// Runs on the task's own thread with its own copies of the inputs.
Routed ClassifyTask(std::filesystem::path path, bool scan_for_dlc, ExpectedDigests digests) {
  return Classify(path, scan_for_dlc, digests);
}

// A zero wait just polls the future, so the calling thread does not block.
bool IsReady(const std::future<Routed>& result) {
  return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Applies one result as the content slots expect; false when it fits no slot.
bool Apply(AppState& app, Routed routed) {
  // A scan replaces the whole DLC state, items placed earlier included.
  if (routed.scanned) {
    app.dlc_state = std::move(routed.scan);
    return true;
  }
  Verdict& item = routed.item;
  switch (item.kind) {
    case ContentKind::Dlc:
      // The slot indexes the list directly: with 3 entries, 0 to 2 fit, -1 and 3 do not.
      if (!item.ok || item.dlc_slot < 0 || item.dlc_slot >= static_cast<std::int32_t>(app.dlc_state.dlc.size())) {
        return false;
      }
      app.dlc_state.dlc[static_cast<std::size_t>(item.dlc_slot)] = std::move(item);
      return true;
    case ContentKind::TitleUpdate:
      app.update_slot = std::move(item);
      return true;
    case ContentKind::Game:
      app.game_slot = std::move(item);
      return true;
    case ContentKind::None:
      break;
  }
  return false;
}

}  // namespace

void Add(AppState& app, const std::filesystem::path& path, bool scan_for_dlc, const ExpectedDigests& digests) {
  PendingClassification entry;
  entry.path = path;
  // The async policy forces a thread; a deferred task would never report ready, and its entry
  // would stay pending.
  entry.result = std::async(std::launch::async, ClassifyTask, path, scan_for_dlc, digests);
  app.pending.push_back(std::move(entry));
}

std::vector<Verdict> CollectClassifications(AppState& app) {
  std::vector<Verdict> unplaced;
  for (auto it = app.pending.begin(); it != app.pending.end();) {
    if (!it->result.valid()) {  // nothing will ever arrive for it
      it = app.pending.erase(it);
      continue;
    }
    if (!IsReady(it->result)) {
      ++it;
      continue;
    }
    Routed routed = it->result.get();
    it = app.pending.erase(it);
    // Copied first, because Apply may move the item away.
    Verdict item = routed.item;
    if (!Apply(app, std::move(routed))) unplaced.push_back(std::move(item));
  }
  return unplaced;
}

}  // namespace launcher
