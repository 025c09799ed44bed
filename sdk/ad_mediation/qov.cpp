/*
 * Owns the single facade in a function-local static that the static methods share. Use destroys
 * the previous facade, so a reference kept from Instance is no longer valid after it.
 */
#include "sdk/ad_mediation/qov.h"

#include "engine/runtime/log.h"
#include "sdk/ad_mediation/desktop_qov_sdk.h"
#include "sdk/ad_mediation/qov_android.h"
#include "sdk/ad_mediation/version_info.h"

namespace Drumvale {

std::unique_ptr<Qov>& Qov::Slot() {
  static std::unique_ptr<Qov> instance;
  return instance;
}

Qov& Qov::Instance() {
  auto& slot = Slot();
  // Uses new because make_unique cannot reach the private constructor.
  if (!slot) slot.reset(new Qov(std::make_shared<DesktopQovSdk>(AdsSimulationSettings::FromEnvironment())));
  return *slot;
}

void Qov::Use(std::shared_ptr<IQovSdk> sdk) {
  if (sdk) Slot().reset(new Qov(std::move(sdk)));
  else Slot().reset();
}

void Qov::UseAndroid() {
  engine::Log::Info("Loading QOV Android wrapper");
  Use(std::make_shared<QovAndroid>());
}

std::string Qov::GetQovSdkVersion() { return VersionInfo::GetVersionName(); }

}  // namespace Drumvale
