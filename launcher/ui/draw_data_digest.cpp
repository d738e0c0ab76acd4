/*
 * Folds a frame's display rectangle, vertices, indices and draw commands, list by list, into one
 * 64-bit number. A texture enters only by its identifier, so new pixels behind the same identifier
 * leave the digest alone and show up through HasTextureRequests instead.
 */
#include "launcher/ui/draw_data_digest.h"

#include "imgui.h"

namespace launcher {
namespace {

// FNV-1a, 64 bits: quick, and a collision only costs one frame that is not redrawn.
class Digest {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The byte goes in before the multiply, which wraps modulo 2^64, so the same bytes in another
    // order give another digest.
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3ull;
  }
  // T must have no padding: its stray bytes would make equal values hash differently.
  template <typename T>
  void AddValue(const T& value) {
    Add(&value, sizeof(value));
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t DrawDataDigest(const ImDrawData& data) {
  Digest digest;
  digest.AddValue(data.DisplayPos.x);
  digest.AddValue(data.DisplayPos.y);
  digest.AddValue(data.DisplaySize.x);
  digest.AddValue(data.DisplaySize.y);
  for (const ImDrawList* list : data.CmdLists) {
    digest.Add(list->VtxBuffer.Data, static_cast<std::size_t>(list->VtxBuffer.size_in_bytes()));
    digest.Add(list->IdxBuffer.Data, static_cast<std::size_t>(list->IdxBuffer.size_in_bytes()));
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      digest.AddValue(cmd.ClipRect);
      digest.AddValue(cmd.GetTexID());
      digest.AddValue(cmd.VtxOffset);
      digest.AddValue(cmd.IdxOffset);
      digest.AddValue(cmd.ElemCount);
    }
  }
  return digest.Value();
}

bool HasTextureRequests(const ImDrawData& data) {
  if (data.Textures == nullptr) return false;
  for (const ImTextureData* texture : *data.Textures) {
    if (texture->Status != ImTextureStatus_OK) return true;
  }
  return false;
}

}  // namespace launcher
