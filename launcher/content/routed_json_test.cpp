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

}  // namespace
}  // namespace launcher
