/*
 * Checks that a newly made verdict, DLC scan and routed result claim nothing, so code that fills
 * only some fields leaves the rest reading as no item, not usable.
 */
#include "launcher/content/records.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

void ExpectDefault(const Verdict& v) {
  EXPECT_EQ(v.kind, ContentKind::None);
  EXPECT_FALSE(v.ok);
  EXPECT_TRUE(v.message.empty());
  EXPECT_TRUE(v.path.empty());
  EXPECT_EQ(v.source, GameSource::None);
  EXPECT_EQ(v.dlc_slot, -1);
}

TEST(Records, DefaultsAreEmptyAndUnusable) {
  ExpectDefault(Verdict{});
  DlcScan scan;
  for (const Verdict& v : scan.dlc) ExpectDefault(v);
  EXPECT_TRUE(scan.notes.empty());
  Routed routed;
  ExpectDefault(routed.item);
  EXPECT_FALSE(routed.scanned);
}

}  // namespace
}  // namespace launcher
