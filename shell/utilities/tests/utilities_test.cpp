/*
 * Covers several small helpers: string functions, the language and currency tables, a component
 * that guards an inactive object, and one that plays skeleton animations. The first two are static
 * functions checked by value alone. The component tests build a test world first, then a game
 * object with the component, and read the result from the world's log or from the skeleton's
 * track.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "shell/utilities/check_scene_node_inactive.h"
#include "shell/utilities/string_extensions.h"
#include "shell/utilities/zintu_system_language.h"

namespace {

TEST(StringExtensions, split_camel_case_separates_words) {
  // A run of capitals stays together, except that its last one starts the next word when a small
  // letter follows.
  EXPECT_EQ(StringExtensions::SplitCamelCase("PDFReader"), "PDF Reader");
  EXPECT_EQ(StringExtensions::SplitCamelCase("myValue"), "my Value");
  EXPECT_EQ(StringExtensions::SplitCamelCase("HTMLParserTest"), "HTML Parser Test");
}

TEST(StringExtensions, contains_truncate_and_replace_first) {
  // The last argument asks for case to matter.
  EXPECT_TRUE(StringExtensions::Contains("Hello World", "world", false));
  EXPECT_FALSE(StringExtensions::Contains("Hello World", "world", true));
  EXPECT_EQ(StringExtensions::Truncate("abcdef", 3), "abc");
  EXPECT_EQ(StringExtensions::Truncate("ab", 3), "ab");
  EXPECT_EQ(StringExtensions::Truncate("äöüß", 2), "äö");  // characters, not bytes
  EXPECT_EQ(StringExtensions::ReplaceFirstOccurrence("a-b-c", "-", "+"), "a+b-c");
  EXPECT_EQ(StringExtensions::ReplaceFirstOccurrence("abc", "x", "+"), "abc");
}

TEST(ZintuSystemLanguage, codes_and_fallbacks) {
  using L = ZintuSystemLanguage;
  using X = ZintuSystemLanguageExtensions;
  EXPECT_EQ(X::ToIsoCode(L::German), "de");
  EXPECT_EQ(X::ToAssociatedRegionCode(L::Norwegian), "nn-NO");
  // Both spellings of this enumerator have the value 18 and so share a table row.
  EXPECT_EQ(X::ToIsoCode(L::Hugarian), "hu");
  EXPECT_EQ(X::ToTwoLetterIsoCode(L::SimplifiedChinese), "zh");
  // The table ends at 41, so 42 is the first value past it; -1 below tests the other end.
  EXPECT_EQ(X::ToIsoCode(static_cast<L>(42)), "en");
  EXPECT_EQ(X::ToAssociatedRegionCode(static_cast<L>(-1)), "en-US");
  EXPECT_EQ(X::GetUnicodeRange(L::Japanese).start, 19968);
  EXPECT_EQ(X::GetUnicodeRange(L::Japanese).Count(), 40959 - 19968);
  // The range runs from 32 up to but not including 127, hence 95 values.
  EXPECT_EQ(X::GetUnicodeRange(L::German).range().size(), 95u);
  EXPECT_EQ(X::GetCurrencySymbol(L::German), "€");
  EXPECT_EQ(X::FromName("Swedish"), L::Swedish);
  EXPECT_EQ(X::FromName("Klingon"), L::Unknown);
}

TEST(ZintuSystemLanguage, currency_codes_map_to_cultures) {
  using X = ZintuSystemLanguageExtensions;
  EXPECT_EQ(X::GetCultureInfoFromCurrencyCode("eur"), "de-DE");
  EXPECT_EQ(X::GetCultureInfoFromCurrencyCode("NOK"), "nn-NO");
  EXPECT_EQ(X::GetCultureInfoFromCurrencyCode("XYZ"), "en-US");
  EXPECT_EQ(X::GetCultureInfoFromCurrencyCode(std::nullopt), "en-US");
}

TEST(CheckSceneNodeInactive, fails_loudly_when_its_object_becomes_active) {
  engine::TestWorld world;
  auto object = engine::GameObject::Create("Guarded");
  // The object is switched off before the component is added, so that adding it raises nothing and
  // only the later activation does.
  object->SetActive(false);
  object->AddComponent<CheckSceneNodeInactive>();
  EXPECT_TRUE(world.log().Messages(engine::LogType::Exception).empty());
  object->SetActive(true);
  bool found = false;
  // The message ends with the object's name, so a match also shows that the right object is
  // reported.
  for (const auto& e : world.log().Entries())
    if (e.message.find("This SceneNode is supposed to be inactive! Guarded") != std::string::npos) found = true;
  EXPECT_TRUE(found);
}

}  // namespace

#include "shell/utilities/skeleton_animation_controler.h"

namespace {

TEST(SkeletonAnimationControler, plays_the_named_animation_on_track_zero_with_the_components_loop) {
  engine::TestWorld world;
  auto object = engine::GameObject::Create("Hero");
  auto skeleton = object->AddComponent<engine::SkeletonAnimation>();
  auto data = std::make_shared<engine::SkeletonData>();
  auto clip = std::make_shared<engine::AnimationClip>("wave");
  clip->SetLength(1.f);
  data->animations.push_back(clip);
  skeleton->skeletonData = data;
  skeleton->loop = false;
  auto controler = object->AddComponent<SkeletonAnimationControler>();
  controler->PlaySkeletonAnimation("wave");  // no skeleton set yet: nothing
  // Either an absent entry or one without an animation counts as nothing playing.
  EXPECT_TRUE(!skeleton->GetCurrent(0) || !skeleton->GetCurrent(0)->animation);
  controler->skeletonAnimation = skeleton;
  controler->PlaySkeletonAnimation("wave");
  ASSERT_NE(skeleton->GetCurrent(0), nullptr);
  // Comparing pointers shows that the clip itself was found by name, not just some animation.
  EXPECT_EQ(skeleton->GetCurrent(0)->animation, clip.get());
  EXPECT_FALSE(skeleton->GetCurrent(0)->loop);
}

}  // namespace
