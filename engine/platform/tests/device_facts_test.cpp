#include "engine/platform/device_facts.h"

#include <gtest/gtest.h>

#include "engine/platform/network_reachability.h"

namespace engine {
namespace {

TEST(DeviceFacts, the_system_language_comes_from_the_locale) {
  struct Case {
    const char* locale;
    const char* name;
    const char* code;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "German", "de"},
      {"en_US", "English", "en"},
      {"C.UTF-8", "English", "en"},
      {"", "English", "en"},
      {"pt_BR.utf8", "Portuguese", "pt"},
      {"nb_NO", "Norwegian", "nb"},
      {"zh_CN.UTF-8", "Chinese (Simplified)", "zh"},
      {"zh_TW.UTF-8", "Chinese (Traditional)", "zh"},
      {"ar_EG", "Arabic", "ar"},
      {"xx_YY", "Unknown", ""},
  };
  for (const auto& c : cases) {
    std::string name, code;
    LanguageFromLocale(c.locale, name, code);
    EXPECT_EQ(name, c.name) << c.locale;
    EXPECT_EQ(code, c.code) << c.locale;
  }
}

TEST(DeviceFacts, proxy_settings_come_from_the_proxy_address) {
  struct Case {
    const char* url;
    const char* host;
    int port;
  };
  const Case cases[] = {
      {"http://proxy.local:3128/", "proxy.local", 3128},
      {"proxy.local:8080", "proxy.local", 8080},
      {"http://user:secret@proxy.local:80", "proxy.local", 80},
      {"http://proxy.local", "proxy.local", 0},
      {"http://[::1]:9000", "[::1]", 9000},
      {"http://proxy.local:99999", "proxy.local", 0},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    auto p = ProxyFromUrl(c.url);
    EXPECT_EQ(p.host, c.host) << c.url;
    EXPECT_EQ(p.port, c.port) << c.url;
  }
}

TEST(DeviceFacts, the_machine_facts_are_filled_in) {
  auto facts = SystemDeviceFacts();
  EXPECT_GT(facts.apiLevel, 0);
  EXPECT_FALSE(facts.deviceCode.empty());
  EXPECT_FALSE(facts.model.empty());
  EXPECT_FALSE(facts.packageName.empty());
  ASSERT_TRUE(facts.millisecondsSinceBoot);
  EXPECT_GT(facts.millisecondsSinceBoot(), 0);
}

TEST(DeviceFacts, tests_can_replace_the_process_wide_facts) {
  auto original = CurrentDeviceFacts();
  {
    DeviceFacts fake;
    fake.model = "Pixel Test";
    fake.screenWidth = 1080;
    fake.screenHeight = 1920;
    fake.installedPackages = {"com.example.one"};
    fake.millisecondsSinceBoot = [] { return std::int64_t{42}; };
    ScopedDeviceFacts scope(fake);
    EXPECT_EQ(CurrentDeviceFacts().model, "Pixel Test");
    EXPECT_FALSE(CurrentDeviceFacts().IsLandscape());
    EXPECT_EQ(CurrentDeviceFacts().installedPackages.size(), 1u);
    EXPECT_EQ(MillisecondsSinceBoot(), 42);
  }
  EXPECT_EQ(CurrentDeviceFacts().model, original.model);
}

TEST(NetworkReachability, a_fake_source_drives_the_process_wide_answer) {
  EXPECT_EQ(static_cast<int>(NetworkReachability::NotReachable), 0);
  EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaCarrierDataNetwork), 1);
  EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork), 2);
  auto original = ReachabilitySource();
  {
    auto fake = std::make_shared<FakeReachabilitySource>(NetworkReachability::NotReachable);
    ScopedReachabilitySource scope(fake);
    EXPECT_EQ(InternetReachability(), NetworkReachability::NotReachable);
    fake->Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  }
  EXPECT_EQ(ReachabilitySource(), original);
  EXPECT_TRUE(IsDefined(SystemReachabilitySource().Current()));
  EXPECT_EQ(EnumName(NetworkReachability::ReachableViaLocalAreaNetwork), "ReachableViaLocalAreaNetwork");
}

}  // namespace
}  // namespace engine
