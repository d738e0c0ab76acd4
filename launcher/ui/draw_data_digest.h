// A digest of one frame's draw data. When an idle frame would put exactly the same pixels on
// screen as the last one, the frame loop skips drawing and presenting it: on a machine without
// a GPU that is most of the launcher's idle cost.
#ifndef ORVANE_LAUNCHER_UI_DRAW_DATA_DIGEST_H
#define ORVANE_LAUNCHER_UI_DRAW_DATA_DIGEST_H

#include <cstdint>

struct ImDrawData;

namespace launcher {

std::uint64_t DrawDataDigest(const ImDrawData& data);

// True while the renderer still has textures to create, update or destroy (new glyphs, for
// example): such a frame must be drawn whatever its digest.
bool HasTextureRequests(const ImDrawData& data);

}  // namespace launcher

#endif
