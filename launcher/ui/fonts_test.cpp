/*
 * Runs LoadFonts on real and missing files and inspects the fonts ImGui then holds: which pointers
 * are shared, which is the default, and which source each came from.
 */
#include "launcher/ui/fonts.h"

#include <gtest/gtest.h>

#include "imgui.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

// A real TrueType file to load; dev/setup installs the DejaVu fonts.
const std::filesystem::path kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::filesystem::path kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// LoadFonts reaches the font atlas through the current context, so each test gets a fresh one and
// no fonts carry over.
class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override { ImGui::CreateContext(); }
  void TearDown() override { ImGui::DestroyContext(); }
  testing_support::TempDir dir;
};

TEST_F(FontsTest, TheFirstFileThatExistsAndLoadsWinsAtSixteenTimesTheScale) {
  ASSERT_TRUE(std::filesystem::exists(kSans));
  FontFiles files;
  files.body[0] = dir / "missing.ttf";  // no such file: the fallback is taken
  files.body[1] = kSans;
  // Bold ends up with the same file as body, yet as a font of its own, so the pointers differ
  // unless the fallback was taken.
  files.bold[0] = dir / "seguisb.ttf";
  files.bold[1] = kSans;
  files.mono[0] = kMono;
  files.mono[1] = dir / "missing.ttf";
  const UiFonts fonts = LoadFonts(1.5f, files);
  ASSERT_NE(fonts.body, nullptr);
  EXPECT_NE(fonts.bold, fonts.body);
  EXPECT_NE(fonts.mono, fonts.body);
  EXPECT_EQ(ImGui::GetIO().FontDefault, fonts.body);
  // 16 x 1.5 = 24.
  EXPECT_FLOAT_EQ(fonts.body->LegacySize, 24);
  EXPECT_FLOAT_EQ(fonts.body->Sources[0]->RasterizerMultiply, 1.08f);
  EXPECT_NE(std::string(fonts.mono->Sources[0]->Name).find("DejaVuSansMono"), std::string::npos);
}

TEST_F(FontsTest, WithoutFilesTheBuiltInFontStandsInForAllThree) {
  // The bold paths stay empty, which must count as missing and give the body font.
  FontFiles files;
  files.body[0] = dir / "SegUIVar.ttf";
  files.body[1] = dir / "segoeui.ttf";
  files.mono[1] = kMono;  // the monospaced font alone still loads
  const UiFonts fonts = LoadFonts(1.0f, files);
  ASSERT_NE(fonts.body, nullptr);
  EXPECT_EQ(fonts.bold, fonts.body);
  EXPECT_NE(fonts.mono, fonts.body);
  EXPECT_NE(std::string(fonts.body->Sources[0]->Name).find("ProggyClean"), std::string::npos);
}

}  // namespace
}  // namespace launcher
