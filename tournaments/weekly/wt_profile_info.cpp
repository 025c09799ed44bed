/*
 * Opens the profile modal for one leaderboard row and fills in its texts and picture. The
 * coroutine loads the scene, passes the entry and the avatar to Configure and only then shows the
 * modal and waits for it. The name comes from the general row model, while level, highscore and
 * medals need the Game variant of the row.
 */
#include "tournaments/weekly/wt_profile_info.h"

#include "engine/runtime/format.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"
#include "tournaments/models/weekly_tournament_model.h"

namespace {
// The coroutine owns self, the entry and the avatar by value, so they outlive the call that
// started it.
engine::Coroutine ShowProfile(std::shared_ptr<BaseAsyncCommand> self, std::shared_ptr<WeeklyTournamentPlayerModel> entry,
                              std::shared_ptr<const engine::Sprite> avatar) {
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<WTProfileInfoRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  // Without a scene root there is nothing to fill or show.
  if (!load->LoadedSceneRoot()) co_return;
  load->LoadedSceneRoot()->Configure(entry, avatar);
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
}
}  // namespace

engine::RoutinePtr ShowWTProfileInfoAsyncCommand::Run(std::shared_ptr<WeeklyTournamentPlayerModel> entry,
                                                      std::shared_ptr<const engine::Sprite> avatar) {
  return ShowProfile(std::static_pointer_cast<BaseAsyncCommand>(shared_from_this()), std::move(entry), std::move(avatar))
      .Share();
}

std::string WTProfileInfoRoot::ConvertMedalCountToString(std::optional<std::int32_t> count) {
  return engine::Format("x{0}", count.value_or(0));
}

void WTProfileInfoRoot::Configure(const std::shared_ptr<WeeklyTournamentPlayerModel>& entry,
                                  std::shared_ptr<const engine::Sprite> avatar) {
  // Written even without user data, so the template's sample text does not stay.
  if (_playerNameTextField)
    _playerNameTextField->text = entry && entry->FacebookUserData ? entry->FacebookUserData->Name : std::string();
  // With no avatar, the designed picture is kept.
  if (_playerAvatar && avatar) _playerAvatar->sprite = std::move(avatar);
  const auto* row = dynamic_cast<const GameWeeklyTournamentPlayerModel*>(entry.get());
  UserAwards awards;
  // For other rows, level and highscore keep their designed text, but the medal labels below are
  // still written from the default awards.
  if (row) {
    if (_levelTextField) _levelTextField->text = std::to_string(row->BackendPlayerData.Level);
    if (_allTimeHighscoreTextField) _allTimeHighscoreTextField->text = L::FormatNumber(row->AllTimeHighscore());
    awards = row->BackendPlayerData.GetAwards();
  }
  if (_goldMedalCountTextField) _goldMedalCountTextField->text = ConvertMedalCountToString(awards.GoldMedalCount);
  if (_silverMedalCountTextField) _silverMedalCountTextField->text = ConvertMedalCountToString(awards.SilverMedalCount);
  if (_bronzeMedalCountTextField) _bronzeMedalCountTextField->text = ConvertMedalCountToString(awards.BronzeMedalCount);
}
