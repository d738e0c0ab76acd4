/*
 * Binds and listens in a fresh folder under /tmp, renames the socket file to the wanted path and
 * removes the folder. Success and failure share that removal, and the error is thrown only after
 * it.
 */
#include "testing/unix_socket_posix.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

launcher::UniqueFd ListeningUnixSocketAt(const std::filesystem::path& path) {
  char folder[] = "/tmp/orvane-socket-XXXXXX";
  if (mkdtemp(folder) == nullptr) throw std::runtime_error("cannot make a folder in /tmp for a socket");
  const std::string short_path = std::string(folder) + "/s";
  launcher::UniqueFd socket_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The added 1 copies the terminating zero: 25 characters of folder plus "/s" make 28 bytes, well
  // inside sun_path.
  std::memcpy(address.sun_path, short_path.c_str(), short_path.size() + 1);
  const bool bound = socket_fd.Get() >= 0 &&
                     ::bind(socket_fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(socket_fd.Get(), 1) == 0;
  std::error_code moved;
  // A rename cannot cross file systems; a path on another one ends in the throw below.
  if (bound) std::filesystem::rename(short_path, path, moved);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (!bound || moved) throw std::runtime_error("cannot make a listening socket at " + path.string());
  return socket_fd;
}

}  // namespace testing_support
