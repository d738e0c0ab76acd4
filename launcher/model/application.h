// The long-lived objects of the launcher process and the order in which they end. The state is
// made first, then the pipeline, then the updater; the classifications are the last to start.
// They end the other way round: the running classifications first (each waits for its task),
// then the updater (it joins its thread), then the pipeline (it joins its worker, which stops at
// its next cancel check), then the rest of the state.
#ifndef ORVANE_LAUNCHER_MODEL_APPLICATION_H
#define ORVANE_LAUNCHER_MODEL_APPLICATION_H

#include "launcher/model/app_state.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/update/self_updater.h"

namespace launcher {

struct Application {
  Application() = default;
  // Tests: their own build steps, and the updater's world.
  explicit Application(StepTable steps) : pipeline(std::move(steps)) {}
  Application(StepTable steps, UpdateEnvironment update) : pipeline(std::move(steps)), updater(std::move(update)) {}
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Ends a running build at its next cancel check. Shutting down calls it first, before the
  // window goes, so the build is already stopping while the UI is taken down.
  void RequestStop();

  AppState app;
  Pipeline pipeline;
  SelfUpdater updater;
};

}  // namespace launcher

#endif
