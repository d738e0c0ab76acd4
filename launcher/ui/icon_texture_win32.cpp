#include "launcher/ui/icon_texture_win32.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/ui/icon_pixels.h"

namespace launcher {
namespace {

// The icon resource's largest image (it holds 16, 24, 32, 48, 64, 128 and 256).
constexpr int kLargestImage = 256;

struct IconTraits {
  using Type = HICON;
  static Type Empty() { return nullptr; }
  static void Close(Type icon) { ::DestroyIcon(icon); }
};
struct BitmapTraits {
  using Type = HBITMAP;
  static Type Empty() { return nullptr; }
  static void Close(Type bitmap) { ::DeleteObject(bitmap); }
};

// The screen's device context for as long as the pixels are read.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_ != nullptr) ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// The colour bitmap as top-down 32-bit pixels, red and blue swapped into the texture's RGBA order.
std::vector<std::uint8_t> RgbaPixels(HBITMAP colour, int n) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);  // 40 bytes
  info.bmiHeader.biWidth = n;
  info.bmiHeader.biHeight = -n;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n * 4);
  ScreenDc screen;
  if (screen.Get() == nullptr || GetDIBits(screen.Get(), colour, 0, n, pixels.data(), &info, DIB_RGB_COLORS) != n) {
    return {};
  }
  for (std::size_t i = 0; i < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);  // BGRA to RGBA
  return pixels;
}

ComPtr<ID3D11ShaderResourceView> MakeTexture(ID3D11Device* device, const std::vector<std::uint8_t>& pixels, int n) {
  D3D11_TEXTURE2D_DESC desc = {};
  desc.Width = n;
  desc.Height = n;
  desc.MipLevels = 1;
  desc.ArraySize = 1;
  desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.SampleDesc.Count = 1;
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
  D3D11_SUBRESOURCE_DATA data = {};
  data.pSysMem = pixels.data();
  data.SysMemPitch = static_cast<UINT>(4 * n);
  ComPtr<ID3D11Texture2D> texture;
  ComPtr<ID3D11ShaderResourceView> view;
  if (SUCCEEDED(device->CreateTexture2D(&desc, &data, texture.Put()))) {
    device->CreateShaderResourceView(texture.Get(), nullptr, view.Put());
  }
  return view;  // the view keeps the texture; our reference ends here
}

}  // namespace

IconTexture LoadIconTexture(ID3D11Device* device, HINSTANCE module, float scale) {
  const int n = IconTextureSize(scale);
  if (device == nullptr || n <= 0) return {};
  // The system would scale the nearest image (64 or 128) to n with its own, blocky stretch; our
  // resize of the largest image averages what each pixel covers.
  const BasicUniqueHandle<IconTraits> icon(static_cast<HICON>(
      LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, kLargestImage, kLargestImage, LR_DEFAULTCOLOR)));
  if (!icon) return {};
  ICONINFO parts = {};
  if (!GetIconInfo(icon.Get(), &parts)) return {};
  const BasicUniqueHandle<BitmapTraits> colour(parts.hbmColor);
  const BasicUniqueHandle<BitmapTraits> mask(parts.hbmMask);
  if (!colour) return {};
  const std::vector<std::uint8_t> pixels = ResizeRgba(RgbaPixels(colour.Get(), kLargestImage), kLargestImage, n);
  if (pixels.empty()) return {};
  IconTexture result;
  result.view = MakeTexture(device, pixels, n);
  if (result.view) result.size = n;
  return result;
}

}  // namespace launcher
