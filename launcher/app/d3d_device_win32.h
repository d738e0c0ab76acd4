// The Direct3D 11 device, swap chain and back-buffer view the UI is drawn with.
#ifndef ORVANE_LAUNCHER_APP_D3D_DEVICE_WIN32_H
#define ORVANE_LAUNCHER_APP_D3D_DEVICE_WIN32_H

#include <windows.h>
#include <d3d11.h>
#include <dxgi.h>

#include <cstdint>

#include "launcher/model/frame_presenter.h"
#include "launcher/platform/com_ptr_win32.h"

namespace launcher {

class D3DDevice {
 public:
  // Hardware first; WARP when the hardware driver answers DXGI_ERROR_UNSUPPORTED.
  bool Create(HWND window);
  void ResizeBuffers(std::uint32_t width, std::uint32_t height);
  void BeginFrame(const float clear_color[4]);
  // Presents at the vertical blank; `test_only` only asks whether a frame would be seen.
  PresentResult Present(bool test_only);
  // Released in the reverse order of creation: view, swap chain, context, device.
  void Release();

  ID3D11Device* Device() const { return device_.Get(); }
  ID3D11DeviceContext* Context() const { return context_.Get(); }

 private:
  bool CreateRenderTarget();

  ComPtr<ID3D11Device> device_;
  ComPtr<ID3D11DeviceContext> context_;
  ComPtr<IDXGISwapChain> swap_chain_;
  ComPtr<ID3D11RenderTargetView> render_target_;
};

}  // namespace launcher

#endif
