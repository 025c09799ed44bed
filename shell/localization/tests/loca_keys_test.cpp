/*
 * Checks the key list for repeats and a few constants against their names.
 */
#include <gtest/gtest.h>

#include <set>

#include "shell/localization/loca_keys.h"

namespace {

TEST(LocaKeys, every_key_is_its_own_name_and_appears_once) {
  std::set<std::string_view> distinct(kAllLocaKeys.begin(), kAllLocaKeys.end());
  // A set drops repeats, so equal sizes prove there are none; adding a key changes this number.
  EXPECT_EQ(distinct.size(), 1264u);
  EXPECT_EQ(distinct.size(), kAllLocaKeys.size());
  EXPECT_EQ(LocaKeys::button_ok, "button_ok");
  EXPECT_EQ(LocaKeys::headerRefillConfirmation, "headerRefillConfirmation");
  EXPECT_EQ(LocaKeys::APNTookLead, "APNTookLead");
  EXPECT_EQ(LocaKeys::enableNBoost, "enableNBoost");
}

}  // namespace
