#include "launcher/content/routed_json.h"

#include <gtest/gtest.h>

#include "testing/json_reader.h"

namespace launcher {
namespace {

TEST(RoutedToJson, WritesEveryFieldWithEnumeratorNames) {
  Routed routed;
  routed.item.kind = ContentKind::Game;
  routed.item.message = "\"x\" is refused";
  routed.item.path = "game";
  routed.item.source = GameSource::ExtractedFolder;
  routed.scanned = true;
  routed.scan.folder = "dlc";
  routed.scan.dlc[1].kind = ContentKind::Dlc;
  routed.scan.dlc[1].ok = true;
  routed.scan.dlc[1].dlc_slot = 1;
  routed.scan.notes = {"a: b"};
  const std::string none =
      "{\"kind\":\"None\",\"ok\":false,\"message\":\"\",\"path\":\"\",\"source\":\"None\",\"dlc_slot\":-1}";
  EXPECT_EQ(RoutedToJson(routed),
            "{\"item\":{\"kind\":\"Game\",\"ok\":false,\"message\":\"\\\"x\\\" is refused\",\"path\":\"game\","
            "\"source\":\"ExtractedFolder\",\"dlc_slot\":-1},\"scanned\":true,\"scan\":{\"folder\":\"dlc\",\"dlc\":[" +
                none +
                ",{\"kind\":\"Dlc\",\"ok\":true,\"message\":\"\",\"path\":\"\",\"source\":\"None\",\"dlc_slot\":1}," +
                none + "," + none + "],\"notes\":[\"a: b\"]}}");
}

// A path as the platform holds it, from bytes that need not be UTF-8: POSIX paths are those bytes;
// Windows paths are UTF-16, where the same hostility is a lone surrogate among the units.
std::filesystem::path HostilePath(const std::string& bytes) {
#ifdef _WIN32
  std::wstring units;
  for (const char c : bytes) units += static_cast<wchar_t>(static_cast<unsigned char>(c) | 0xD800);
  return std::filesystem::path(units);
#else
  return std::filesystem::path(bytes);
#endif
}

// A display name or file name with a lone surrogate or other bytes that are not UTF-8 reaches the
// message, the paths and the notes; the document as a whole must still be strict JSON.
TEST(RoutedToJson, HostileTextsStillGiveStrictJson) {
  const std::string hostile[] = {
      "\xED\xA0\x80",  // the three bytes a lone surrogate of a display name becomes
      "\xED\xBF\xBF tail",
      "\xED\xA0\xBD\xED\xB8\x80",  // a pair encoded as two lone halves
      "\"}],\\u0000\n\x7F",
      "\xC0\xAF\xFF\xC3",
      std::string("nul\0byte", 8),
  };
  for (const std::string& text : hostile) {
    Routed routed;
    routed.item.message = "\"" + text + "\" is not a package.";
    routed.item.path = HostilePath(text);
    routed.scan.folder = HostilePath(text + "/dlc");
    routed.scan.dlc[2].message = text;
    routed.scan.notes = {text, "a: " + text};
    const std::string json = RoutedToJson(routed);
    EXPECT_EQ(testing_support::JsonError(json), "") << json;
  }
}

}  // namespace
}  // namespace launcher
