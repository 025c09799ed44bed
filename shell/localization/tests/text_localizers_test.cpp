/*
 * Tests how localized texts and charset fonts reach labels. Objects are built below a canvas,
 * world.Step() lets their components start, and then the language is changed on the shared service
 * and the labels are read back. The first fixture writes small dictionaries and initializes the
 * service; the second adds font replacement files and starts the service anew. A language change
 * takes effect within the call, so the checks follow it without another step.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/text/font_library.h"
#include "shell/localization/label_fonts_localizer.h"
#include "shell/localization/right_to_left_text_shaper.h"
#include "shell/localization/tests/localization_fixture.h"
#include "shell/localization/text_localizers.h"

using Language = LocalizationConstants::Language;

namespace {

struct TextLocalizers : LocalizationFixture {
  engine::Ref<engine::GameObject> canvas = engine::GameObject::Create("Canvas");
  TextLocalizers() {
    // The dictionaries are written before Initialize so that the service finds them. Arabic has no
    // entry for title, so a test under ar has to use button_ok.
    Dictionary("en", "main", R"([{"key":"button_ok","value":"OK"},{"key":"title","value":"Gem Rush"}])");
    Dictionary("de", "main", R"([{"key":"button_ok","value":"Okay"},{"key":"title","value":"Edelsteinrausch"}])");
    Dictionary("ar", "main", R"([{"key":"button_ok","value":"حسنا"}])");
    engine::RectOf(*canvas);
    canvas->AddComponent<engine::Canvas>();
    LocalizationService::Instance().Initialize();
  }
  engine::GameObject& Child(const std::string& name, engine::GameObject* parent = nullptr) {
    auto go = engine::GameObject::Create(name);
    go->SetParent(parent ? parent : canvas.Get(), false);
    engine::RectOf(*go);
    return *go;
  }
  engine::Label& LocalizedLabel(const std::string& key, const std::string& name = "Label") {
    auto& go = Child(name);
    auto& label = *go.AddComponent<engine::Label>();
    // A marker: a label that still reads unset was not written to by its localizer.
    label.text = "unset";
    // The key has to be in place before the next step, because the localizer reads it in Start.
    go.AddComponent<QMTextLocalizer>()->key = key;
    return label;
  }
};

TEST_F(TextLocalizers, a_label_shows_its_key_and_follows_language_changes_before_later_listeners) {
  auto& label = LocalizedLabel("title");
  world.Step();
  EXPECT_EQ(label.text, "Gem Rush");
  std::string seenByListener;
  int owner = 0;
  // The localizer subscribed during the step above, ahead of this listener, so the listener must
  // already find the German text; called the other way round it would record Gem Rush.
  LocalizationService::Instance().LanguageChanged.Add(&owner, [&] { seenByListener = label.text; });
  LocalizationService::Instance().SetPreferredLanguage(Language::de);
  EXPECT_EQ(label.text, "Edelsteinrausch");
  EXPECT_EQ(seenByListener, "Edelsteinrausch");
}

TEST_F(TextLocalizers, an_empty_key_leaves_the_label_as_it_was) {
  auto& label = LocalizedLabel("");
  world.Step();
  // Refresh returns on an empty key before it asks for a text, so the marker survives.
  EXPECT_EQ(label.text, "unset");
}

TEST_F(TextLocalizers, arabic_labels_get_joined_letters) {
  LocalizationService::Instance().LoadLanguage(Language::ar);
  auto& label = LocalizedLabel("button_ok");
  world.Step();
  // Arabic was loaded before the label started, so its very first text is the shaped one. The
  // second check shows that shaping changes this word at all; without it a shaper that did nothing
  // would pass.
  EXPECT_EQ(label.text, RightToLeftTextShaper::Fix("حسنا"));
  EXPECT_NE(label.text, "حسنا");
}

TEST_F(TextLocalizers, a_button_gets_the_text_on_its_first_label_below_inactive_included) {
  auto& buttonObject = Child("Button");
  buttonObject.AddComponent<engine::Button>();
  auto& caption = Child("Caption", &buttonObject);
  // The button object has no label of its own, so the text must travel down to the caption, and
  // being inactive must not hide the caption from that search.
  caption.SetActive(false);
  auto label = caption.AddComponent<engine::Label>();
  buttonObject.AddComponent<QMTextLocalizer>()->key = "button_ok";
  world.Step();
  EXPECT_EQ(label->text, "OK");
}

TEST_F(TextLocalizers, no_label_to_write_to_warns_and_a_destroyed_localizer_stops_listening) {
  auto& bare = Child("Bare");
  auto localizer = bare.AddComponent<QMTextLocalizer>();
  localizer->key = "title";
  world.Step();
  // The warning quotes the resolved text, not the key, and names the object that lacks a label.
  EXPECT_TRUE(Warned("No label to show the localized text \"Gem Rush\" on Bare"));
  // Counted after Start has subscribed, so that the destruction has to bring the number down by
  // exactly this one listener.
  std::size_t before = LocalizationService::Instance().LanguageChanged.Count();
  engine::Object::Destroy(&bare);
  world.Step();
  EXPECT_EQ(LocalizationService::Instance().LanguageChanged.Count(), before - 1);
  LocalizationService::Instance().LoadLanguage(Language::de);  // nothing left to call
}

// The base constructor has already initialized the service, so the font files written here need a
// reset and a second Initialize to count. Both languages replace the same original font and
// material, each by different ones, which lets a test switch directly between them.
struct FontSwap : TextLocalizers {
  FontSwap() {
    Write("FontsLocalization/ja.json", R"({"fontReplacements":[{"original":"DejaVu Sans","replacement":"DejaVu Serif"}],
      "materialReplacements":[{"original":"Default","replacement":"DefaultJa"}]})");
    Write("FontsLocalization/ko.json", R"({"fontReplacements":[{"original":"DejaVu Sans","replacement":"DejaVu Sans Mono"}],
      "materialReplacements":[{"original":"Default","replacement":"DefaultKo"}]})");
    Reset();
    LocalizationService::Instance().Initialize();
  }
  engine::Label& PlainLabel(engine::GameObject& parent, const std::string& name) {
    auto& go = Child(name, &parent);
    return *go.AddComponent<engine::Label>();
  }
};

TEST_F(FontSwap, labels_take_the_charset_fonts_and_get_their_originals_back) {
  canvas->AddComponent<LabelFontsLocalizer>();
  auto& label = PlainLabel(*canvas, "Title");
  world.Step();
  EXPECT_EQ(FontsLocalizationService::FontOf(label), "DejaVu Sans");
  LocalizationService::Instance().LoadLanguage(Language::ja);
  EXPECT_EQ(FontsLocalizationService::FontOf(label), "DejaVu Serif");
  EXPECT_EQ(FontsLocalizationService::MaterialOf(label), "DefaultJa");
  // The label shows DejaVu Serif at this point, but the ko file lists only DejaVu Sans as an
  // original. The switch can succeed only if the label's original font is looked up, not the one
  // it currently shows.
  LocalizationService::Instance().LoadLanguage(Language::ko);  // through the originals
  EXPECT_EQ(FontsLocalizationService::FontOf(label), "DejaVu Sans Mono");
  EXPECT_EQ(FontsLocalizationService::MaterialOf(label), "DefaultKo");
  LocalizationService::Instance().LoadLanguage(Language::en);
  EXPECT_EQ(FontsLocalizationService::FontOf(label), "DejaVu Sans");
  EXPECT_EQ(FontsLocalizationService::MaterialOf(label), "Default");
}

TEST_F(FontSwap, nested_localizers_own_their_labels_and_do_not_localize_skips_a_subtree) {
  canvas->AddComponent<LabelFontsLocalizer>();
  auto& panel = Child("Panel");
  // The panel's label lies below two localizers, and the nearer one decides. After the switch to
  // ja the outside label has DejaVu Serif while this one keeps DejaVu Sans.
  panel.AddComponent<LabelFontsLocalizer>()->doNotLocalize = true;
  auto& own = *panel.AddComponent<engine::Label>();
  auto& outside = PlainLabel(*canvas, "Outside");
  world.Step();
  LocalizationService::Instance().LoadLanguage(Language::ja);
  EXPECT_EQ(FontsLocalizationService::FontOf(outside), "DejaVu Serif");
  EXPECT_EQ(FontsLocalizationService::FontOf(own), "DejaVu Sans");
}

TEST_F(FontSwap, an_inactive_localizer_is_not_found_and_a_missing_entry_keeps_the_font) {
  auto& hidden = Child("Hidden");
  hidden.AddComponent<LabelFontsLocalizer>();
  auto& kept = PlainLabel(hidden, "Kept");
  world.Step();
  // The localizer has already started when its object is switched off, so the label keeping DejaVu
  // Sans comes from being inactive during the language change.
  hidden.SetActive(false);
  LocalizationService::Instance().LoadLanguage(Language::ja);
  EXPECT_EQ(FontsLocalizationService::FontOf(kept), "DejaVu Sans");
  canvas->AddComponent<LabelFontsLocalizer>();
  auto& serif = PlainLabel(*canvas, "Serif");
  // The ja file has an entry for DejaVu Sans only. A label that already uses DejaVu Serif finds no
  // replacement, which is reported as an error when its localizer handles it.
  serif.font = engine::FontLibrary::Current().Find("DejaVu Serif");
  world.Step();
  auto errors = world.log().Messages(engine::LogType::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Failed to localize font for labelSerif"), errors.end());
}

}  // namespace
