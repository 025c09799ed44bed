/*
 * Passes each call straight on to the static functions of sdk::EAFacade and keeps no state of its
 * own. It does no queuing or thread switching, so the caller's thread is the one that enters the
 * plug-in.
 */
#include "telemetry/error_reporting/vyx_native_error_analytics.h"

#include "sdk/error_analytics_plugin/ea_facade.h"

namespace Zintu::Services::ErrorAnalytics::Internal {

void VyxNativeErrorAnalytics::InitErrorAnalytics(const std::string& gameId, const std::string& userId,
                                                 const Information::App& app) {
  // The facade takes plain strings, so the app record is spread into its three parts here.
  sdk::EAFacade::initErrorAnalytics(gameId, userId, app.Version, app.TechnicalVersion, app.BundleIdentifier);
}

void VyxNativeErrorAnalytics::SetBreadcrumbBufferSize(std::int32_t size) { sdk::EAFacade::setBreadcrumbBufferSize(size); }
void VyxNativeErrorAnalytics::SetVYXDeviceId(const std::string& deviceId) { sdk::EAFacade::setVYXDeviceId(deviceId); }
void VyxNativeErrorAnalytics::SetVYXUserId(const std::string& userId) { sdk::EAFacade::setVYXUserId(userId); }
void VyxNativeErrorAnalytics::AddBreadcrumb(const std::string& breadcrumb) { sdk::EAFacade::addBreadcrumb(breadcrumb); }

}  // namespace Zintu::Services::ErrorAnalytics::Internal
