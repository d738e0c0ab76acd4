#include "launcher/content/routed_json.h"

#include <gtest/gtest.h>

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

TEST(JsonString, KeepsOutputValidForAnyBytes) {
  struct Case {
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"back\\slash \"quote\"", "\"back\\\\slash \\\"quote\\\"\""},
      {"tab\tline\n", "\"tab\\u0009line\\u000A\""},
      {"Caf\xC3\xA9 \xF0\x9F\x8E\xAE", "\"Caf\xC3\xA9 \xF0\x9F\x8E\xAE\""},
      {"lone \xED\xA0\x80!", "\"lone \\uD800!\""},
      {"bad \xFF byte \xC3", "\"bad \\uFFFD byte \\uFFFD\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace launcher
