#pragma once
// The commands that open the later subsystems' screens from the main menu. Each loads its
// screen additively, sets it up and shows it on the modal stack; the routine ends once the
// screen was closed (at once when the screen is already up).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/coroutine.h"
#include "foundation/commands/async_command.h"
#include "shell/menu_modals/menu_modal_roots.h"
#include "shell/menu_modals/post_round_notifications.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/menu_modals/store_screens.h"
#include "shell/menu_modals/tournaments_screen.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/types/game_feature.h"
#include "shell/types/tournament_mode.h"
#include "shell/types/wheel_type.h"

// Loads T, hands it to configure, shows it and waits for its dismissal.
template <class T>
engine::Coroutine ShowConfiguredModal(std::shared_ptr<BaseAsyncCommand> self, std::function<void(T&)> configure) {
  auto load = self->commandFactory()->template Get<LoadModalSceneCommand<T>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  if (!load->LoadedSceneRoot()) co_return;
  if (configure) configure(*load->LoadedSceneRoot());
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
}

// The shops and the get-lives screen, through StoreScreens.
template <ResourceType Shop>
class ShowStoreScreenCommand : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override {
    if (!_storeScreens) return nullptr;
    return Shop == ResourceType::Live ? _storeScreens->ShowGetLives() : _storeScreens->ShowShop(Shop);
  }

 private:
  std::shared_ptr<StoreScreens> _storeScreens;
  GAME_INJECT(AsyncCommand, _storeScreens)
};
class ShowShopCoinsAsyncCommand final : public ShowStoreScreenCommand<ResourceType::Coins> {};
class ShowShopGoldAsyncCommand final : public ShowStoreScreenCommand<ResourceType::Gold> {};
class ShowGetLivesAsyncCommand final : public ShowStoreScreenCommand<ResourceType::Live> {};
// Loads the settings screen, configures it and shows it until it is dismissed; nothing
// when it cannot be loaded.
class ShowSettingsAsyncCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync();
};

// The wheel screen's work, bound under this class; meta derives the real screen. On its own
// it shows nothing and ends at once.
class SpinningWheelScreen {
 public:
  virtual ~SpinningWheelScreen() = default;
  // Ends when the screen was closed; null when nothing is shown. No wheel: the one with
  // tickets. With hideNavBar the bottom bar leaves while the screen shows.
  virtual engine::RoutinePtr Show(std::optional<WheelType> /*initialWheelType*/, bool /*hideNavBar*/) {
    return nullptr;
  }
};

// The home screen and the navigation bar open it; its root is meta's "SpinningWheelRoot".
class ShowSpinningWheelAsyncCommand final : public BaseAsyncCommand {
 public:
  static constexpr const char* RootTypeName = "SpinningWheelRoot";
  // The navigation bar kept.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::optional<WheelType> initialWheelType);
  engine::RoutinePtr Run(std::optional<WheelType> initialWheelType, bool hideNavBar) {
    return _spinningWheelScreen ? _spinningWheelScreen->Show(initialWheelType, hideNavBar) : nullptr;
  }

 private:
  std::shared_ptr<SpinningWheelScreen> _spinningWheelScreen;
  GAME_INJECT(BaseAsyncCommand, _spinningWheelScreen)
};

// Runs the bound tournaments screen (tournaments builds it).
class ShowTournamentAsyncCommand final : public BaseAsyncCommand {
 public:
  // No mode: the mode last shown in this run, the weekly tournament at first.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::optional<TournamentMode> tournamentMode);

 private:
  std::shared_ptr<TournamentsScreen> _tournamentsScreen;
  GAME_INJECT(BaseAsyncCommand, _tournamentsScreen)
};

// The event-info screen's work, bound under this class; meta derives the real screen. On
// its own it shows nothing and ends at once.
class EventInfoScreen {
 public:
  virtual ~EventInfoScreen() = default;
  // Ends when the screen was closed; null when nothing is shown.
  virtual engine::RoutinePtr Show(const RegularEventModel& /*event*/) { return nullptr; }
};

// The inbox's work, bound under this class; social derives the real screen. On its own it
// shows nothing and ends at once.
class InboxScreen {
 public:
  virtual ~InboxScreen() = default;
  // Ends when the inbox was dismissed; null when nothing is shown.
  virtual engine::RoutinePtr Show() { return nullptr; }
};

// The navigation bar's inbox tab opens it; its root is social's "InboxRoot".
class ShowInboxAsyncCommand final : public AsyncCommand {
 public:
  static constexpr const char* RootTypeName = "InboxRoot";
  engine::RoutinePtr Run() override { return _inboxScreen ? _inboxScreen->Show() : nullptr; }

 private:
  std::shared_ptr<InboxScreen> _inboxScreen;
  GAME_INJECT(AsyncCommand, _inboxScreen)
};

// The missions screen's work, bound under this class; meta derives the real screen. On its
// own it shows nothing and ends at once.
class MissionsScreen {
 public:
  virtual ~MissionsScreen() = default;
  // Ends when the screen was closed; null when nothing is shown. With hideNavBar the bottom
  // bar leaves while the screen shows.
  virtual engine::RoutinePtr Show(bool /*hideNavBar*/) { return nullptr; }
};

// The navigation bar's missions tab opens it; its root is meta's "MissionsRoot".
class ShowMissionsAsyncCommand final : public AsyncCommand {
 public:
  static constexpr const char* RootTypeName = "MissionsRoot";
  engine::RoutinePtr Run() override { return Run(false); }
  engine::RoutinePtr Run(bool hideNavBar) { return _missionsScreen ? _missionsScreen->Show(hideNavBar) : nullptr; }

 private:
  std::shared_ptr<MissionsScreen> _missionsScreen;
  GAME_INJECT(AsyncCommand, _missionsScreen)
};

// Home's event button, the events popup and the developer panels open it.
class ShowEventInfoAsyncCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const RegularEventModel& event);

 private:
  std::shared_ptr<EventInfoScreen> _eventInfoScreen;
  GAME_INJECT(BaseAsyncCommand, _eventInfoScreen)
};

// The progress screens, through PostRoundScreens (meta builds them).
class ShowLevelUpAsyncCommand final : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run(int newLevel) { return _screens ? _screens->LevelUp(newLevel) : nullptr; }

 private:
  std::shared_ptr<PostRoundScreens> _screens;
  GAME_INJECT(BaseAsyncCommand, _screens)
};

class ShowFeatureUnlockedAsyncCommand final : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run(GameFeature feature) { return _screens ? _screens->FeatureUnlocked(feature) : nullptr; }

 private:
  std::shared_ptr<PostRoundScreens> _screens;
  GAME_INJECT(BaseAsyncCommand, _screens)
};

GAME_TYPE_NAME(ShowShopCoinsAsyncCommand, "ShowShopCoinsAsyncCommand")
GAME_TYPE_NAME(ShowShopGoldAsyncCommand, "ShowShopGoldAsyncCommand")
GAME_TYPE_NAME(ShowGetLivesAsyncCommand, "ShowGetLivesAsyncCommand")
GAME_TYPE_NAME(InboxScreen, "InboxScreen")
GAME_TYPE_NAME(ShowInboxAsyncCommand, "ShowInboxAsyncCommand")
GAME_TYPE_NAME(MissionsScreen, "MissionsScreen")
GAME_TYPE_NAME(ShowMissionsAsyncCommand, "ShowMissionsAsyncCommand")
GAME_TYPE_NAME(ShowSettingsAsyncCommand, "ShowSettingsAsyncCommand")
GAME_TYPE_NAME(SpinningWheelScreen, "SpinningWheelScreen")
GAME_TYPE_NAME(ShowSpinningWheelAsyncCommand, "ShowSpinningWheelAsyncCommand")
GAME_TYPE_NAME(ShowTournamentAsyncCommand, "ShowTournamentAsyncCommand")
GAME_TYPE_NAME(EventInfoScreen, "EventInfoScreen")
GAME_TYPE_NAME(ShowEventInfoAsyncCommand, "ShowEventInfoAsyncCommand")
GAME_TYPE_NAME(ShowLevelUpAsyncCommand, "ShowLevelUpAsyncCommand")
GAME_TYPE_NAME(ShowFeatureUnlockedAsyncCommand, "ShowFeatureUnlockedAsyncCommand")
