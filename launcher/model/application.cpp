#include "launcher/model/application.h"

namespace launcher {

void Application::RequestStop() { pipeline.cancel_requested.exchange(true); }

// The members end in reverse order after this body: the updater, the pipeline, then the state.
Application::~Application() {
  RequestStop();
  app.model.pending.clear();
}

}  // namespace launcher
