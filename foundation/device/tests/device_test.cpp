/*
 * Checks the device classes against made-up platform facts: the identifier and its storage, the
 * kept device facts, bundle data, proxy settings, boot time and the memory warning. Because those
 * classes keep values for the process, the fixture resets them before each test, and a test that
 * changes the facts midway must reset again to have the new ones read. ScopedDeviceFacts puts the
 * changed facts in force for one scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/test_world.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/device/boot_time.h"
#include "foundation/device/bundle.h"
#include "foundation/device/device_id.h"
#include "foundation/device/device_info.h"
#include "foundation/device/memory_warning_delegate.h"
#include "foundation/device/proxy.h"
#include "foundation/threading/loom3d.h"

namespace {

engine::DeviceFacts TestFacts() {
  engine::DeviceFacts facts;
  facts.machineId = "machine-42";
  facts.model = "Test Phone";
  facts.manufacturer = "Maker";
  facts.deviceCode = "tp1";
  facts.apiLevel = 601;
  facts.appVersionName = "3.2.1";
  facts.appVersionCode = 321;
  facts.packageName = "org.gemrush.game";
  // "org.other" matches no prefix, the second name differs only in case, the third fits two
  // prefixes, and "com.zintuu" shows that a prefix need not end at a dot.
  facts.installedPackages = {"org.other", "COM.ZINTU.Words", "com.zintu.partner.cards", "com.zintuu"};
  facts.millisecondsSinceBoot = [] { return std::int64_t{123456}; };
  return facts;
}

// Members are built from the top down and destroyed in reverse, so the data root and the facts
// outlast the world.
struct DeviceTest : ::testing::Test {
  engine::TempDataRoot root;
  engine::ScopedDeviceFacts facts{TestFacts()};
  engine::TestWorld world;
  void SetUp() override {
    DeviceId::ResetForTests();
    Bundle::ResetForTests();
    Proxy::ResetForTests();
  }
  // Runs before the members are destroyed and keeps this test's identifier from reaching a later
  // test in the same process.
  void TearDown() override { DeviceId::ResetForTests(); }
};

TEST_F(DeviceTest, the_identifier_is_19_digits_beginning_with_7778) {
  std::string id = DeviceId::uniqueIdentifier();
  EXPECT_EQ(id, "7778270702968917387");  // MD5 of "machine-42:Test Phone running Apportable"
  EXPECT_EQ(id.size(), 19u);
  EXPECT_EQ(id.substr(0, 4), "7778");
}

TEST_F(DeviceTest, the_digest_bytes_are_read_little_endian_after_the_prefix) {
  const std::uint8_t digest[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xFF, 0xFF};
  // The first six bytes give 0x060504030201 = 6618611909121. Multiplying the prefix by 10^15
  // leaves 15 places, so two zeros appear after 7778; the two 0xFF bytes are not read.
  EXPECT_EQ(DeviceId::IdentifierFromDigest(7778, digest), "7778006618611909121");
  EXPECT_EQ(DeviceId::HashIdentifier(7778, "abc"), "7778231157695250832");
  // Prefix 0 leaves the bare number. Six bytes reach at most 281474976710655, which is 15 digits,
  // so the number can never carry into the prefix.
  EXPECT_EQ(DeviceId::HashIdentifier(0, "abc"), "231157695250832");
}

TEST_F(DeviceTest, the_identifier_is_saved_at_once_and_stable_across_restarts) {
  std::string first = DeviceId::uniqueIdentifier();
  // Another store over the same file sees it without any further save.
  engine::PlayerPrefs onDisk(engine::PlayerPrefs::Instance().FilePath());
  EXPECT_EQ(onDisk.GetString(DeviceId::PreferenceKey), first);

  // A restart on a device whose facts now differ keeps the stored identifier.
  engine::DeviceFacts changed = TestFacts();
  changed.machineId = "another-machine";
  engine::ScopedDeviceFacts otherFacts(changed);
  // Both the kept identifier and the open store have to go; otherwise the read below would be
  // answered from memory and prove nothing about the file.
  DeviceId::ResetForTests();
  engine::PlayerPrefs::ReopenInstance();
  EXPECT_EQ(DeviceId::uniqueIdentifier(), first);
}

TEST_F(DeviceTest, a_stored_identifier_is_returned_unchanged_and_read_once) {
  // The text is deliberately unlike a computed identifier: a stored value is handed back without
  // any check of its form.
  engine::PlayerPrefs::Instance().SetString(DeviceId::PreferenceKey, "old-client id!");
  EXPECT_EQ(DeviceId::uniqueIdentifier(), "old-client id!");
  engine::PlayerPrefs::Instance().SetString(DeviceId::PreferenceKey, "changed");
  // The process copy still answers here; only the clearing below makes the new preference visible.
  EXPECT_EQ(DeviceId::uniqueIdentifier(), "old-client id!");
  DeviceId::ClearUniqueIdentifier();
  EXPECT_EQ(DeviceId::uniqueIdentifier(), "changed");
}

TEST_F(DeviceTest, raw_device_identifiers_never_reach_the_log) {
  // Makes the identifier be computed first, so that the raw facts have been through the code
  // before the log is searched.
  DeviceId::uniqueIdentifier();
  EXPECT_EQ(DeviceId::AndroidId(), "machine-42");
  for (const auto& entry : world.log().Entries()) {
    EXPECT_EQ(entry.message.find("machine-42"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("running Apportable"), std::string::npos) << entry.message;
  }
}

TEST_F(DeviceTest, without_a_machine_id_each_installation_gets_its_own_identifier) {
  engine::DeviceFacts noMachineId = TestFacts();
  noMachineId.machineId.clear();
  engine::ScopedDeviceFacts container(noMachineId);
  // Imitates a new installation: drops the kept values and the stored identifier, so the next read
  // has to compute one.
  auto freshInstall = [] {
    DeviceId::ResetForTests();
    engine::PlayerPrefs::Instance().DeleteKey(DeviceId::PreferenceKey);
    return DeviceId::uniqueIdentifier();
  };
  const std::string first = freshInstall();
  const std::string second = freshInstall();
  for (const auto& id : {first, second}) {
    EXPECT_EQ(id.size(), 19u) << id;
    EXPECT_EQ(id.substr(0, 4), "7778") << id;
  }
  EXPECT_NE(first, second);
  // Hashing the facts with an empty machine id would give this same value on every device of the
  // model, so the result must differ from it.
  EXPECT_NE(first, DeviceId::HashIdentifier(DeviceId::IdentifierPrefix, ":Test Phone running Apportable"));
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetString(DeviceId::PreferenceKey), second);
  // Only the kept values are dropped this time; the preference stays and supplies the second
  // identifier again.
  DeviceId::ResetForTests();
  EXPECT_EQ(DeviceId::uniqueIdentifier(), second) << "the stored identifier is kept";

  int notes = 0;
  for (const auto& entry : world.log().Entries())
    if (entry.message.find("no stable identifier") != std::string::npos) ++notes;
  // One note for each of the two computed identifiers; the last read found a stored one and added
  // none.
  EXPECT_EQ(notes, 2);
}

TEST_F(DeviceTest, device_facts_are_read_once_and_kept) {
  EXPECT_EQ(DeviceId::AndroidModel(), "Test Phone");
  EXPECT_EQ(DeviceId::AndroidManufacturer(), "Maker");
  EXPECT_EQ(DeviceId::AndroidDeviceCode(), "tp1");
  EXPECT_EQ(DeviceId::AndroidApiLevel(), 601);
  EXPECT_EQ(DeviceId::AndroidMacAddress(), "");
  engine::DeviceFacts changed = TestFacts();
  changed.model = "Other Phone";
  engine::ScopedDeviceFacts otherFacts(changed);
  // The kept model survives the change of facts, while AndroidDeviceModel asks the platform again.
  EXPECT_EQ(DeviceId::AndroidModel(), "Test Phone");
  EXPECT_EQ(DeviceId::AndroidDeviceModel(), "Other Phone");
}

TEST_F(DeviceTest, bundle_gives_version_package_and_code) {
  EXPECT_EQ(Bundle::version(), "3.2.1");
  EXPECT_EQ(Bundle::identifier(), "org.gemrush.game");
  EXPECT_EQ(Bundle::build(), "321");
}

TEST_F(DeviceTest, installed_bundles_match_the_prefixes_ignoring_case) {
  EXPECT_FALSE(DeviceInfo::Platform::isJailbroken());
  EXPECT_EQ(DeviceInfo::Platform::InstalledZintuBundleIds(),
            (std::vector<std::string>{"COM.ZINTU.Words", "com.zintu.partner.cards", "com.zintuu"}));
}

TEST_F(DeviceTest, a_web_proxy_needs_a_host_and_a_real_port) {
  struct Case {
    std::string host;
    int port;
    bool proxy;
  };
  for (const auto& c : {Case{"proxy.local", 8080, true}, Case{"proxy.local", 0, false}, Case{"proxy.local", -1, false},
                        Case{"", 8080, false}}) {
    engine::DeviceFacts withProxy = TestFacts();
    withProxy.proxy = {c.host, c.port, "localhost"};
    engine::ScopedDeviceFacts scoped(withProxy);
    // Drops the settings and the default left by the previous case; without it the first case's
    // proxy would answer for all four.
    Proxy::ResetForTests();
    auto proxy = Proxy::GetWebProxy();
    EXPECT_EQ(proxy.has_value(), c.proxy) << c.host << ":" << c.port;
    Proxy::SetGlobalDefaultProxy();
    EXPECT_EQ(Proxy::DefaultWebProxy().has_value(), c.proxy);
    if (proxy) {
      EXPECT_EQ(proxy->address, "http://proxy.local:8080");
    }
  }
  // Answered from the settings kept in the last case, although its facts are out of scope and its
  // empty host gave no proxy.
  EXPECT_EQ(Proxy::GetExclusionList(), "localhost");
}

TEST_F(DeviceTest, boot_time_comes_from_the_platform_or_is_zero) {
  EXPECT_EQ(BootTime::GetBootTime(), 123456);
  engine::DeviceFacts broken = TestFacts();
  // A clock that throws must end in 0 and one error entry, not in an exception reaching the
  // caller.
  broken.millisecondsSinceBoot = []() -> std::int64_t { throw std::runtime_error("no clock"); };
  engine::ScopedDeviceFacts scoped(broken);
  EXPECT_EQ(BootTime::GetBootTime(), 0);
  EXPECT_EQ(world.log().Count(engine::LogType::Error), 1u);
}

TEST_F(DeviceTest, a_memory_warning_runs_its_callback_on_the_main_thread) {
  Loom3D::ResetForTests();
  Loom3D::Init();
  MemoryWarningDelegate::ResetForTests();
  MemoryWarningDelegate::OnWarning();  // no callback yet: nothing
  std::atomic<bool> ranOnMain{false};
  // Captures a local by reference, which is why the callback is removed before the test ends.
  MemoryWarningDelegate::SetCallback([&] { ranOnMain = Loom3D::Threads::OnMainThread(); });
  EXPECT_TRUE(MemoryWarningDelegate::initialized());
  std::atomic<bool> done{false};
  // Plays the native side: OnWarning waits in this thread until the main thread has run the
  // callback.
  std::thread native([&] {
    MemoryWarningDelegate::OnWarning();
    done = true;
  });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The main thread has to keep stepping the world, because the waiting callback runs only from
  // there; joining straight away would block both threads.
  while (!done && std::chrono::steady_clock::now() < deadline) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  native.join();
  EXPECT_TRUE(ranOnMain.load());
  MemoryWarningDelegate::ResetForTests();
  Loom3D::ResetForTests();
}

}  // namespace
