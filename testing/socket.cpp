#include "testing/socket.h"

#include <stdexcept>

namespace testing_support {

UnansweredPort ListenWithFullQueue() {
  UnansweredPort port;
  // Backlog 0 leaves room for exactly one connection that is not accepted.
  port.listener = ListenOnLoopback(port.port, 0);
  if (port.listener.valid()) port.queued = ConnectToLoopback(port.port);
  if (!port.queued.valid()) throw std::runtime_error("could not fill the queue of a loopback listener");
  return port;
}

}  // namespace testing_support
