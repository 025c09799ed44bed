/*
 * Checks that the mapping table covers eleven distinct event types with picture and texts, and
 * that Configure refuses a type without a mapping by name.
 */
#include "meta/events/event_info_root.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"

namespace {

TEST(EventInfoRootTest, every_kind_ships_a_mapping_and_a_kind_without_one_is_refused_by_name) {
  engine::TestWorld world;
  // A set, so a type listed twice would leave the size below eleven.
  std::set<RegularEventType> mapped;
  for (const auto& mapping : EventTypeDataMappings()) {
    mapped.insert(mapping.EventType);
    EXPECT_TRUE(mapping.Sprite);
    EXPECT_FALSE(mapping.TitleLocaKey.empty() || mapping.DescriptionLocaKey.empty());
  }
  EXPECT_EQ(mapped.size(), 11u);

  auto root = engine::GameObject::Create("EventInfo")->AddComponent<EventInfoRoot>();
  root->_eventTypeDataMappings = EventTypeDataMappings();
  // The index follows the row order of the picture table, so reordering those rows breaks this
  // test.
  root->_eventTypeDataMappings.erase(root->_eventTypeDataMappings.begin() + 6);  // EmpoweredCube's
  RegularEventModel event;
  event.EventType = RegularEventType::EmpoweredCube;
  try {
    root->Configure(event);
    FAIL();
  } catch (const engine::Exception& e) {
    EXPECT_STREQ(e.what(), "Did not find data mapping for EmpoweredCube!");
  }
}

}  // namespace
