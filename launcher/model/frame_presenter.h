// Getting a drawn frame onto the screen, whatever the graphics device answers. A driver update, a
// GPU reset or a switch to remote desktop removes the device; every later frame would then stay
// black while a build goes on. A covered or minimised window need not be drawn at all.
#ifndef ORVANE_LAUNCHER_MODEL_FRAME_PRESENTER_H
#define ORVANE_LAUNCHER_MODEL_FRAME_PRESENTER_H

namespace launcher {

enum class PresentResult {
  Shown,
  Occluded,    // the window cannot be seen
  DeviceLost,  // the device was removed or reset: everything made with it is gone
};

// The window's graphics device, as the presenter needs it (Direct3D 11 in the launcher, a fake in
// tests).
class FrameTarget {
 public:
  // Clears the back buffer and draws the frame into it.
  virtual void Draw() = 0;
  // Presents the back buffer; with `test_only` it only asks whether a frame would be shown.
  virtual PresentResult Present(bool test_only) = 0;
  // A new device and swap chain, and everything the UI made with the old device (the UI library's
  // device objects, the icon texture). False when no device can be had for now.
  virtual bool Recreate() = 0;

 protected:
  ~FrameTarget() = default;
};

class FramePresenter {
 public:
  // One pass of the frame loop, after the UI has made its frame. `changed` says the frame differs
  // from the one on screen (or the window must be drawn again). Returns true when it was drawn.
  //  - While the window is occluded, only a test present is made, and nothing is drawn, until it
  //    is visible again; then the frame is drawn whatever `changed` says.
  //  - When the device is lost, it is recreated at once and the next pass draws; a device that
  //    cannot be recreated is tried again on the next pass.
  bool Frame(FrameTarget& target, bool changed);

  bool occluded() const { return occluded_; }
  bool device_lost() const { return lost_; }

 private:
  void Lose(FrameTarget& target);

  bool occluded_ = false;
  bool lost_ = false;
  bool redraw_ = false;  // the screen lost what was on it: draw even an unchanged frame
};

}  // namespace launcher

#endif
