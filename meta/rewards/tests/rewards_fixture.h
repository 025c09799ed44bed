/*
 * Builds the surroundings the rewards tests share and resets the process-wide services around each
 * test. The constructor's order matters: texts first, then the bindings, then PostBindings, and
 * the features last. Tests inherit the fixture beside the gtest base and steer it through the
 * shared pointers, which are the same objects the injector was given.
 */
#pragma once
// A wheel configuration over the shipped tables, with a settable player level, the
// shipped feature unlocks and a boost table, and the English texts loaded.
#include <memory>
#include <set>

#include "engine/core/test_world.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/injection/injector.h"
#include "meta/rewards/spinning_wheel_configuration.h"
#include "shell/localization/fonts_localization_service.h"
#include "shell/localization/localization_service.h"
#include "shell/neighbours/testing/fake_main_player.h"

struct SetEvents : IRegularEventsModel {
  std::set<RegularEventType> active;
  void Initialize() override {}
  bool IsEventActive(RegularEventType type) const override { return active.count(type) > 0; }
};

struct BoostTable : IBoostConfigurations {
  std::map<BoostBaseType, BoostConfiguration> table;
  void Initialize() override {}
  // An unknown type gets a default entry instead of failing. References handed out earlier stay
  // valid, since a std::map does not move its entries when it grows.
  const BoostConfiguration& operator[](BoostBaseType type) const override {
    auto& entry = const_cast<BoostTable*>(this)->table[type];
    entry.BaseType = type;
    return entry;
  }
};

struct RewardsFixture {
  // Declared first, the data root and the world are built before the other members and destroyed
  // after them.
  engine::TempDataRoot data;
  engine::TestWorld world;
  Injection::Injector injector;
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<MetaSpinningWheelConfiguration> configuration;

  RewardsFixture() {
    engine::PlayerPrefs::ReopenInstance();
    LocalizationService::ResetForTests();
    FontsLocalizationService::ResetForTests();
    // Lives until the constructor ends, so it covers Initialize below.
    engine::ScopedDeviceFacts facts([] {
      auto f = engine::CurrentDeviceFacts();
      f.systemLanguage = "English";
      return f;
    }());
    LocalizationService::Instance().Initialize();
    configuration = std::make_shared<MetaSpinningWheelConfiguration>();
    injector.Bind<IMainPlayer>(player);
    injector.Bind<GameFeatures>(features);
    injector.Bind<IBoostConfigurations>(std::make_shared<BoostTable>());
    injector.Bind<MetaSpinningWheelConfiguration>(configuration);
    injector.PostBindings();
    features->Initialize();
  }
  // Resets again so that the next test does not inherit loaded texts.
  ~RewardsFixture() {
    FontsLocalizationService::ResetForTests();
    LocalizationService::ResetForTests();
  }
};
