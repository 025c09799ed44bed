/*
 * Checks the way of a consent text from the configured JSON to a label on the screen, and the way
 * of a tap on one of its links back out to a callback or the browser. The fixture replaces the
 * platform's actions with a recorder, so the tests compare addresses and no browser starts. Texts,
 * link callbacks and platform actions are all static state, which is why the fixture and the tests
 * undo what they set.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/platform_actions.h"
#include "engine/runtime/log_capture.h"
#include "engine/ui/label.h"
#include "engine/ui/tests/ui_fixture.h"
#include "engine/ui/ui_builder.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/prompts/glyph_text_link_handler.h"
#include "shell/prompts/terms_and_conditions_localizer.h"
#include "shell/remote_config/terms_localisation.h"

namespace {

// Stores each address and reports success, so a test can see what would have been opened.
struct RecordingActions : engine::PlatformActions {
  std::vector<std::string> opened;
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void MoveToBackground() override {}
};

struct ConsentTextsTest : engine::ui_test::UiFixture {
  std::shared_ptr<RecordingActions> actions = std::make_shared<RecordingActions>();
  // Members are initialised in the order they are declared, so the recorder above exists by now.
  // The actions it replaces are kept here for the destructor to put back.
  std::shared_ptr<engine::PlatformActions> previous = engine::Platform::SetActions(actions);
  ~ConsentTextsTest() override {
    engine::Platform::SetActions(previous);
    TermsLocalisation::Unload();
  }

  // A label with the handler, showing text; the screen point of its first link.
  engine::Vector2 LinkLabel(const std::string& text) {
    engine::UiNode root(*canvasObject);
    engine::UiNode node = root.Child("Consent").Center(600, 60).Text(text, 30).Align(engine::TextAnchor::MiddleLeft);
    node.Add<GlyphTextLinkHandler>();
    label = node.Get<engine::Label>();
    world.StepFrames(1);  // Start: the handler finds its label
    const engine::TextLayout& layout = label->Rebuild();
    EXPECT_EQ(layout.links().size(), 1u);
    // EXPECT_EQ does not stop at a failure, so this keeps an empty list from being indexed below.
    if (layout.links().empty()) return {};
    return At(layout.links()[0].rects.at(0).center());
  }

  engine::Ref<engine::Label> label;
};

// The tags stand for the two link targets passed to Initialize. French has only a title, and no
// language has a footer.
const std::map<std::string, std::string> kTexts = {
    {"en", R"({"title":"Hello","terms":"Read the <terms_link>terms</terms_link> and the <policy_link>policy</policy_link>."})"},
    {"fr", R"({"title":"Bonjour"})"},
};

// The cases run one after another without an Unload between them. The third expects no title right
// after the second loaded "Hello", so it would also catch texts left over from the case before.
TEST_F(ConsentTextsTest, texts_of_the_language_else_english_else_none_with_a_warning) {
  struct Case {
    const char* language;
    std::map<std::string, std::string> texts;
    // No value means that the lookup found nothing, which is not the same as an empty text.
    std::optional<std::string> title;
    bool warned;
  };
  const Case cases[] = {
      {"fr", kTexts, "Bonjour", false},
      {"de", kTexts, "Hello", false},  // no German texts: English
      {"de", {{"fr", "{}"}}, std::nullopt, true},
      {"en", {{"en", ""}}, std::nullopt, true},
      {"en", {{"en", "[1,2"}}, std::nullopt, true},  // not an object of texts
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a warning counts only for the case that caused it.
    engine::LogCapture log;
    TermsLocalisation::Initialize(c.language, "https://t.example", "https://p.example", c.texts);
    EXPECT_EQ(TermsLocalisation::GetLocalization("title"), c.title) << c.language;
    const auto warnings = log.Messages(engine::LogType::Warning);
    EXPECT_EQ(!warnings.empty(), c.warned) << c.language;
    if (c.warned) {
      // Searching back from position 0 can match only at the very start, so this tests the prefix
      // and leaves open the reason that may follow it.
      EXPECT_EQ(warnings.at(0).rfind("Could not load loca for language: " + std::string(c.language), 0), 0u);
    }
  }
  TermsLocalisation::Initialize("en", "", "", kTexts);
  TermsLocalisation::Unload();
  EXPECT_EQ(TermsLocalisation::GetLocalization("title"), std::nullopt);
}

TEST_F(ConsentTextsTest, link_tags_become_underlined_links_to_the_targets_in_a_label) {
  TermsLocalisation::Initialize("en", "https://t.example/terms", "https://p.example/privacy", kTexts);
  const std::string text = *TermsLocalisation::GetLocalization("terms");
  EXPECT_EQ(text,
            "Read the <link=\"https://t.example/terms\"><u>terms</u></link> and the "
            "<link=\"https://p.example/privacy\"><u>policy</u></link>.");
  engine::UiNode root(*canvasObject);
  auto& shown = *root.Child("Label").Center(700, 60).Text(text, 24).Get<engine::Label>();
  const engine::TextLayout& layout = shown.Rebuild();
  // Stops the test here on a wrong count, because the next lines index both links.
  ASSERT_EQ(layout.links().size(), 2u);
  EXPECT_EQ(layout.links()[0].id, "https://t.example/terms");
  EXPECT_EQ(layout.links()[1].id, "https://p.example/privacy");
}

// Both labels begin with a placeholder, so the empty footer shows that the localizer cleared it
// and did not merely leave the label alone.
TEST_F(ConsentTextsTest, the_localizer_sets_its_text_when_it_starts_and_empties_a_missing_one) {
  TermsLocalisation::Initialize("en", "T", "P", kTexts);
  engine::UiNode root(*canvasObject);
  engine::UiNode title = root.Child("Title").Center(400, 60).Text("placeholder", 24);
  // Chosen before the frame is stepped, since the localizer reads the field when it starts.
  title.Add<TermsAndConditionsLocalizer>().text = TermsAndConditionsLocalizer::Text::title;
  engine::UiNode footer = root.Child("Footer").Center(400, 60, 0, 100).Text("placeholder", 24);
  footer.Add<TermsAndConditionsLocalizer>().text = TermsAndConditionsLocalizer::Text::footer;
  world.StepFrames(1);
  EXPECT_EQ(title.Get<engine::Label>()->text, "Hello");
  EXPECT_EQ(footer.Get<engine::Label>()->text, "");
}

TEST_F(ConsentTextsTest, a_tap_on_a_link_goes_to_the_callbacks_and_without_any_opens_the_web_address) {
  const engine::Vector2 link = LinkLabel("See <link=\"https://t.example/terms\"><u>the terms</u></link> now");
  std::vector<std::string> heard;
  {
    // The returned subscription keeps the callback registered until the end of this block.
    auto first = GlyphTextLinkHandler::LinkHandler.AddListener([&](const std::string& id) { heard.push_back(id); });
    auto second = GlyphTextLinkHandler::LinkHandler.AddListener([&](const std::string& id) { heard.push_back(id); });
    input.Tap(link);
    // The label is 600 wide and centred, so its left edge is at -300; -295 falls on the word
    // "See", ahead of the link.
    input.Tap(At({-295.f, 0.f}));  // beside the link: nothing
  }
  // Two callbacks heard one tap, which makes two entries; the tap beside the link added none.
  EXPECT_EQ(heard, (std::vector<std::string>{"https://t.example/terms", "https://t.example/terms"}));
  EXPECT_TRUE(actions->opened.empty());
  input.Tap(link);  // the callbacks are gone: the platform opens it
  EXPECT_EQ(actions->opened, std::vector<std::string>{"https://t.example/terms"});
}

TEST_F(ConsentTextsTest, links_that_are_not_web_addresses_open_nothing) {
  // The third id contains a web address but does not begin with one, so looking for the scheme
  // anywhere in the text would let it through.
  for (const char* id : {"file:///etc/passwd", "javascript:alert(1)", "-https://x.example", "faq 12"}) {
    engine::LogCapture log;
    GlyphTextLinkHandler::HandleLink(id);
    OnConsentLinkClicked(id, nullptr);  // the consent popups' rule
    // One warning from each of the two calls. No callback is registered here, so HandleLink gets
    // as far as its own address check.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u) << id;
  }
  EXPECT_TRUE(actions->opened.empty());
  // The scheme matches in capitals too, and the address is passed on unchanged. A web address
  // needs no factory, so null will do.
  OnConsentLinkClicked("HTTPS://T.example/terms", nullptr);
  EXPECT_EQ(actions->opened, std::vector<std::string>{"HTTPS://T.example/terms"});
}

}  // namespace
