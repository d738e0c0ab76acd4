// The window icon as a texture, for the sidebar: icon resource 1 at the size the sidebar draws it.
#ifndef ORVANE_LAUNCHER_UI_ICON_TEXTURE_WIN32_H
#define ORVANE_LAUNCHER_UI_ICON_TEXTURE_WIN32_H

#include <windows.h>
#include <d3d11.h>

#include "launcher/platform/com_ptr_win32.h"

namespace launcher {

struct IconTexture {
  ComPtr<ID3D11ShaderResourceView> view;  // empty when the icon could not be made
  int size = 0;                           // width and height in pixels
};

// Reads the largest image of icon resource 1 of `module`, resizes it to n x n pixels,
// n = IconTextureSize(scale), and makes an RGBA texture of it with one mip level. Any failure gives an empty texture:
// the sidebar then leaves the icon's place blank.
IconTexture LoadIconTexture(ID3D11Device* device, HINSTANCE module, float scale);

}  // namespace launcher

#endif
