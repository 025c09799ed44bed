/*
 * Builds the desktop's social SDK and achievement manager and hands each back as a shared pointer
 * to its interface. The SDK takes its settings from the environment and gets an HTTP client and a
 * JSON reader; the achievements sit on local game services that keep their records in a JSON file.
 */
#include "app/social_bindings.h"

#include <exception>

#include "engine/net/http_client.h"
#include "engine/platform/data_folders.h"
#include "engine/runtime/log.h"
#include "sdk/social/graph_social_sdk.h"
#include "social/achievements/achievement_manager.h"
#include "social/achievements/game_services_record_codec.h"
#include "social/session/graph_answers.h"

std::shared_ptr<sdk::ISocialSdk> MakeDesktopSocialSdk() {
  auto settings = sdk::GraphSocialSettings::FromEnvironment();
  auto client = std::make_shared<engine::HttpClient>();
  if (!settings.authorityFile.empty()) {
    // An authority file that cannot be added costs a warning and no more: the SDK is still made,
    // with the client as it stands.
    try {
      client->AddTrustedCertificatesFile(settings.authorityFile);
    } catch (const std::exception& error) {
      engine::Log::Warning(std::string("Social network: the authority file is not used: ") + error.what());
    }
  }
  return std::make_shared<sdk::GraphSocialSdk>(std::move(settings), std::move(client),
                                               std::make_shared<graph_answers::GraphJsonReader>());
}

std::shared_ptr<IAchievementManager> MakeDesktopAchievements() {
  auto platform = std::make_shared<sdk::LocalGameServices>(
      engine::DataFolders::PersistentDataPath() + "/game_services.json", std::make_shared<GameServicesRecordCodec>());
  return std::make_shared<AchievementManager>(std::move(platform));
}
