/*
 * Owns the Direct3D 11 objects that put a frame in a window. Create makes device, context, swap
 * chain and back-buffer view; a frame is then BeginFrame, the caller's drawing and Present. A
 * DeviceLost answer calls for Release and Create again, and an empty swap_chain_ marks the time
 * between.
 */
#include "launcher/app/d3d_device_win32.h"

namespace launcher {

bool D3DDevice::Create(HWND window) {
  DXGI_SWAP_CHAIN_DESC desc = {};
  // The flip model needs at least two buffers.
  desc.BufferCount = 2;
  desc.BufferDesc.Width = 0;  // taken from the window
  desc.BufferDesc.Height = 0;
  desc.BufferDesc.RefreshRate = {0, 0};
  desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
  desc.OutputWindow = window;
  // One sample per pixel: flip-model swap chains accept no multisampling.
  desc.SampleDesc = {1, 0};
  desc.Windowed = TRUE;
  desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
  desc.Flags = 0;

  const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_0};
  D3D_FEATURE_LEVEL obtained = {};
  auto create = [&](D3D_DRIVER_TYPE driver) {
    return D3D11CreateDeviceAndSwapChain(nullptr, driver, nullptr, 0, levels, 2, D3D11_SDK_VERSION, &desc,
                                         swap_chain_.Put(), device_.Put(), &obtained, context_.Put());
  };
  HRESULT result = create(D3D_DRIVER_TYPE_HARDWARE);
  if (result == DXGI_ERROR_UNSUPPORTED) result = create(D3D_DRIVER_TYPE_WARP);  // no usable GPU driver
  if (FAILED(result)) return false;
  return CreateRenderTarget();
}

bool D3DDevice::CreateRenderTarget() {
  ComPtr<ID3D11Texture2D> back_buffer;
  if (FAILED(swap_chain_->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(back_buffer.Put())))) {
    return false;
  }
  return SUCCEEDED(device_->CreateRenderTargetView(back_buffer.Get(), nullptr, render_target_.Put()));
}

void D3DDevice::ResizeBuffers(std::uint32_t width, std::uint32_t height) {
  if (!swap_chain_) return;  // lost; the new one is made at the window's size
  // The view refers to a back buffer, and the swap chain cannot be resized while such a reference
  // is held.
  render_target_.Reset();
  // Zero and UNKNOWN keep the buffer count and format.
  swap_chain_->ResizeBuffers(0, width, height, DXGI_FORMAT_UNKNOWN, 0);
  CreateRenderTarget();
}

void D3DDevice::BeginFrame(const float clear_color[4]) {
  // Null when the view could not be made; the clear is then skipped.
  ID3D11RenderTargetView* target = render_target_.Get();
  context_->OMSetRenderTargets(1, &target, nullptr);
  if (target != nullptr) context_->ClearRenderTargetView(target, clear_color);
}

PresentResult D3DDevice::Present(bool test_only) {
  if (!swap_chain_) return PresentResult::DeviceLost;
  const HRESULT result = test_only ? swap_chain_->Present(0, DXGI_PRESENT_TEST) : swap_chain_->Present(1, 0);
  if (result == DXGI_ERROR_DEVICE_REMOVED || result == DXGI_ERROR_DEVICE_RESET) return PresentResult::DeviceLost;
  // Occluded is a success code, so a FAILED check would miss it.
  if (result == DXGI_STATUS_OCCLUDED) return PresentResult::Occluded;
  return PresentResult::Shown;
}

void D3DDevice::Release() {
  // Unbound and flushed, the old swap chain is gone when this returns: a window has only one, and
  // a device made again right after needs the window free.
  if (context_) {
    // ClearState drops the context's own hold on the view; Flush carries out destruction that
    // Direct3D 11 defers.
    context_->ClearState();
    context_->Flush();
  }
  render_target_.Reset();
  swap_chain_.Reset();
  context_.Reset();
  device_.Reset();
}

}  // namespace launcher
