/*
 * Runs LoadIconTexture on a real Direct3D 11 device against the icon of a built launcher.
 * MakeDevice supplies the device and its context, the test checks the texture's description at two
 * scales, and ReadBack copies the pixels to the CPU so that the centre's colour can be checked.
 */
#include "launcher/ui/icon_texture_win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace launcher {
namespace {

// Tries the graphics hardware first, then WARP, the software rasterizer, so that a machine without
// a usable GPU can still run the test. The device is empty when both fail.
ComPtr<ID3D11Device> MakeDevice(ComPtr<ID3D11DeviceContext>& context) {
  ComPtr<ID3D11Device> device;
  for (D3D_DRIVER_TYPE driver : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP}) {
    if (SUCCEEDED(D3D11CreateDevice(nullptr, driver, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, device.Put(), nullptr,
                                    context.Put()))) {
      break;
    }
  }
  return device;
}

// The texture's pixels, read back through a staging copy.
std::vector<std::uint8_t> ReadBack(ID3D11Device* device, ID3D11DeviceContext* context, ID3D11Texture2D* texture) {
  D3D11_TEXTURE2D_DESC desc = {};
  texture->GetDesc(&desc);
  // The CPU cannot map a default-usage texture, so the copy is a staging one, which may have no
  // bind flags. The rest of the description stays the same because CopyResource needs matching
  // size and format.
  desc.Usage = D3D11_USAGE_STAGING;
  desc.BindFlags = 0;
  desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  ComPtr<ID3D11Texture2D> staging;
  if (FAILED(device->CreateTexture2D(&desc, nullptr, staging.Put()))) return {};
  context->CopyResource(staging.Get(), texture);
  D3D11_MAPPED_SUBRESOURCE mapped = {};
  // With no flags, Map waits until the GPU has finished the copy.
  if (FAILED(context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped))) return {};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(desc.Width) * desc.Height * 4);
  for (UINT row = 0; row < desc.Height; ++row) {
    // RowPitch may be larger than the width times 4, so rows are copied one by one and the padding
    // is dropped.
    std::memcpy(pixels.data() + row * desc.Width * 4,
                static_cast<const std::uint8_t*>(mapped.pData) + row * mapped.RowPitch, desc.Width * 4);
  }
  context->Unmap(staging.Get(), 0);
  return pixels;
}

// At 150 % the icon texture is 126 x 126 (84 x the scale, as the sidebar draws it) with one mip level, in
// red-green-blue-alpha order: the icon's crimson centre has far more red than blue.
TEST(IconTextureGui, IsTheIconAtEightyFourTimesTheScaleInRgbaOrder) {
  const char* exe = std::getenv("ORVANE_EXE");
  ASSERT_NE(exe, nullptr) << "ORVANE_EXE names the launcher whose icon is read";
  // Maps the executable for its resources only; none of its code runs.
  HMODULE module = LoadLibraryExA(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  ComPtr<ID3D11DeviceContext> context;
  ComPtr<ID3D11Device> device = MakeDevice(context);
  ASSERT_TRUE(device);

  for (float scale : {1.0f, 1.5f}) {
    const IconTexture icon = LoadIconTexture(device.Get(), module, scale);
    ASSERT_TRUE(icon.view) << "scale " << scale;
    const int n = static_cast<int>(84 * scale);
    EXPECT_EQ(icon.size, n);
    ComPtr<ID3D11Resource> resource;
    icon.view->GetResource(resource.Put());
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_TRUE(
        SUCCEEDED(resource->QueryInterface(__uuidof(ID3D11Texture2D), reinterpret_cast<void**>(texture.Put()))));
    D3D11_TEXTURE2D_DESC desc = {};
    texture->GetDesc(&desc);
    EXPECT_EQ(desc.Width, static_cast<UINT>(n));
    EXPECT_EQ(desc.Height, static_cast<UINT>(n));
    EXPECT_EQ(desc.MipLevels, 1u);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    const std::vector<std::uint8_t> pixels = ReadBack(device.Get(), context.Get(), texture.Get());
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(n) * n * 4);
    // For n = 126 this is pixel 63 * 126 + 63 = 8001, at byte 32004.
    const std::uint8_t* centre = &pixels[(static_cast<std::size_t>(n / 2) * n + n / 2) * 4];
    // The sum is an int, so adding 100 to the blue byte cannot wrap round.
    EXPECT_GT(centre[0], centre[2] + 100) << "red " << int(centre[0]) << ", blue " << int(centre[2]);
    EXPECT_EQ(centre[3], 255);
  }
  FreeLibrary(module);
  // Without the icon resource the texture stays empty.
  EXPECT_FALSE(LoadIconTexture(device.Get(), GetModuleHandleW(nullptr), 1.0f).view);
}

}  // namespace
}  // namespace launcher
