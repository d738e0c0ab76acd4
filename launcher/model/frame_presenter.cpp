/*
 * Keeps the device and visibility state between passes and settles a lost device first, because
 * neither a test present nor a draw can work without one.
 */
#include "launcher/model/frame_presenter.h"

namespace launcher {

void FramePresenter::Lose(FrameTarget& target) {
  lost_ = !target.Recreate();
  occluded_ = false;
  redraw_ = true;
}

bool FramePresenter::Frame(FrameTarget& target, bool changed) {
  if (lost_) {
    Lose(target);
    if (lost_) return false;
  }
  if (occluded_) {
    switch (target.Present(true)) {
      case PresentResult::Occluded:
        return false;
      case PresentResult::DeviceLost:
        Lose(target);
        return false;
      case PresentResult::Shown:
        occluded_ = false;
        redraw_ = true;
        break;
    }
  }
  if (!changed && !redraw_) return false;
  target.Draw();
  // Cleared before presenting, so that Lose can set it again if the device fails now.
  redraw_ = false;
  switch (target.Present(false)) {
    case PresentResult::Shown:
      break;
    case PresentResult::Occluded:
      occluded_ = true;
      break;
    case PresentResult::DeviceLost:
      Lose(target);
      break;
  }
  return true;
}

}  // namespace launcher
