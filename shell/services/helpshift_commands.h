#pragma once
// How screens open the support desk. HelpshiftMetaDataProviderCommand tells the desk who
// the player is from the injected services; HelpshiftShowFAQCommand opens the FAQ list (no
// id) or one FAQ, handing itself as that provider.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine_handle.h"
#include "foundation/commands/base_async_command.h"
#include "shell/neighbours/device_services.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/services/app_version_service.h"

class HelpshiftMetaDataProviderCommand : public BaseAsyncCommand, public IHelpshiftServiceMetaDataProvider {
 public:
  std::string GetUserId() override { return _backend ? _backend->GetUserId() : std::string(); }
  std::string GetDeviceId() override { return _backend ? _backend->GetDeviceId() : std::string(); }
  // The social network's name while logged in; none otherwise.
  std::string GetUsername() override;
  std::string GetAppVersion() override { return _appVersionService ? _appVersionService->CurrentVersionAsString() : ""; }
  int GetPlayerLevel() override { return _mainPlayer ? _mainPlayer->Level() : 0; }
  int GetWeeklyHighscore() override { return _mainPlayer ? _mainPlayer->WeekHighscore() : 0; }
  int GetPlayedRounds() override { return _mainPlayer ? _mainPlayer->GamesCount() : 0; }
  int GetAmountOfGold() override { return _mainPlayer ? _mainPlayer->Gold().Amount() : 0; }
  int GetAmountOfCoins() override { return _mainPlayer ? _mainPlayer->Coins().Amount() : 0; }
  bool IsPaidUser() override { return _mainPlayer && _mainPlayer->IsPayingUser(); }
  std::string GetPlatformAsShortenedString() override { return "android"; }
  std::string GetBuildEnvironment() override { return "loom"; }

 protected:
  std::shared_ptr<IHelpshiftService> _helpshiftService;

 private:
  std::shared_ptr<IBackend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<AppVersionService> _appVersionService;
  std::shared_ptr<IFacebookManager> _facebookManager;
  GAME_INJECT(BaseAsyncCommand, _helpshiftService, _backend, _mainPlayer, _appVersionService, _facebookManager)
};

class HelpshiftShowFAQCommand final : public HelpshiftMetaDataProviderCommand {
 public:
  // An empty id opens the FAQ list; the routine yields once and ends.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const std::string& faqId);
};

// What a link in a consent text opens: an http or https address the browser; a plain FAQ
// id (1 to 64 letters, digits, '-' or '_') that FAQ of the support desk; anything else,
// which remote texts may hold, nothing.
enum class ConsentLinkTarget { WebAddress, Faq, Nothing };
ConsentLinkTarget ClassifyConsentLink(std::string_view link);

GAME_TYPE_NAME(HelpshiftMetaDataProviderCommand, "HelpshiftMetaDataProviderCommand")
GAME_TYPE_NAME(HelpshiftShowFAQCommand, "HelpshiftShowFAQCommand")
