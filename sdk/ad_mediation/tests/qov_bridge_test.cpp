/*
 * Checks the layers between the game and the ad SDKs: plug-in callbacks turned into listener
 * calls, wrapper methods turned into recorded static plug-in calls, and the Qov front that
 * forwards to whichever SDK it was given. The plug-in recorder and the SDK behind Qov are shared
 * by the whole process, so tests that touch them must set them up first and replace or reset them
 * at the end.
 */
#include <gtest/gtest.h>

#include "engine/runtime/log_capture.h"
#include "sdk/ad_mediation/desktop_qov_sdk.h"
#include "sdk/ad_mediation/qov.h"
#include "sdk/ad_mediation/qov_android.h"
#include "sdk/ad_mediation/tests/recording_qov_listener.h"
#include "sdk/ad_mediation/version_info.h"

namespace Drumvale {
namespace {

using sdk::NativePlugin;
using sdk::PluginValue;
using testing::RecordingQovListener;
using Events = std::vector<std::string>;

TEST(QovLoomPluginListenerProxy, TurnsTextsIntoEnumerationsByExactNameAndDropsTheRestWithAWarning) {
  auto listener = std::make_shared<RecordingQovListener>();
  QovLoomPluginListenerProxy proxy(listener);
  engine::LogCapture log;
  EXPECT_TRUE(proxy.Invoke("onLoaded", {"p", "REWARDED_VIDEO", "net"}));
  EXPECT_TRUE(proxy.Invoke("onStatusChange", {"p", "INTERSTITIAL", "UNAVAILABLE"}));
  EXPECT_TRUE(proxy.Invoke("onRewardedVideoCompleted", {"p", "gold", "12"}));
  EXPECT_TRUE(proxy.Invoke("onFailedToShow", {"p", "INTERSTITIAL", "why"}));
  EXPECT_TRUE(proxy.Invoke("onClicked", {"p", "INTERSTITIAL"}));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);

  // Four ways to be refused: an ad type in the wrong case, a state in the wrong case, a missing
  // argument and an unknown method. Each answers false and adds one warning, hence 4 below.
  EXPECT_FALSE(proxy.Invoke("onOpened", {"p", "interstitial"}));
  EXPECT_FALSE(proxy.Invoke("onStatusChange", {"p", "INTERSTITIAL", "Available"}));
  EXPECT_FALSE(proxy.Invoke("onClosed", {"p"}));
  EXPECT_FALSE(proxy.Invoke("onSomethingElse", {}));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 4u);
  // Only the five accepted calls reached the listener, in call order; the refused ones left no
  // trace.
  EXPECT_EQ(listener->Events(), (Events{"loaded p REWARDED_VIDEO net", "state p INTERSTITIAL UNAVAILABLE",
                                        "completed p gold 12", "failedToShow p INTERSTITIAL why", "clicked p INTERSTITIAL"}));
}

TEST(QovAndroid, MapsEachOperationOntoOnePluginStaticCallWithTheTablesArguments) {
  // The recorded calls and prepared answers are static, so anything left by an earlier test would
  // shift the indexes used below.
  NativePlugin::Reset();
  NativePlugin::SetAnswer(QovAndroid::PluginClass, "isRewardedVideoReady", true);
  NativePlugin::SetAnswer(QovAndroid::PluginClass, "getQovSdkVersion", std::int32_t{712});
  QovAndroid android;
  android.Initialize("app-id", std::make_shared<RecordingQovListener>());
  EXPECT_TRUE(android.IsRewardedVideoReady("r"));
  // No answer was prepared for this method, and the wrapper then reports not ready.
  EXPECT_FALSE(android.IsInterstitialReady("i"));
  // The plug-in answers the number 712; the wrapper puts an A in front of it.
  EXPECT_EQ(android.GetQovSdkVersion(), "A712");
  android.LoadRewardedVideo("r");
  android.SetPrivacyConsent(1);
  android.SetPrivacyConsent(0, AdNetworkType::VUNGLE);
  // A network number given by cast instead of by name; the call must still go out, with empty text
  // as its network argument (args[7][2]).
  android.SetPrivacyConsent(0, static_cast<AdNetworkType>(9));
  android.SetUserUnderAgeOfConsent(true);
  android.SetDebugLogEnabled(false);
  android.TestIntegration();
  ASSERT_NE(android.ListenerProxy(), nullptr);

  std::vector<std::string> methods;
  std::vector<std::vector<PluginValue>> args;
  for (const auto& call : NativePlugin::Calls()) {
    // Calls to other classes are skipped, so methods[i] and args[i] describe the same plug-in
    // call.
    if (call.className != QovAndroid::PluginClass) continue;
    methods.push_back(call.method);
    args.push_back(call.args);
  }
  EXPECT_EQ(methods, (Events{"init", "isRewardedVideoReady", "isInterstitialReady", "getQovSdkVersion",
                             "loadRewardedVideo", "setPrivacyConsent", "setPrivacyConsent", "setPrivacyConsent",
                             "setUserUnderAgeOfConsent", "setDebugLogEnabled", "testIntegration"}));
  // Guards the fixed indexes that follow.
  ASSERT_EQ(args.size(), methods.size());
  // Of init's three arguments, index 1 is the app id and index 2 the listener object handed to the
  // plug-in.
  EXPECT_EQ(args[0].size(), 3u);
  EXPECT_EQ(args[0][1], PluginValue(std::string("app-id")));
  EXPECT_TRUE(std::holds_alternative<sdk::PluginObjectRef>(args[0][2]));
  EXPECT_EQ(args[4].size(), 2u);
  EXPECT_EQ(args[4][1], PluginValue(std::string("r")));
  EXPECT_EQ(args[5][1], PluginValue(std::int32_t{1}));
  EXPECT_EQ(args[6][2], PluginValue(std::string("V")));
  EXPECT_EQ(args[7][2], PluginValue(std::string("")));
  EXPECT_EQ(args[8][1], PluginValue(true));
  // The whole list is compared here: this call carries the flag alone, while the other calls
  // checked have their own values from index 1 on.
  EXPECT_EQ(args[9], (std::vector<PluginValue>{false}));
  EXPECT_EQ(NativePlugin::ObjectsOf(QovAndroid::PluginClass).size(), 1u);
  NativePlugin::Reset();
}

TEST(Qov, ForwardsToItsSdkButAnswersItsOwnVersionAndLogsTheAndroidWrapper) {
  AdsSimulationSettings fast;
  fast.fillDelay = std::chrono::milliseconds(5);
  auto simulation = std::make_shared<DesktopQovSdk>(fast);
  Qov::Use(simulation);
  auto listener = std::make_shared<RecordingQovListener>();
  Qov::Instance().Initialize("app", listener);
  Qov::Instance().SetUserId("user-7");
  Qov::Instance().LoadRewardedVideo(Qov::DEFAULT_REWARDED);
  listener->WaitFor(2);
  EXPECT_TRUE(Qov::Instance().IsRewardedVideoReady(Qov::DEFAULT_REWARDED));
  EXPECT_EQ(simulation->UserId(), "user-7");
  EXPECT_EQ(simulation->GetQovSdkVersion(), "D1");
  // The SDK behind answers D1, but the front answers the bridge's version, whichever SDK is in
  // use.
  EXPECT_EQ(Qov::Instance().GetQovSdkVersion(), "1.5.9");
  // Same version as 1.5.9, with the second and third parts padded to three digits: 1, 005, 009.
  EXPECT_EQ(VersionInfo::GetVersionCode(), "1005009");
  EXPECT_FALSE(VersionInfo::GetBuildTimestamp().empty());

  // The capture starts only now, so the messages compared below come from the switch to Android.
  engine::LogCapture log;
  Qov::UseAndroid();
  EXPECT_EQ(log.Messages(engine::LogType::Log), (Events{"Loading QOV Android wrapper"}));
  EXPECT_NE(dynamic_cast<QovAndroid*>(&Qov::Instance().Sdk()), nullptr);
  EXPECT_EQ(Qov::Instance().GetQovSdkVersion(), "1.5.9");
  Qov::Use(nullptr);
}

}  // namespace
}  // namespace Drumvale
