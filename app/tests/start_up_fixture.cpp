#include "app/tests/start_up_fixture.h"

#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/app_seams.h"
#include "app/application.h"
#include "app/application_launcher.h"
#include "foundation/logging/error_service.h"
#include "foundation/threading/loom3d.h"
#include "platform_client/authentication/vyx.h"
#include "shell/error_overlay/error_overlay.h"
#include "shell/screens/shell_screens.h"
#include "shell/services/vyx_service.h"
#include "shell/splash/splash_screen.h"
#include "telemetry/error_reporting/error_analytics.h"
#include "telemetry/game_tracking/game_tracking_service.h"
#include "telemetry/tracking/tracking.h"

ScopedVariable::ScopedVariable(const char* name, const std::string& value) : name_(name) {
  setenv(name, value.c_str(), 1);
}

ScopedVariable::~ScopedVariable() { unsetenv(name_); }

namespace {

std::string WriteAuthority(const std::string& dataRoot, const tools::Collector& collector) {
  std::string path = dataRoot + "/collector-ca.pem";
  std::ofstream(path) << collector.AuthorityPem();
  return path;
}

}  // namespace

AnalyticsCollector::AnalyticsCollector(const std::string& dataRoot)
    : authorityFile(WriteAuthority(dataRoot, collector)),
      host(GameTrackingService::HostVariable, "127.0.0.1:" + std::to_string(collector.port())),
      authority(GameTrackingService::AuthorityVariable, authorityFile) {}

void PrepareLaunch() {
  Zintu::Services::Tracking::Tracking::ResetForTests();
  SplashScreen::ResetForTests();
  ErrorOverlay::ResetForTests();
  ApplicationLauncher::SetHosts(VyxHosts{.api = "127.0.0.1:9", .fallback = "127.0.0.1:9", .protocol = "http"});
  RegisterLauncherScene();
  RegisterApplicationScene();
  RegisterShellScreens();
  RegisterStartUpScreens();
}

void EndLaunch() {
  VyxService::SetPlatform(nullptr);
  VyxService::Cleanup();
  // The service platform's HTTP client is polled by this world's frames: one kept for the
  // next world would never finish a transfer (its sign-in would poll every frame, for ever).
  VYX::Dispose();
  ErrorOverlay::ResetForTests();
  Zintu::Services::Tracking::Tracking::ResetForTests();  // the launcher started the analytics client
  Zintu::Services::ErrorAnalytics::ErrorAnalytics::ResetForTests();  // and the error reporter
  // The main thread's inbox was this test world's: the next launch attaches a new one.
  Loom3D::ResetForTests();
  ErrorService::SetInstance(nullptr);
}

StartUpFixture::StartUpFixture(Analytics mode)
    : analytics(mode == Analytics::ToCollector ? std::make_unique<AnalyticsCollector>(dataRoot.Path()) : nullptr) {
  PrepareLaunch();
}

StartUpFixture::~StartUpFixture() { EndLaunch(); }

bool StartUpFixture::StepUntilInRealTime(const std::function<bool()>& done, double seconds,
                                         std::chrono::microseconds pause) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    world.Step();
    std::this_thread::sleep_for(pause);
  }
  return true;
}
