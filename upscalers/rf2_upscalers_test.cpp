// The built library itself, loaded as the game loads it: its exports, its built-in NGX layer
// (no SDK here, so DLSS is unavailable) and its process-wide state.
#include "upscalers/rf2_upscalers.h"

#include <gtest/gtest.h>

#include "upscalers/testing/upscaler_fixture_win32.h"

namespace upscalers_testing {
namespace {

using AvailableFn = bool (*)(int, const Rf2UpscaleDevice*);
using CreateFn = bool (*)(int, const Rf2UpscaleDevice*, VkCommandBuffer, uint32_t, uint32_t, uint32_t, uint32_t,
                          uint32_t);
using EvaluateFn = bool (*)(int, const Rf2UpscaleFrame*);
using DestroyFn = void (*)(int);

template <typename Function>
Function Export(HMODULE module, const char* name) {
  // A missing export comes back as null, which the test asserts on before it calls anything.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

TEST(Rf2UpscalersDll, WithoutSdkOrLoaderNeitherBackendIsAvailable) {
  // Windows resolves a load by bare file name to a module of that name already in the process. A
  // fake loader left by another test would then be found, and the FSR expectations below would not
  // hold.
  if (GetModuleHandleW(L"amd_fidelityfx_loader_vk.dll") != nullptr) {
    GTEST_SKIP() << "a fake FidelityFX loader is already loaded in this process";
  }
  testing_support::TempDir temp;
  ScopedTempFolder scoped(temp.path());
  // Made before the library runs, because the log is read back from this folder at the end.
  std::filesystem::create_directory(temp / "Orvane");
  ResetVulkan();

  const HMODULE library = LoadLibraryW((ProgramFolder() / L"rf2_upscalers.dll").c_str());
  ASSERT_NE(library, nullptr);
  const auto available = Export<AvailableFn>(library, "Rf2UpscaleAvailable");
  const auto create = Export<CreateFn>(library, "Rf2UpscaleCreate");
  const auto evaluate = Export<EvaluateFn>(library, "Rf2UpscaleEvaluate");
  const auto destroy = Export<DestroyFn>(library, "Rf2UpscaleDestroy");
  ASSERT_TRUE(available && create && evaluate && destroy);

  const Rf2UpscaleDevice device = FakeDevice();
  EXPECT_FALSE(available(1, &device));
  EXPECT_FALSE(available(2, &device));
  EXPECT_FALSE(create(1, &device, FakeHandle<VkCommandBuffer>(0xCB01), 1280, 720, 2560, 1440, 2));
  EXPECT_FALSE(create(2, &device, FakeHandle<VkCommandBuffer>(0xCB01), 1280, 720, 2560, 1440, 2));
  const Rf2UpscaleFrame frame = {};
  EXPECT_FALSE(evaluate(1, &frame));
  EXPECT_FALSE(evaluate(2, &frame));
  // Nothing was created, so these calls check that destroying an absent upscaler gets through
  // without a crash.
  destroy(1);
  destroy(2);
  // Two availability calls and two creates lead to a single query: each create asks for
  // availability again and gets the stored answer.
  EXPECT_EQ(Vulkan().property_queries, 1);
  // One line per backend, although each was asked twice, since the failed probe is not repeated.
  // The file is compared raw, so the Windows line ends count.
  EXPECT_EQ(testing_support::ReadFile(temp / "Orvane" / "rf2_upscalers.log"),
            "rf2_upscalers: NGX init failed\r\nrf2_upscalers: FSR loader not found\r\n");
  FreeLibrary(library);
}

}  // namespace
}  // namespace upscalers_testing
