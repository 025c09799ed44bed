/*
 * Checks what the desktop and Android share services hand on, without opening or sending anything.
 * On the desktop a recording platform catches the addresses and a log capture the lines; on
 * Android the plug-in bridge records objects and calls, which Trace turns into comparable text.
 */
#include <gtest/gtest.h>

#include "engine/platform/platform_actions.h"
#include "engine/runtime/log_capture.h"
#include "sdk/share/native_share_service.h"

namespace Zintu::NativeShare {
namespace {

using sdk::NativePlugin;
using sdk::PluginValue;

// Takes the place of the engine's platform actions and keeps the real ones for refused addresses,
// so their warnings are still written.
struct RecordingPlatform : engine::PlatformActions {
  explicit RecordingPlatform(std::shared_ptr<engine::PlatformActions> real) : real(std::move(real)) {}
  std::vector<std::string> opened;
  std::shared_ptr<engine::PlatformActions> real;
  // Asks the real opener whether it would open, without starting any program.
  bool OpenURL(const std::string& url) override {
    if (!engine::IsOpenableUrl(url)) return real->OpenURL(url);  // refused and logged there
    opened.push_back(url);
    return true;
  }
  void MoveToBackground() override {}
};

TEST(DesktopShare, WritesTheDefaultLinesAndOpensOnlyWebAddresses) {
  engine::LogCapture log;
  auto platform = std::make_shared<RecordingPlatform>(std::make_shared<engine::DefaultPlatformActions>(
      std::vector<std::string>{"game-no-such-opener"}));
  auto previous = engine::Platform::SetActions(platform);
  NativeShareService share;
  // Of the three addresses only the https one passes; the file and javascript ones are refused.
  share.ShareUrl("https://example.org/x", "https://example.org/x", "Sharing levels");
  share.ShareUrl("m", "file:///etc/passwd", "s");
  share.ShareUrl("m", "javascript:alert(1)", "s");
  // The empty address is not passed to the opener, so it adds no third warning.
  share.ShareImage("msg", "shots/a.png", "", "subj");
  // Put back before the checks, because a failing ASSERT_EQ leaves the test at once.
  engine::Platform::SetActions(previous);

  EXPECT_EQ(platform->opened, std::vector<std::string>{"https://example.org/x"});
  const auto lines = log.Messages(engine::LogType::Log);
  // Four lines for four calls: a refused address still gets its default line, written before the
  // opener is asked.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Native url share invoked with message: https://example.org/x, url: https://example.org/x, subject: Sharing levels");
  EXPECT_EQ(lines[3], "Native image share invoked with message: msg, image: shots/a.png, url: , subject: subj");
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);  // the two refused addresses
}

struct AndroidShare : ::testing::Test {
  void SetUp() override { NativePlugin::Reset(); }
  void TearDown() override { NativePlugin::Reset(); }
  static std::vector<std::string> Trace() {
    std::vector<std::string> out;
    for (const auto& c : NativePlugin::Calls()) {
      std::string line = c.method;
      // Arguments that are not strings, such as the parsed uri and the intents, are left out, so
      // their lines end at the key.
      for (const PluginValue& a : c.args)
        if (const auto* t = std::get_if<std::string>(&a)) line += " " + *t;
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(AndroidShare, ImageIntentCarriesTheFileUriUnchangedAndGoesThroughAChooserTitledBySubject) {
  AndroidNativeShareService service;
  service.ShareImage("look", "shots/a b.png", "https://not.sent", "My level");
  EXPECT_EQ(Trace(), (std::vector<std::string>{"parse file://shots/a b.png", "putExtra android.intent.extra.STREAM",
                                               "setType image/png", "putExtra android.intent.extra.TEXT look",
                                               "putExtra android.intent.extra.INTENT",
                                               "putExtra android.intent.extra.TITLE My level", "startActivity"}));
  // Listed in the order made: the send intent at 0, the chooser at 1.
  const auto intents = NativePlugin::ObjectsOf(AndroidNativeShareService::IntentClass);
  ASSERT_EQ(intents.size(), 2u);
  EXPECT_EQ(intents[1].constructorArgs, std::vector<PluginValue>{std::string("android.intent.action.CHOOSER")});
}

TEST_F(AndroidShare, UrlIntentStartsDirectlyWithoutTheUrlAndWithAnEmptySubjectKept) {
  AndroidNativeShareService service;
  service.ShareUrl("see https://a.example", "https://a.example", "");
  // The blank at the end of the SUBJECT line is the separator before the empty subject.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"setType text/plain", "putExtra android.intent.extra.SUBJECT ",
                                               "putExtra android.intent.extra.TEXT see https://a.example",
                                               "startActivity"}));
  EXPECT_EQ(NativePlugin::ObjectsOf(AndroidNativeShareService::IntentClass).size(), 1u);  // no chooser
}

}  // namespace
}  // namespace Zintu::NativeShare
