// A classification that has already finished with the given result, as the frame loop finds it
// in `pending`; and the verdicts the wizard's tests put into it.
#ifndef ORVANE_TESTING_SCREENS_FINISHED_CLASSIFICATION_H
#define ORVANE_TESTING_SCREENS_FINISHED_CLASSIFICATION_H

#include <future>
#include <string>

#include "launcher/model/launcher_model.h"

namespace testing_support {

inline void AddFinished(launcher::LauncherModel& model, launcher::Routed routed) {
  std::promise<launcher::Routed> promise;
  launcher::PendingClassification entry;
  entry.path = routed.item.path;
  entry.result = promise.get_future();
  promise.set_value(std::move(routed));
  model.pending.push_back(std::move(entry));
}

// A classification still running: its result never arrives while the test looks.
inline std::promise<launcher::Routed> AddRunning(launcher::LauncherModel& model) {
  std::promise<launcher::Routed> promise;
  launcher::PendingClassification entry;
  entry.result = promise.get_future();
  model.pending.push_back(std::move(entry));
  return promise;
}

inline launcher::Verdict Item(launcher::ContentKind kind, bool ok, std::string message, std::string path,
                              std::int32_t dlc_slot = -1) {
  launcher::Verdict v;
  v.kind = kind;
  v.ok = ok;
  v.message = std::move(message);
  v.path = path;
  v.dlc_slot = dlc_slot;
  return v;
}

inline launcher::Routed RoutedItem(launcher::Verdict item) {
  launcher::Routed routed;
  routed.item = std::move(item);
  return routed;
}

}  // namespace testing_support

#endif
