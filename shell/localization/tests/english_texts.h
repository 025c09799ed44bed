#pragma once
// The shipped English texts loaded for one test and unloaded after it, so that a test that
// reads shown texts does not depend on an earlier test of the program having loaded them.
#include "engine/platform/device_facts.h"
#include "shell/localization/fonts_localization_service.h"
#include "shell/localization/localization_service.h"

namespace localization_testing {

struct EnglishTexts {
  EnglishTexts() {
    LocalizationService::ResetForTests();
    FontsLocalizationService::ResetForTests();
    engine::ScopedDeviceFacts facts([] {
      auto f = engine::CurrentDeviceFacts();
      f.systemLanguage = "English";
      return f;
    }());
    LocalizationService::Instance().Initialize();
  }
  ~EnglishTexts() {
    FontsLocalizationService::ResetForTests();
    LocalizationService::ResetForTests();
  }
};

}  // namespace localization_testing
