// The steps whose work this build of the launcher does not have yet. Each stops the build at its
// own row with a sentence the player can read, and is removed when the real step arrives.
#include "launcher/pipeline/pipeline.h"

namespace launcher {
namespace {

constexpr const char* kUnbuiltStep = "This build of Orvane cannot do this step yet.";

}  // namespace

bool Pipeline::Toolchain(const BuildRequest&) {
  SetRunning(0);
  Fail(0, kUnbuiltStep);
  return false;
}

bool Pipeline::Game(const BuildRequest&) {
  SetRunning(1);
  Fail(1, kUnbuiltStep);
  return false;
}

bool Pipeline::ApplyTitleUpdate(const BuildRequest&) {
  SetRunning(2);
  Fail(2, kUnbuiltStep);
  return false;
}

bool Pipeline::AddDlc(const BuildRequest&) {
  SetRunning(3);
  Fail(3, kUnbuiltStep);
  return false;
}

bool Pipeline::Build(const BuildRequest&) {
  SetRunning(4);
  Fail(4, kUnbuiltStep);
  return false;
}

bool Pipeline::Install(const BuildRequest&) {
  SetRunning(5);
  Fail(5, kUnbuiltStep);
  return false;
}

}  // namespace launcher
