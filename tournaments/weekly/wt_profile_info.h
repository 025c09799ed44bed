/*
 * Declares the profile modal and the command that shows it for a given row. The command passes the
 * entry and an already loaded avatar sprite through to the modal's Configure, so the modal does
 * not fetch the picture itself.
 */
#pragma once
// The profile modal of a weekly leaderboard row: name, picture, level, all-time highscore
// and the weekly medal counts.
#include <memory>
#include <optional>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/commands/base_async_command.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/tournament_models.h"

class WTProfileInfoRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(WTProfileInfoRoot)
 public:
  // Each of these may be left unset in the scene; Configure skips the missing ones.
  engine::Ref<engine::Label> _playerNameTextField, _levelTextField, _allTimeHighscoreTextField,
      _bronzeMedalCountTextField, _silverMedalCountTextField, _goldMedalCountTextField;
  engine::Ref<engine::Image> _playerAvatar;

  // Accepts an empty entry, which gives an empty name, and an empty avatar.
  void Configure(const std::shared_ptr<WeeklyTournamentPlayerModel>& entry,
                 std::shared_ptr<const engine::Sprite> avatar);
  // "x" and the count; a missing count is 0.
  static std::string ConvertMedalCountToString(std::optional<std::int32_t> count);

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_playerNameTextField", _playerNameTextField, false);
    visit("_levelTextField", _levelTextField, false);
    visit("_allTimeHighscoreTextField", _allTimeHighscoreTextField, false);
    visit("_bronzeMedalCountTextField", _bronzeMedalCountTextField, false);
    visit("_silverMedalCountTextField", _silverMedalCountTextField, false);
    visit("_goldMedalCountTextField", _goldMedalCountTextField, false);
    visit("_playerAvatar", _playerAvatar, false);
  }
};

class ShowWTProfileInfoAsyncCommand final : public BaseAsyncCommand {
 public:
  // Starts the routine at once and returns its handle, whereas Run only creates the routine for
  // the caller to start or yield.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<WeeklyTournamentPlayerModel> entry,
                                                      std::shared_ptr<const engine::Sprite> avatar) {
    return StartCoroutine(Run(std::move(entry), std::move(avatar)));
  }
  // The command must be held by a shared_ptr, because Run passes a shared reference to itself into
  // the coroutine.
  engine::RoutinePtr Run(std::shared_ptr<WeeklyTournamentPlayerModel> entry, std::shared_ptr<const engine::Sprite> avatar);
};

GAME_TYPE_NAME(WTProfileInfoRoot, "WTProfileInfoRoot")
GAME_TYPE_NAME(ShowWTProfileInfoAsyncCommand, "ShowWTProfileInfoAsyncCommand")
