/*
 * Checks what the client reports about the device, the install and the link a player arrived by,
 * mostly by reading the addresses that reach a test collector. Events are tracked or provoked
 * first, then Pump steps frames until the collector holds them, because delivery doesn't happen
 * inside Track. Parsing code is called directly, without a rig. Device facts are replaced through
 * ScopedDeviceFacts, which must stay alive while the code under test reads them.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "platform_client/records/service_log_recorder.h"
#include "telemetry/tracking/android_ad_id.h"
#include "telemetry/tracking/device_information.h"
#include "telemetry/tracking/app_links.h"
#include "telemetry/tracking/device_statics.h"
#include "telemetry/tracking/funnel.h"
#include "telemetry/tracking/ios_ad_id.h"
#include "tracking_rig.h"

using namespace Zintu::Services::Tracking;
using tracking_testing::TrackingRig;

namespace {

// The same rig is initialised twice, so the second run finds the first run's stored state and must
// send neither event again. Its "pgr" shows that the session start, which "device" and "apa"
// follow, did happen.
TEST(DeviceEvents, DeviceAndInstallEventsGoOutOncePerInstall) {
  {
    TrackingRig rig(false);
    // The referrer holds its own = and &, which must arrive as %3D and %26 or they would split the
    // "ref" value into further parameters.
    sdk::InstallReferrerReceiver::SetReferrerString("utm_source=test&x=1");
    rig.Init();
    rig.Advance(2.1);
    ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("apa").size() == 1; }));
    const auto device = rig.TargetsOf("device")[0];
    // The keys are compared in order: the event's own facts, then the shared parameters, with
    // "sid", "pt" and "sc" last.
    EXPECT_EQ(TrackingRig::Keys(device), (std::vector<std::string>{"ram", "gsl", "gdn", "gdve", "gdv", "model", "dev",
                                                                   "proc", "brand", "sres", "dpi", "device",
                                                                   "osversion", "language", "jb", "age", "mid", "idfv",
                                                                   "ns", "version", "bvn", "tscreated", "gadid",
                                                                   "android_id", "sid", "pt", "sc"}));
    EXPECT_EQ(TrackingRig::Param(device, "sres"), "1920x1080");
    EXPECT_EQ(TrackingRig::Param(device, "dpi"), "420.5");
    EXPECT_EQ(TrackingRig::Param(device, "ram"), "3800");
    EXPECT_EQ(TrackingRig::Param(device, "model"), "Pixel%20Test");
    EXPECT_EQ(TrackingRig::Param(rig.TargetsOf("apa")[0], "ref"), "utm_source%3Dtest%26x%3D1");
    ASSERT_TRUE(rig.Settle());
    Tracking::ResetForTests();
    rig.collector.ClearRequests();
    rig.Init();
    rig.Advance(2.1);
    ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("pgr").size() == 1; })) << ::testing::PrintToString(rig.Calls(true));
    // The condition is never true, so this just runs frames for 0.3 s and gives an unwanted event
    // time to arrive.
    rig.Pump([] { return false; }, 0.3);
    EXPECT_TRUE(rig.TargetsOf("device").empty());
    EXPECT_TRUE(rig.TargetsOf("apa").empty());
  }
}

TEST(DeviceEvents, ATurnedScreenReportsTheSameResolution) {
  auto facts = tracking_testing::FixedFacts();
  std::swap(facts.screenWidth, facts.screenHeight);
  engine::ScopedDeviceFacts scoped(facts);
  EXPECT_EQ(DeviceInformation::DeviceParameters().TextOf("sres"), "1920x1080");
}

TEST(BaseParameters, LanguageCodesFollowTheTableAndTheVersionIsTheNumericPiece) {
  // "Chinese (Simplified)" gets "en" just like "Unknown". The codes are matched as they are sent,
  // so Japanese is "jp" and not the ISO 639-1 code "ja".
  const std::vector<std::pair<std::string, std::string>> languages{
      {"Japanese", "jp"}, {"Korean", "kr"}, {"Chinese", "zh"}, {"Chinese (Simplified)", "en"},
      {"German", "de"},   {"Norwegian", "nb"}, {"Unknown", "en"}, {"Vietnamese", "vi"}};
  for (const auto& [name, code] : languages) {
    auto facts = tracking_testing::FixedFacts();
    facts.systemLanguage = name;
    engine::ScopedDeviceFacts scoped(facts);
    EXPECT_EQ(Language::SystemLanguageISOCode(), code) << name;
  }
  // The piece between spaces that starts with a digit is the version; text without such a piece,
  // as in the "Linux_" and "Plain" cases, comes back whole.
  EXPECT_EQ(OperatingSystem::VersionFromDescription("Android OS 8.1.0 / API-27"), "8.1.0");
  EXPECT_EQ(OperatingSystem::VersionFromDescription("Linux_6.1.0-13-amd64"), "Linux_6.1.0-13-amd64");
  EXPECT_EQ(OperatingSystem::VersionFromDescription("Linux 6.1.55"), "6.1.55");
  EXPECT_EQ(OperatingSystem::VersionFromDescription("Plain"), "Plain");
}

// "early" is tracked before a frame has run and keeps "null" even if it is delivered after the
// plugin answered, because the values are fixed when the event is tracked.
TEST(BaseParameters, TheAdvertisingIdIsNullUntilThePluginAnswers) {
  TrackingRig rig(false);
  sdk::AndroidAdIdPlugin::SetScript({.id = "ad-123", .framesUntilAnswer = 3});
  rig.Init();
  Tracking::Track("early");
  rig.Advance(0.2);
  Tracking::Track("later");
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("later").size() == 1; }));
  EXPECT_EQ(TrackingRig::Param(rig.TargetsOf("early")[0], "gadid"), "null");
  EXPECT_EQ(TrackingRig::Param(rig.TargetsOf("later")[0], "gadid"), "ad-123");
  EXPECT_EQ(sdk::AndroidAdIdPlugin::FetchCount(), 1);
}

TEST(BaseParameters, AFailedAdvertisingIdFetchIsLoggedAndStaysNull) {
  TrackingRig rig(false);
  sdk::AndroidAdIdPlugin::SetScript({.id = std::nullopt, .framesUntilAnswer = 1});
  ServiceLogRecorder log;
  rig.Init();
  rig.Advance(0.1);
  EXPECT_EQ(log.Lines(Utilities::SeverityId::Error), (std::vector<std::string>{"FAILED TO RETRIEVE GOOGLE AD ID"}));
  EXPECT_FALSE(AndroidAdId::adId().has_value());
}

TEST(AppLinks, LinksAreDecodedIntoParametersWithTheirEventType) {
  struct Case {
    std::string link;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  // In an https link the event type is the text after /share/, trailing slash included; in a
  // gemrush link it is the host in lower case. &amp; separates like &, and a repeated key joins
  // its values, so gift=1 and gift=2 give "1,2".
  const std::vector<Case> cases{
      {"https://gems.example/share/invite?from=ann&code=a%20b+c", {{"from", "ann"}, {"code", "a b c"}, {"event_type", "invite"}}},
      {"https://gems.example/share/invite/", {{"event_type", "invite/"}}},
      {"gemrush://reward?gift=1&amp;gift=2&n=%C3%A9", {{"gift", "1,2"}, {"n", "é"}, {"event_type", "reward"}}},
      {"gemrush://Reward/x?k=", {{"k", ""}, {"event_type", "reward"}}},
  };
  for (const auto& c : cases) {
    ParameterMap map = AppLinks::Parse(c.link);
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& [key, value] : map) got.emplace_back(key, ValueText(value));
    EXPECT_EQ(got, c.expected) << c.link;
  }
}

TEST(AppLinks, ALinkThatCannotBeProcessedIsLoggedAndSendsNothing) {
  TrackingRig rig;
  ServiceLogRecorder log;
  // One fault per link: the key "event_type" that parsing adds itself, no scheme, a parameter
  // without =, and an empty host. Each link costs one error line.
  for (std::string link : {"gemrush://reward?event_type=x", "no scheme here", "gemrush://reward?novalue", "https:///x"})
    AppLinks::Track(link);
  EXPECT_EQ(log.Lines(Utilities::SeverityId::Error).size(), 4u);
  EXPECT_EQ(log.Lines(Utilities::SeverityId::Error)[0], "Error processing applink gemrush://reward?event_type=x");
  sdk::AppLinkData::set__appLinkData("gemrush://reward?gift=5");
  rig.Advance(0.05);  // nothing checks the store until the next resume
  engine::Application::NotifyPause(true);
  engine::Application::NotifyPause(false);
  // The resume takes the link out of the store, so a later resume can't send it again.
  EXPECT_FALSE(sdk::AppLinkData::GetValue().has_value());
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("ige").size() == 1; }));
  EXPECT_EQ(rig.TargetsOf("ige")[0].rfind("/qmua/w/ige/?gift=5&event_type=reward&", 0), 0u);
}

TEST(Funnel, AStepCarriesItsDescriptionAndNumber) {
  TrackingRig rig;
  Funnel::Step(7, "intro_welcomescreen");
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("funnel").size() == 1; }));
  EXPECT_EQ(rig.TargetsOf("funnel")[0].rfind("/qmua/w/funnel/?step_description=intro_welcomescreen&step_number=7&", 0), 0u);
}

TEST(IOSAdId, AnEmptyAttributionMarksItSentAndDetailsGoOutOnce) {
  {
    // The scope ends this rig because its install now counts "macd" as sent; the details below
    // need a rig with a fresh install.
    TrackingRig empty;
    EXPECT_EQ(IOSAdId::adId(), "");
    IOSAdId::HandleCallback("");
    EXPECT_TRUE(Tracking::HasAlreadyTrackedOnce("macd"));
  }
  TrackingRig rig;
  IOSAdId::HandleCallback("{\"campaign\":\"winter\",\"n\":3}");
  IOSAdId::HandleCallback("{\"campaign\":\"again\"}");
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("macd").size() == 1; }));
  EXPECT_EQ(rig.TargetsOf("macd")[0].rfind("/qmua/w/macd/?campaign=winter&n=3&", 0), 0u);
}

}  // namespace
