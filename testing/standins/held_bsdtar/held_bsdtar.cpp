// The POSIX tests' tar when they must catch a build in the middle of an unpack: the machine's
// bsdtar, started only after the test says so. orvane-cli-fixtures unpacks with it, so real
// archives are unpacked by the real tar and a kill can still land while an unpack is under way.
//
// Control key (see testing/standins/common/control.h for where the file is found):
//   tar.wait=<file>    before an unpack (-x): write <file>.waiting with our process id, then wait
//                      until <file> exists
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "testing/standins/common/control.h"

int main(int argc, char** argv) {
  bool unpacking = false;
  for (int i = 1; i < argc; ++i) unpacking = unpacking || std::strcmp(argv[i], "-xf") == 0;
  if (unpacking && !standin::WaitForGoFile(standin::Control::Load().PathValue("tar.wait"))) {
    std::fputs("held-bsdtar: waited five minutes to be told to go on\n", stderr);
    return 1;
  }
  // The same process goes on as bsdtar: a kill of the build then reaches the real tar.
  argv[0] = const_cast<char*>("/usr/bin/bsdtar");
  execv("/usr/bin/bsdtar", argv);
  std::perror("held-bsdtar: /usr/bin/bsdtar");
  return 127;
}
