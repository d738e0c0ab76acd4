// XInput, loaded on first use and kept for the life of the process. Unloading it is what made the
// launcher fault on its way out: the UI library's Win32 backend, which used to load it, freed it
// at shutdown while XInput's own thread could still run in it (under Wine, one exit in ten ended
// in an access violation instead of 0). The module is pinned, so nothing can unload it.
#include <windows.h>
#include <xinput.h>

#include <initializer_list>

#include "launcher/app/gamepad_win32.h"

namespace launcher {
namespace {

using GetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

GetStateFunction LoadXInput() {
  for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"}) {
    HMODULE module = LoadLibraryW(name);
    if (module == nullptr) continue;
    HMODULE pinned = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, name, &pinned);
    return reinterpret_cast<GetStateFunction>(reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
  }
  return nullptr;
}

}  // namespace

GamepadState ReadGamepad(bool devices_changed) {
  static const GetStateFunction get_state = LoadXInput();
  static bool connected = true;  // asked on the first call
  if (get_state == nullptr || (!connected && !devices_changed)) return {};
  XINPUT_STATE state = {};
  connected = get_state(0, &state) == ERROR_SUCCESS;
  if (!connected) return {};
  return {true, state.Gamepad.wButtons, state.Gamepad.sThumbLX, state.Gamepad.sThumbLY};
}

}  // namespace launcher
