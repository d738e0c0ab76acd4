/*
 * Checks NewBuildRequest on hand-made verdicts; the paths of the DLC rows show afterwards which
 * rows were kept and in what order.
 */
#include "launcher/steps/build_request.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

Verdict Row(std::int32_t slot, bool ok) {
  Verdict row;
  row.kind = ContentKind::Dlc;
  // A refused row gets slot -1, so it would sort to the front if it were not dropped, while its
  // path still tells which row it was.
  row.dlc_slot = ok ? slot : -1;
  row.ok = ok;
  row.path = "pack" + std::to_string(slot);
  return row;
}

TEST(NewBuildRequest, TakesTheItemsAndOnlyTheAcceptedDlcRowsInRowOrder) {
  Verdict game;
  game.kind = ContentKind::Game;
  game.ok = true;
  game.path = "rf2.iso";
  Verdict update;
  update.kind = ContentKind::TitleUpdate;
  update.ok = true;
  update.path = "TU";
  // As the CLI collects them: in the order given, a refused one among them.
  const std::vector<Verdict> dlc = {Row(3, true), Row(1, false), Row(0, true), Row(2, true)};
  const BuildRequest request = NewBuildRequest(game, update, dlc, "install", "payload");
  EXPECT_EQ(request.game.path, "rf2.iso");
  EXPECT_EQ(request.title_update.path, "TU");
  // An ASSERT, because the lines below index the list and must not run when it is shorter than
  // three.
  ASSERT_EQ(request.dlc.size(), 3u);
  EXPECT_EQ(request.dlc[0].path, "pack0");
  EXPECT_EQ(request.dlc[1].path, "pack2");
  EXPECT_EQ(request.dlc[2].path, "pack3");
  EXPECT_EQ(request.install_dir, "install");
  EXPECT_EQ(request.payload_dir, "payload");
  EXPECT_FALSE(request.rebuild_installed);
}

}  // namespace
}  // namespace launcher
