/*
 * Gives each test its own resource root and new service singletons, and puts the former root and
 * device facts back afterwards. Tests write their files first and then initialise the services,
 * which read the files at that moment.
 */
#pragma once
// A world with its own resources folder, fresh localization singletons and prefs, and
// helpers that write dictionaries and country files into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "shell/localization/country_localization_service.h"
#include "shell/localization/fonts_localization_service.h"
#include "shell/localization/localization_service.h"

struct LocalizationFixture : ::testing::Test {
  engine::TempDataRoot data;
  engine::TestWorld world;
  // Member order matters: data must exist before its path is used, and previousRoot is taken
  // before the constructor body sets the new root.
  std::filesystem::path root = std::filesystem::path(data.Path()) / "resources";
  std::filesystem::path previousRoot = engine::Resources::root();

  LocalizationFixture() {
    std::filesystem::create_directories(root);
    engine::Resources::SetRoot(root);
    engine::PlayerPrefs::ReopenInstance();
    Reset();
    Device("English");
  }
  ~LocalizationFixture() override {
    Reset();
    engine::ResetDeviceFacts();
    engine::Resources::SetRoot(previousRoot);
  }
  // Drops the services in the reverse of the order in which they start. Tests also call it to run
  // Initialize a second time.
  static void Reset() {
    CountryLocalizationService::ResetForTests();
    FontsLocalizationService::ResetForTests();
    LocalizationService::ResetForTests();
  }
  void Device(const std::string& language) {
    auto facts = engine::CurrentDeviceFacts();
    facts.systemLanguage = language;
    engine::SetDeviceFacts(facts);
  }
  void Write(const std::filesystem::path& relative, const std::string& text) {
    std::filesystem::create_directories((root / relative).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // service reads it.
    std::ofstream(root / relative) << text;
  }
  void Dictionary(const std::string& language, const std::string& name, const std::string& json) {
    Write(std::filesystem::path("Localization") / language / (name + ".json"), json);
  }
  std::vector<std::string> Warnings() { return world.log().Messages(engine::LogType::Warning); }
  // Compares whole messages, so changing a warning's wording or spacing breaks the tests that look
  // for it.
  bool Warned(const std::string& text) {
    auto w = Warnings();
    return std::find(w.begin(), w.end(), text) != w.end();
  }
};
