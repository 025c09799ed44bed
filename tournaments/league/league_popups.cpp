/*
 * Loads, fills and closes three modal popups: the end-of-tournament result, the rewards per rank
 * and the player profile. Each command loads its scene additively, gives up if the scene has no
 * root, configures the root and only then shows it. The roots skip widgets that are not wired up,
 * so a partly built scene still works with what it has. In the profile, the two dropdowns hold the
 * player's choice as an index into their own entry lists; GtUserProfileRoot reads both on
 * dismissal and passes them to the backend and the local model.
 */
#include "tournaments/league/league_popups.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/country_localization_service.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"
#include "telemetry/game_tracking/tracking_calls.h"
#include "telemetry/tracking/tracking.h"

namespace {

using Reward = GlobalTournamentRewards::Reward;

// Ranks count from 1; anything other than 1, 2 or 3 gets the basic colour.
engine::Color RankMaterial(int rank, engine::Color gold, engine::Color silver, engine::Color bronze, engine::Color basic) {
  return rank == 1 ? gold : rank == 2 ? silver : rank == 3 ? bronze : basic;
}

// Entry i shows reward i; entries beyond the rewards hide.
void ShowRewards(const std::vector<engine::Ref<RewardEntryComponent>>& entries, const std::vector<Reward>& rewards) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // An empty slot still uses up its index: if entry 1 is missing, reward 1 is not shown and
    // entry 2 still shows reward 2. Rewards beyond the last entry are dropped.
    if (!entries[i]) continue;
    const bool shown = i < rewards.size();
    entries[i]->gameObject().SetActive(shown);
    if (shown) entries[i]->Configure(rewards[i]);
  }
}

// Maps by name instead of casting, so the two enums need not share an order or values. No type, or
// a value outside the cases, gives an empty result.
std::optional<RewardType> TrackedType(std::optional<GlobalTournamentReward> type) {
  if (!type) return std::nullopt;
  switch (*type) {
    case GlobalTournamentReward::Gold: return RewardType::Gold;
    case GlobalTournamentReward::Coins: return RewardType::Coins;
    case GlobalTournamentReward::Bomb: return RewardType::Bomb;
    case GlobalTournamentReward::Time: return RewardType::Time;
    case GlobalTournamentReward::Color: return RewardType::Color;
    case GlobalTournamentReward::Hole: return RewardType::Hole;
    case GlobalTournamentReward::Sort: return RewardType::Sort;
  }
  return std::nullopt;
}

// The shared steps of the rewards and profile popups. Both parameters are taken by value, so the
// coroutine's frame keeps the command and the configure data alive while it is suspended on the
// load and on the modal.
template <class Root, class Configure>
engine::Coroutine ShowPopup(std::shared_ptr<BaseAsyncCommand> self, Configure configure) {
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<Root>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  if (!load->LoadedSceneRoot()) co_return;
  // Must come before ShowModal, so the popup does not appear with the scene's unfilled contents.
  configure(*load->LoadedSceneRoot());
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
}

}  // namespace

// Reward entries.

RewardEntryComponent::RewardEntryComponent()
    : _gold(LeagueArt::RewardSprite(GlobalTournamentReward::Gold)),
      _coins(LeagueArt::RewardSprite(GlobalTournamentReward::Coins)),
      _bomb(LeagueArt::RewardSprite(GlobalTournamentReward::Bomb)),
      _time(LeagueArt::RewardSprite(GlobalTournamentReward::Time)),
      _colorSplash(LeagueArt::RewardSprite(GlobalTournamentReward::Color)),
      _blackHole(LeagueArt::RewardSprite(GlobalTournamentReward::Hole)),
      _superCube(LeagueArt::RewardSprite(GlobalTournamentReward::Sort)) {}

void RewardEntryComponent::Configure(const Reward& reward) {
  if (_quantity) _quantity->text = std::to_string(reward.Amount);
  if (!_icon) return;
  // Stays null when the reward has no type, which clears an icon left from an earlier reward.
  std::shared_ptr<const engine::Sprite> sprite;
  if (reward.Type) switch (*reward.Type) {
      case GlobalTournamentReward::Gold: sprite = _gold; break;
      case GlobalTournamentReward::Coins: sprite = _coins; break;
      case GlobalTournamentReward::Bomb: sprite = _bomb; break;
      case GlobalTournamentReward::Time: sprite = _time; break;
      case GlobalTournamentReward::Color: sprite = _colorSplash; break;
      case GlobalTournamentReward::Hole: sprite = _blackHole; break;
      case GlobalTournamentReward::Sort: sprite = _superCube; break;
    }
  _icon->sprite = std::move(sprite);
}

// End of tournament.

engine::RoutinePtr ShowGtEndOfTournamentAsyncCommand::Run() {
  auto self = std::static_pointer_cast<ShowGtEndOfTournamentAsyncCommand>(shared_from_this());
  // The lambda takes self as a parameter instead of capturing it. Captures live in the temporary
  // lambda object, which is gone after this statement, while parameters are kept in the
  // coroutine's frame and keep the command alive across the yields.
  return [](std::shared_ptr<ShowGtEndOfTournamentAsyncCommand> self) -> engine::Coroutine {
    auto* model = dynamic_cast<GameGlobalTournamentModel*>(self->_gtModel.get());
    if (!model) co_return;
    // The result first: taking the results clears them.
    const auto result = model->GetEndOfTournamentResultStatus();
    auto taken = model->GetAndResetTournamendResults();
    // The last read from the model. Everything the popup needs is now in locals, so changes to the
    // model during the scene load cannot mix into what is shown.
    const auto target = model->League();
    auto load = self->commandFactory()->Get<LoadModalSceneCommand<GTEndOfTournamentRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    if (!load->LoadedSceneRoot()) co_return;
    load->LoadedSceneRoot()->Configure(result, target, taken.Results, taken.Rewards);
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }(self).Share();
}

void GTEndOfTournamentRoot::Configure(GameGlobalTournamentModel::Result result,
                                      std::optional<GlobalTournamentLeague> targetLeague,
                                      const std::optional<GlobalTournamentResults>& results,
                                      const std::vector<Reward>& rewards) {
  std::vector<TrackedReward> tracked;
  // Rewards are reported whatever the result, although the popup itself shows them only after a
  // promotion.
  for (const auto& reward : rewards) tracked.push_back({TrackedType(reward.Type), reward.Amount});
  // The analytics client may not be up (tests, a failed start): the popup shows regardless.
  if (Zintu::Services::Tracking::Tracking::IsInitialized()) TrackingCalls::TrackGtEot(&tracked);
  if (_confirmButton) {
    // The listener holds a Ref and checks it on each click, so a click that arrives after the root
    // is gone does nothing.
    auto self = engine::Ref<GTEndOfTournamentRoot>(this);
    BlockInputEngineExtensions::AddClickListener(*_confirmButton, [self] {
      if (self) self->OnCloseButtonPressed();
    });
  }
  // Without a previous ranking the header keeps the text it has in the scene.
  if (_resultHeader && results && results->PreviousRanking)
    _resultHeader->text = L::Format("gt_you_finished_xth", {*results->PreviousRanking});
  // No league, no table or no matching record all end in a null mapping, and the title and image
  // then stay as they were.
  if (const auto* mapping = _leagueDataMappings ? _leagueDataMappings->GetLeagueDataMapping(targetLeague) : nullptr) {
    if (_leagueTitle) _leagueTitle->text = mapping->GetLeagueName();
    if (_awardImage) _awardImage->sprite = mapping->LeagueImage;
  }
  // The starting values are the texts for a promotion, which is why that case below only breaks. A
  // null additional key means there is no extra line, and its label is hidden.
  const char* title = "gt_congratulations";
  const char* text = "gt_welcome_to";
  const char* additional = nullptr;
  switch (result) {
    case GameGlobalTournamentModel::Result::Promoted: break;
    case GameGlobalTournamentModel::Result::Remain:
      title = "gt_well_done_1", text = "gt_remain", additional = "gt_well_done_2";
      break;
    case GameGlobalTournamentModel::Result::Relegated:
      title = "gt_relegated", text = "gt_relegated_to", additional = "gt_dont_worry";
      break;
  }
  if (_title) _title->text = L::Format(title);
  if (_leagueResultText) _leagueResultText->text = L::Format(text);
  if (_additionalText) {
    _additionalText->gameObject().SetActive(additional != nullptr);
    if (additional) _additionalText->text = L::Format(additional);
  }
  if (result == GameGlobalTournamentModel::Result::Promoted) {
    // Fills the reward entries for a promotion only; for the other results the whole area is
    // hidden, so its entries need no clearing.
    ShowRewards(_rewardEntries, rewards);
  } else if (_rewardsArea) {
    _rewardsArea->SetActive(false);
  }
}

// The view models are refreshed before the base class dismisses the popup.
void GTEndOfTournamentRoot::Dismiss() {
  if (_viewModelController) _viewModelController->UpdateAll(true);
  ModalSceneRoot::Dismiss();
}

// Rewards information.

engine::RoutinePtr ShowGTRewardsInfoAsyncCommand::Run(std::optional<GlobalTournamentLeague> league,
                                                      std::vector<std::vector<Reward>> rewards) {
  return ShowPopup<GTRewardsInfoRoot>(std::static_pointer_cast<BaseAsyncCommand>(shared_from_this()),
                                      [league, rewards = std::move(rewards)](GTRewardsInfoRoot& root) {
                                        // The lambda owns the moved reward table, so it is still
                                        // there when the scene has loaded, long after Run has
                                        // returned.
                                        root.Configure(league, rewards);
                                      })
      .Share();
}

void GTRewardsInfoRoot::Configure(std::optional<GlobalTournamentLeague> league,
                                  const std::vector<std::vector<Reward>>& rewards) {
  if (_okButton) {
    auto self = engine::Ref<GTRewardsInfoRoot>(this);
    BlockInputEngineExtensions::AddClickListener(*_okButton, [self] {
      if (self) self->OnCloseButtonPressed();
    });
  }
  if (const auto* mapping = _leagueDataMappings ? _leagueDataMappings->GetLeagueDataMapping(league) : nullptr) {
    if (_leagueBadge) _leagueBadge->sprite = mapping->BadgeImage;
    if (_leagueTitle) _leagueTitle->text = mapping->GetLeagueName();
  }
  // Row i stands for rank i + 1 and takes the rewards and symbol at index i. With rewards for
  // three ranks, the fourth row and those after it get null and hide themselves; a missing symbol
  // only clears that row's sprite.
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    if (!_rows[i]) continue;
    const int rank = static_cast<int>(i) + 1;
    _rows[i]->Configure(rank, i < rewards.size() ? &rewards[i] : nullptr,
                        i < _rankSymbols.size() ? _rankSymbols[i] : nullptr, CellSprites.get());
  }
}

void RewardsRowContainerController::Configure(int rank, const std::vector<Reward>* rewards,
                                              std::shared_ptr<const engine::Sprite> symbol,
                                              const TournamentCellSprites* cellSprites) {
  // A null list and an empty one are treated alike. The early return below also guards the
  // dereference of rewards further down.
  const bool shown = rewards && !rewards->empty();
  gameObject().SetActive(shown);
  if (!shown) return;
  if (_rankSymbol) _rankSymbol->sprite = std::move(symbol);
  ShowRewards(_rewardEntries, *rewards);
  if (const auto* mapping = BaseCellUtils::GetCellBackgrounds(rank, false, cellSprites)) {
    if (_rowBackground) _rowBackground->sprite = mapping->CellBgImage;
    if (_rankBackground) _rankBackground->sprite = mapping->CellPositionImage;
  }
  if (_rankLabel) {
    _rankLabel->color = RankMaterial(rank, _goldMaterial, _silverMaterial, _bronzeMaterial, _basicMaterial);
    _rankLabel->text = "#" + std::to_string(rank);
  }
}

// Profile.

void GlobalTournamentFlagsDropdown::SortByCountryName(std::vector<GlobalTournamentFlags::Entry>& entries) {
  // Sorts by the country name the player sees, under the rules of the current language, so
  // accented letters fall where a reader expects them. A language without a culture name falls
  // back to en-US.
  const auto culture = LocalizationConstants::cultureNameForLanguage(LocalizationService::GetCurrentLanguage());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale::createCanonical(culture.value_or("en-US").c_str()), status));
  std::vector<std::pair<icu::UnicodeString, GlobalTournamentFlags::Entry>> named;
  // Names are looked up once per entry, not in each comparison. Reading CountryCode beside
  // std::move(entry) is fine, because the entry is moved only when the pair is built, after both
  // arguments are evaluated.
  for (auto& entry : entries)
    named.emplace_back(icu::UnicodeString::fromUTF8(CL::GetCountryName(entry.CountryCode)), std::move(entry));
  // Stable, so entries with equal names keep their earlier order. If ICU could not create a
  // collator, names are compared by their raw code units, which still gives a consistent order.
  std::stable_sort(named.begin(), named.end(), [&](const auto& a, const auto& b) {
    if (!collator || U_FAILURE(status)) return static_cast<bool>(a.first < b.first);
    UErrorCode compareStatus = U_ZERO_ERROR;
    return collator->compare(a.first, b.first, compareStatus) == UCOL_LESS;
  });
  // The old elements have been moved from, so they are dropped before the sorted ones go back in.
  entries.clear();
  for (auto& [name, entry] : named) entries.push_back(std::move(entry));
}

// Builds the option list, which Configure relies on: before this has run _entries is empty and no
// country can be selected. Option i in the dropdown is _entries[i], so the two must be filled from
// the same order.
void GlobalTournamentFlagsDropdown::Awake() {
  // Generated returns a table shared by all its users and read-only, so the sort below works on a
  // copy of it.
  if (!_flags) _flags = std::make_shared<GlobalTournamentFlags>(*GlobalTournamentFlags::Generated());
  if (!_dropdown) _dropdown = gameObject().GetComponent<engine::Dropdown>();
  SortByCountryName(_flags->Entries);
  _entries = _flags->Entries;
  if (!_dropdown) return;
  _dropdown->ClearOptions();
  std::vector<engine::OptionData> options;
  for (const auto& entry : _entries) options.push_back({CL::GetCountryName(entry.CountryCode), entry.FlagSprite});
  _dropdown->AddOptions(options);
  auto self = engine::Ref<GlobalTournamentFlagsDropdown>(this);
  _dropdown->onValueChanged.AddPersistentListener([self](int value) {
    if (self) self->_selected = value;
  });
}

// Selects the entry with the given code. With an unknown or empty code _selected stays empty, and
// the caption is cleared so that the widget does not appear to have picked the first country.
void GlobalTournamentFlagsDropdown::Configure(const std::string& initialCountryCode) {
  _selected.reset();
  for (std::size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].CountryCode == initialCountryCode) {
      _selected = static_cast<int>(i);
      break;
    }
  if (!_dropdown) return;
  // Set without notifying: the listener from Awake would otherwise store 0 as a choice the player
  // never made.
  _dropdown->SetValueWithoutNotify(_selected.value_or(0));
  if (!_selected && _dropdown->captionText) _dropdown->captionText->text.clear();
  if (!_selected && _dropdown->captionImage) _dropdown->captionImage->sprite = nullptr;
}

// The index comes from the widget, so it is checked against the list before use; no selection and
// an index out of range both give an empty result.
std::optional<std::string> GlobalTournamentFlagsDropdown::GetSelectedCountryCode() const {
  if (!_selected || *_selected < 0 || *_selected >= static_cast<int>(_entries.size())) return std::nullopt;
  return _entries[*_selected].CountryCode;
}

void PlayerAvatarDropdown::Configure(engine::Ref<GtUserProfileRoot> root, std::shared_ptr<GlobalTournamentPlayerModel> player) {
  _root = std::move(root);
  _player = std::move(player);
  // A copy, so the Facebook picture put in below changes this dropdown only and not the shared
  // avatar table.
  _entries = _avatarMapping ? _avatarMapping->Entries : std::vector<GlobalTournamentAvatarMapping::Entry>{};
  if (_player && _player->FacebookUserData && _root && _root->ImageCache())
    for (auto& entry : _entries)
      if (entry.ProfileImage == ProfileImage::Default) {
        // The silhouette is replaced only if the cache returns a picture; otherwise the default
        // entry keeps it.
        if (auto picture = _root->ImageCache()->GetSprite("fb_" + _player->FacebookUserData->UserId))
          entry.Sprite = std::move(picture);
      }
  const auto* data = dynamic_cast<const GameGlobalTournamentPlayerModel*>(_player.get());
  // A player model without backend data counts as having the default picture.
  _selectedAtOpen = data ? data->BackendUserData.ProfileImage : ProfileImage::Default;
  if (!_dropdown) return;
  _dropdown->ClearOptions();
  std::vector<engine::OptionData> options;
  for (const auto& entry : _entries) options.push_back({"", entry.Sprite});
  _dropdown->AddOptions(options);
  _selected.reset();
  for (std::size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].ProfileImage == _selectedAtOpen) {
      _selected = static_cast<int>(i);
      break;
    }
  _dropdown->SetValueWithoutNotify(_selected.value_or(0));
  if (!_selected && _dropdown->captionImage) _dropdown->captionImage->sprite = nullptr;
  // Configure can run again on the same object; the flag keeps a second listener from being added.
  if (!_listening) {
    _listening = true;
    auto self = engine::Ref<PlayerAvatarDropdown>(this);
    _dropdown->onValueChanged.AddPersistentListener([self](int value) {
      if (self) self->_selected = value;
    });
  }
}

std::optional<ProfileImage> PlayerAvatarDropdown::GetSelectedAvatar() const {
  if (!_selected || *_selected < 0 || *_selected >= static_cast<int>(_entries.size())) return std::nullopt;
  return _entries[*_selected].ProfileImage;
}

engine::RoutinePtr ShowGtUserProfileAsyncCommand::Run(std::shared_ptr<GlobalTournamentPlayerModel> player) {
  return ShowPopup<GtUserProfileRoot>(std::static_pointer_cast<BaseAsyncCommand>(shared_from_this()),
                                      [player = std::move(player)](GtUserProfileRoot& root) { root.Configure(player); })
      .Share();
}

// Decides whether the profile can be edited and fills it in. A missing player or Facebook manager
// makes _isMainPlayer false, which locks both dropdowns, hides the edit icons and makes Dismiss
// send nothing.
void GtUserProfileRoot::Configure(std::shared_ptr<GlobalTournamentPlayerModel> player) {
  _isMainPlayer = player && _facebookManager && _facebookManager->IsMainPlayer(player->FacebookUserData);
  if (_nameLabel && player && player->FacebookUserData) _nameLabel->text = player->FacebookUserData->FirstName;
  const auto* data = dynamic_cast<const GameGlobalTournamentPlayerModel*>(player.get());
  // Without backend data the empty code matches no generated flag, so the country is shown blank.
  if (_flagsDropdown) _flagsDropdown->Configure(data ? data->BackendUserData.Country : std::string());
  if (_avatarDropdown) _avatarDropdown->Configure(engine::Ref<GtUserProfileRoot>(this), player);
  const auto highest = data ? data->BackendUserData.HighestLeague : std::nullopt;
  const auto* mapping = _leagueDataMappings && highest ? _leagueDataMappings->GetLeagueDataMapping(highest) : nullptr;
  if (_leagueImage) {
    // A player who has not reached a league yet has no highest league, and the image is hidden
    // instead of showing the scene's placeholder.
    _leagueImage->gameObject().SetActive(highest.has_value());
    if (mapping) _leagueImage->sprite = mapping->LeagueImage;
  }
  if (_leagueNameLabel && mapping) _leagueNameLabel->text = mapping->GetLeagueName();
  if (_flagsDropdownControl) _flagsDropdownControl->interactable = _isMainPlayer;
  if (_avatarDropdownControl) _avatarDropdownControl->interactable = _isMainPlayer;
  if (_flagsEditIcon) _flagsEditIcon->SetActive(_isMainPlayer);
  if (_avatarEditIcon) _avatarEditIcon->SetActive(_isMainPlayer);
}

// Saves the main player's choices, then closes. The dropdowns are read before the base class
// dismisses the popup.
void GtUserProfileRoot::Dismiss() {
  if (_isMainPlayer) {
    const auto country = _flagsDropdown ? _flagsDropdown->GetSelectedCountryCode() : std::nullopt;
    const auto avatar = _avatarDropdown ? _avatarDropdown->GetSelectedAvatar() : std::nullopt;
    // With no avatar selected the default picture is sent. A missing country stays empty in the
    // backend call but becomes an empty string for the local model.
    const ProfileImage picture = avatar.value_or(ProfileImage::Default);
    // Sent on every dismissal; the answer is not read.
    if (_backend && _coroutineRunner)
      _coroutineRunner->StartRoutine(
          _backend->Request(std::make_shared<GlobalTournamentUserCall>(country, picture), TimeoutBehaviourType::Wait));
    // The local model is updated at once, without waiting for the backend, so screens that read it
    // can show the new flag and avatar straight away.
    if (auto* model = dynamic_cast<GameGlobalTournamentModel*>(_gtModel.get()))
      model->UpdateMainPlayerProfile(country.value_or(std::string()), picture);
  }
  ModalSceneRoot::Dismiss();
}
