/*
 * Declares modal scene roots, the smaller components that sit inside them and the commands that
 * run as routines to present them. Widget references start empty and are filled while the screen
 * is built; after that Configure hands a root the data to display, and its rows or dropdowns have
 * a Configure of their own for their share. League names and badges come from generated mappings
 * held as read-only data. Two of the roots override Dismiss to finish work on closing, so leaving
 * them has to go through that call.
 */
#pragma once
// The league's three popups: the end-of-tournament result, the rewards information of a
// league and a player's profile (country and avatar, editable by the signed-in player).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/commands/async_command.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/social_services.h"
#include "shell/neighbours/view_model_controller.h"
#include "tournaments/league/league_data.h"
#include "tournaments/models/global_tournament_model.h"
#include "tournaments/screens/tournament_cells.h"

// Shows one reward as an icon with its quantity beside it. The sprites are held by shared pointer
// to const, so the entries can use the same pictures without owning copies of them.
class RewardEntryComponent final : public engine::Copyable<RewardEntryComponent> {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Label> _quantity;
  std::shared_ptr<const engine::Sprite> _gold, _coins, _bomb, _time, _colorSplash, _blackHole, _superCube;

  RewardEntryComponent();
  void Configure(const GlobalTournamentRewards::Reward& reward);
  // The visitor receives each reference together with its field's name as a string. Renaming a
  // field means changing both, and the compiler notices only one of them.
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_icon", _icon, false);
    visit("_quantity", _quantity, false);
  }
};

class GTEndOfTournamentRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(GTEndOfTournamentRoot)
 public:
  // The way out of this popup: its builder binds this button and adds no close cross.
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Image> _awardImage;
  engine::Ref<engine::Label> _title, _resultHeader, _leagueResultText, _leagueTitle, _additionalText;
  // Takes up the same place in the card as _additionalText, so the two would overlap if both were
  // visible.
  engine::Ref<engine::GameObject> _rewardsArea;
  std::shared_ptr<const GlobalTournamentLeagueDataMappings> _leagueDataMappings =
      GlobalTournamentLeagueDataMappings::Generated();
  // Four slots are made with the screen, while the rewards given to Configure can be of any
  // number: a list of two leaves two slots over, and a fifth reward has no slot.
  std::vector<engine::Ref<RewardEntryComponent>> _rewardEntries;

  // Both targetLeague and results may be empty, so neither can be read without a check, and
  // rewards may be an empty list.
  void Configure(GameGlobalTournamentModel::Result result, std::optional<GlobalTournamentLeague> targetLeague,
                 const std::optional<GlobalTournamentResults>& results,
                 const std::vector<GlobalTournamentRewards::Reward>& rewards);
  // Brings the menus' counters up to the player first.
  void Dismiss() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    // The base call has to stay: this override replaces the base version, and without the call the
    // references held by ModalSceneRoot would not reach the visitor.
    ModalSceneRoot::VisitReferences(visit);
    visit("_confirmButton", _confirmButton, false);
    visit("_awardImage", _awardImage, false);
    visit("_title", _title, false);
    visit("_resultHeader", _resultHeader, false);
    visit("_leagueResultText", _leagueResultText, false);
    visit("_leagueTitle", _leagueTitle, false);
    visit("_additionalText", _additionalText, false);
    visit("_rewardsArea", _rewardsArea, false);
  }

 private:
  std::shared_ptr<ViewModelController> _viewModelController;
  GAME_INJECT(ModalSceneRoot, _viewModelController)
};

// Takes no arguments, unlike the two commands below that offer ExecuteAsync. Run overrides the one
// in AsyncCommand, which fixes its signature, so the tournament data has to come from the injected
// _gtModel.
class ShowGtEndOfTournamentAsyncCommand final : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override;

 private:
  std::shared_ptr<GlobalTournamentModel> _gtModel;
  GAME_INJECT(AsyncCommand, _gtModel)
};

// Declared early because row and root refer to each other: a row holds a Ref to the root, and the
// root holds a vector of rows.
class GTRewardsInfoRoot;

class RewardsRowContainerController final : public engine::Copyable<RewardsRowContainerController> {
 public:
  engine::Ref<GTRewardsInfoRoot> _root;
  engine::Ref<engine::Image> _rankSymbol;
  // Three slots are built for a row, against four in the end-of-tournament popup.
  std::vector<engine::Ref<RewardEntryComponent>> _rewardEntries;
  engine::Color _goldMaterial = engine::Color::FromRgb(0xC98A00), _silverMaterial = engine::Color::FromRgb(0x7D8793),
                _bronzeMaterial = engine::Color::FromRgb(0xA0561E), _basicMaterial = engine::Color::FromRgb(0x3A2850);
  engine::Ref<engine::Label> _rankLabel;
  engine::Ref<engine::Image> _rankBackground, _rowBackground;

  // The symbol is passed with shared ownership, but rewards and cellSprites are plain pointers
  // that carry none, so the caller must keep both alive for the length of the call.
  void Configure(int rank, const std::vector<GlobalTournamentRewards::Reward>* rewards,
                 std::shared_ptr<const engine::Sprite> symbol, const TournamentCellSprites* cellSprites);
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_rankSymbol", _rankSymbol, false);
    visit("_rankLabel", _rankLabel, false);
    visit("_rankBackground", _rankBackground, false);
    visit("_rowBackground", _rowBackground, false);
  }
};

class GTRewardsInfoRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(GTRewardsInfoRoot)
 public:
  std::shared_ptr<const GlobalTournamentLeagueDataMappings> _leagueDataMappings =
      GlobalTournamentLeagueDataMappings::Generated();
  engine::Ref<engine::Button> _okButton;  // optional
  engine::Ref<engine::Image> _leagueBadge;
  engine::Ref<engine::Label> _leagueTitle;
  // The builder adds one row and one symbol in each pass of the same loop, so this vector and
  // _rankSymbols have equal length and share their index: rank 3 is element 2 in both.
  std::vector<engine::Ref<RewardsRowContainerController>> _rows;  // rank order
  std::vector<std::shared_ptr<const engine::Sprite>> _rankSymbols;  // by rank - 1
  std::shared_ptr<const TournamentCellSprites> CellSprites = TournamentCellSprites::Generated();

  // An inner list has the type that a row's Configure takes by pointer, so one inner list serves
  // one rank. The league may be empty and the outer list may be shorter than the rows, so both
  // need a check before use.
  void Configure(std::optional<GlobalTournamentLeague> league,
                 const std::vector<std::vector<GlobalTournamentRewards::Reward>>& rewards);
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_okButton", _okButton, false);
    visit("_leagueBadge", _leagueBadge, false);
    visit("_leagueTitle", _leagueTitle, false);
  }
};

class ShowGTRewardsInfoAsyncCommand final : public BaseAsyncCommand {
 public:
  // The arguments come by value and the rewards are moved on into Run's own parameter. The caller
  // may drop its lists as soon as this returns, even though the routine is still running.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::optional<GlobalTournamentLeague> league,
                                                      std::vector<std::vector<GlobalTournamentRewards::Reward>> rewards) {
    return StartCoroutine(Run(league, std::move(rewards)));
  }
  engine::RoutinePtr Run(std::optional<GlobalTournamentLeague> league,
                         std::vector<std::vector<GlobalTournamentRewards::Reward>> rewards);
};

// The country choice: every flags entry, sorted by its country's localized name.
class GlobalTournamentFlagsDropdown final : public engine::Copyable<GlobalTournamentFlagsDropdown> {
 public:
  std::shared_ptr<GlobalTournamentFlags> _flags;
  engine::Ref<engine::Dropdown> _dropdown;
  // An option's index in the dropdown is also its index here. Sorting therefore has to be finished
  // before the options are made, since a later reorder would pair a picture with another country's
  // code.
  std::vector<GlobalTournamentFlags::Entry> _entries;  // option order
  std::optional<int> _selected;  // none: the player's country has no option

  void Awake() override;
  void Configure(const std::string& initialCountryCode);
  // An empty result stands for no selected option, which callers have to tell apart from a country
  // code.
  std::optional<std::string> GetSelectedCountryCode() const;
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("_dropdown", _dropdown, false); }
  // Sorts by the localized names, compared as text in the current culture.
  static void SortByCountryName(std::vector<GlobalTournamentFlags::Entry>& entries);
};

class GtUserProfileRoot;

class PlayerAvatarDropdown final : public engine::Copyable<PlayerAvatarDropdown> {
 public:
  // Handed over through Configure together with the player; the screen builder sets only
  // _dropdown, so both are empty until then.
  engine::Ref<GtUserProfileRoot> _root;
  std::shared_ptr<GlobalTournamentPlayerModel> _player;
  engine::Ref<engine::Dropdown> _dropdown;
  std::vector<GlobalTournamentAvatarMapping::Entry> _entries;  // option order
  std::shared_ptr<const GlobalTournamentAvatarMapping> _avatarMapping = GlobalTournamentAvatarMapping::Generated();
  ProfileImage _selectedAtOpen = ProfileImage::Default;
  // An index into _entries, empty while nothing is selected.
  std::optional<int> _selected;
  bool _listening = false;

  void Configure(engine::Ref<GtUserProfileRoot> root, std::shared_ptr<GlobalTournamentPlayerModel> player);
  std::optional<ProfileImage> GetSelectedAvatar() const;
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("_dropdown", _dropdown, false); }
};

class GtUserProfileRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(GtUserProfileRoot)
 public:
  bool _isMainPlayer = false;
  engine::Ref<engine::Label> _nameLabel, _leagueNameLabel;
  engine::Ref<engine::Image> _leagueImage;
  std::shared_ptr<const GlobalTournamentLeagueDataMappings> _leagueDataMappings =
      GlobalTournamentLeagueDataMappings::Generated();
  engine::Ref<GlobalTournamentFlagsDropdown> _flagsDropdown;
  // The same Dropdown component that _flagsDropdown holds as its _dropdown, so a change made
  // through either is seen by both. The avatar pair below is wired in the same way.
  engine::Ref<engine::Dropdown> _flagsDropdownControl;
  engine::Ref<engine::GameObject> _flagsEditIcon;
  engine::Ref<PlayerAvatarDropdown> _avatarDropdown;
  engine::Ref<engine::Dropdown> _avatarDropdownControl;
  engine::Ref<engine::GameObject> _avatarEditIcon;

  void Configure(std::shared_ptr<GlobalTournamentPlayerModel> player);
  // The signed-in player's choice goes to the game server (not awaited) and into the model.
  void Dismiss() override;

  // Gives components that hold a reference to this root, such as PlayerAvatarDropdown, access to
  // the injected service, which is private here.
  std::shared_ptr<IImageCacheService> ImageCache() const { return _imageCache; }
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_nameLabel", _nameLabel, false);
    visit("_leagueNameLabel", _leagueNameLabel, false);
    visit("_leagueImage", _leagueImage, false);
    visit("_flagsDropdown", _flagsDropdown, false);
    visit("_flagsDropdownControl", _flagsDropdownControl, false);
    visit("_flagsEditIcon", _flagsEditIcon, false);
    visit("_avatarDropdown", _avatarDropdown, false);
    visit("_avatarDropdownControl", _avatarDropdownControl, false);
    visit("_avatarEditIcon", _avatarEditIcon, false);
  }

 private:
  std::shared_ptr<IImageCacheService> _imageCache;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<Foundation::CoroutineRunner> _coroutineRunner;
  std::shared_ptr<GlobalTournamentModel> _gtModel;
  GAME_INJECT(ModalSceneRoot, _imageCache, _facebookManager, _backend, _coroutineRunner, _gtModel)
};

class ShowGtUserProfileAsyncCommand final : public BaseAsyncCommand {
 public:
  // The shared pointer is moved into the routine's parameter, so the player model stays alive
  // while the routine runs, whatever the caller does with its own pointer.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<GlobalTournamentPlayerModel> player) {
    return StartCoroutine(Run(std::move(player)));
  }
  engine::RoutinePtr Run(std::shared_ptr<GlobalTournamentPlayerModel> player);
};

// Each line ties a class to its name as text. The string is not checked against the class, so a
// rename has to change both arguments.
GAME_TYPE_NAME(RewardEntryComponent, "RewardEntryComponent")
GAME_TYPE_NAME(GTEndOfTournamentRoot, "GTEndOfTournamentRoot")
GAME_TYPE_NAME(ShowGtEndOfTournamentAsyncCommand, "ShowGtEndOfTournamentAsyncCommand")
GAME_TYPE_NAME(RewardsRowContainerController, "RewardsRowContainerController")
GAME_TYPE_NAME(GTRewardsInfoRoot, "GTRewardsInfoRoot")
GAME_TYPE_NAME(ShowGTRewardsInfoAsyncCommand, "ShowGTRewardsInfoAsyncCommand")
GAME_TYPE_NAME(GlobalTournamentFlagsDropdown, "GlobalTournamentFlagsDropdown")
GAME_TYPE_NAME(PlayerAvatarDropdown, "PlayerAvatarDropdown")
GAME_TYPE_NAME(GtUserProfileRoot, "GtUserProfileRoot")
GAME_TYPE_NAME(ShowGtUserProfileAsyncCommand, "ShowGtUserProfileAsyncCommand")
