#include <windows.h>

#include "upscalers/fsr.h"

namespace upscalers {
namespace {

template <typename Function>
Function EntryPoint(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

bool LoadFsrEntryPoints(const wchar_t* loader_name, FsrEntryPoints& entry_points) {
  // Never freed: contexts made through it may live until the process ends.
  const HMODULE module = LoadLibraryW(loader_name);
  if (module == nullptr) return false;
  entry_points.create_context = EntryPoint<PfnFfxCreateContext>(module, "ffxCreateContext");
  entry_points.destroy_context = EntryPoint<PfnFfxDestroyContext>(module, "ffxDestroyContext");
  entry_points.dispatch = EntryPoint<PfnFfxDispatch>(module, "ffxDispatch");
  return true;
}

}  // namespace upscalers
