/*
 * Runs one boost entry of the selection screen. BoostEntry holds the stock, the configuration and
 * the boost type, configures its five state views from them and shows the one that matches its
 * ViewState. The states read that data back through their boostEntry pointer, which Awake has to
 * set before they are configured. Button presses go from a state to the BoostSelectionRoot, which
 * is told of selection changes and gives access to the player and the services. A coroutine
 * watches the stock and configures the states again when its amount changes.
 */
#include "round/boost_selection/boost_entry.h"

#include "engine/core/game_object.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/log.h"
#include "round/boost_selection/boost_selection_root.h"
#include "shell/audio/audio_manager.h"
#include "shell/helpers/sprite_database.h"
#include "shell/localization/localization_service.h"

namespace {

// The icon is a pointer to a member, so a look can be chosen without a database; Configure reads
// the sprite later, if there is an instance.
struct Look {
  SpriteDatabase::SpritePtr SpriteDatabase::*sprite;
  const char* titleKey;
};

// Icon and title by boost, the empowered variants first.
Look LookOf(const BoostType& boost) {
  // The whole type is compared here because the switch below sees only the base type and cannot
  // tell the variants apart.
  if (boost == BoostType::MightySplash()) return {&SpriteDatabase::BoostEnhancedColorSplash, "boostColorSplash"};
  if (boost == BoostType::BlackHoleBinary()) return {&SpriteDatabase::BoostEnhancedBlackHole, "event_empowered_hole1_name"};
  if (boost == BoostType::BlackHoleSuperNova())
    return {&SpriteDatabase::BoostEnhancedBlackHole, "event_empowered_hole2_name"};
  if (boost == BoostType::SuperCubeFlower()) return {&SpriteDatabase::BoostEnhancedCube, "boostSort"};
  switch (boost.Base()) {
    case BoostBaseType::MysticBomb: return {&SpriteDatabase::BoostBomb, "boostMysticBomb"};
    case BoostBaseType::TimeBonus: return {&SpriteDatabase::BoostTimeBonus, "boostTimeBonus"};
    case BoostBaseType::ColorSplash: return {&SpriteDatabase::BoostColorSplash, "boostColorSplash"};
    case BoostBaseType::BlackHole: return {&SpriteDatabase::BoostBlackHole, "boostBlackhole"};
    case BoostBaseType::SuperCube: return {&SpriteDatabase::BoostCube, "boostSort"};
    // The null sprite makes Configure leave the icon as it is.
    default: return {nullptr, ""};
  }
}

// Accepts an unset reference, so callers need not check the optional objects of a layout.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// --- states ---

BoostSelectionRoot* BoostEntryState::SelectionRoot() const {
  // Looked up afresh on each call and possibly null, so callers check the result.
  return SceneRoot::GetInstance<BoostSelectionRoot>().Get();
}
IMainPlayer* BoostEntryState::MainPlayer() const {
  BoostSelectionRoot* root = SelectionRoot();
  return root ? &root->mainPlayer() : nullptr;
}
// This and the next two accessors follow boostEntry without a check, so they may be used only once
// BoostEntry::Awake has run.
const BoostConfiguration& BoostEntryState::boostConfiguration() const { return boostEntry->boostConfiguration(); }
const BoostType& BoostEntryState::boostType() const { return boostEntry->boostType(); }
IResource& BoostEntryState::Boost() const { return boostEntry->Boost(); }

// The part common to the states. Derived versions call it first and then add to or replace what it
// set.
void BoostEntryState::Configure() {
  const bool empowered = boostType().EmpoweredType().has_value();
  SetActive(_enhancedObj, empowered);
  SetActive(_enhancedIconEffectObj, empowered);
  const Look look = LookOf(boostType());
  if (_boostIconImg && look.sprite)
    if (SpriteDatabase* sprites = SpriteDatabase::Instance()) _boostIconImg->sprite = sprites->*look.sprite;
  if (_titleTxt) _titleTxt->text = L::Format(look.titleKey);
}

void BoostEntryState::ChangeButtonsState(bool interactable) {
  if (_buyBtn) _buyBtn->interactable = interactable;
}

void BoostEntryState::Start() {
  if (!_buyBtn) return;
  // The handler holds a reference instead of the raw pointer, so a press that comes after the
  // state is gone does nothing.
  auto self = engine::Ref<BoostEntryState>(this);
  buy_ = _buyBtn->onClick.AddListener([self] {
    if (self) self->OnBuyPressed();
  });
}

void BoostEntryState::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("_boostIconImg", _boostIconImg);
  visit("_titleTxt", _titleTxt);
  visit("_enhancedObj", _enhancedObj, false);
  visit("_enhancedIconEffectObj", _enhancedIconEffectObj, false);
  visit("_buyBtn", _buyBtn, false);
}

// Shows either the amount or, for an unlimited stock, the unlimited badge and a countdown. Both
// sides are switched on each call, so the entry can change from one to the other and back.
void BoostEntryCountState::Configure() {
  BoostEntryState::Configure();
  IResource& stock = Boost();
  const bool unlimited = stock.IsUnlimited();
  if (_badgeTxt) _badgeTxt->gameObject().SetActive(!unlimited);
  SetActive(_badgeUnlimitedImg, unlimited);
  if (_countdown) _countdown->gameObject().SetActive(unlimited);
  if (unlimited) {
    if (_badgeIconImg) _badgeIconImg->color = _badgeAvaiableColor;
    // An unlimited stock may have no end date, and then no count is started.
    if (_countdown && stock.UnlimitedEndDate()) {
      auto self = engine::Ref<BoostEntryCountState>(this);
      // When the time runs out, the stock is read again, so an entry that is no longer unlimited
      // goes back to showing its amount.
      _countdown->StartCounting(*stock.UnlimitedEndDate(), [self] {
        if (self) self->Configure();
      });
    }
    return;
  }
  if (_badgeTxt) _badgeTxt->text = L::FormatNumber(stock.Amount());
  // An amount of 3 gives the available colour, 0 the other one.
  if (_badgeIconImg) _badgeIconImg->color = stock.Amount() > 0 ? _badgeAvaiableColor : _badgeNotAvaiableColor;
}

void BoostEntryCountState::VisitReferences(engine::ReferenceVisitor& visit) {
  // Without the base call the inherited references would not be visited.
  BoostEntryState::VisitReferences(visit);
  visit("_badgeIconImg", _badgeIconImg);
  visit("_badgeTxt", _badgeTxt);
  visit("_badgeUnlimitedImg", _badgeUnlimitedImg);
  visit("_countdown", _countdown, false);
}

// Adds the offer to buy, which is shown only for a limited stock. With an amount of 0 the selected
// mark is hidden and the price shown; with an unlimited stock it is the other way round.
void BoostEntryDefaultState::Configure() {
  BoostEntryCountState::Configure();
  const bool limited = !Boost().IsUnlimited();
  SetActive(_selectedMark, !limited || Boost().Amount() > 0);
  if (_buyBtn) _buyBtn->gameObject().SetActive(limited);
  if (_costsTxt) {
    _costsTxt->gameObject().SetActive(limited);
    _costsTxt->text = L::FormatNumber(boostConfiguration().Price);
  }
  if (_resourceImg) {
    _resourceImg->gameObject().SetActive(limited);
    SpriteDatabase* sprites = SpriteDatabase::Instance();
    switch (boostConfiguration().ResourceType) {
      case ResourceType::Gold:
        if (sprites) _resourceImg->sprite = sprites->ResourceGold;
        break;
      case ResourceType::Coins:
        if (sprites) _resourceImg->sprite = sprites->ResourceCoin;
        break;
      // Only gold and coins have an icon here. Another currency is logged and the image keeps its
      // sprite.
      default:
        engine::Log::Error(std::string(UndefinedCurrencyError) +
                           std::string(engine::EnumName(boostConfiguration().ResourceType)) + " not defined.");
        break;
    }
  }
}

// With enough of the currency, the press starts the consumption animation, buys the boost and then
// reports it as selected. Otherwise it opens the shop for the missing currency.
void BoostEntryDefaultState::OnBuyPressed() {
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  BoostSelectionRoot* root = SelectionRoot();
  if (!root) return;
  const BoostConfiguration& config = boostConfiguration();
  IBoostSelectionServices* services = root->services();
  if (root->mainPlayer().GetResource(config.ResourceType).HasEnough(config.Price)) {
    // Stays empty when there is no resource image, and is passed on like that.
    engine::Ref<engine::RectTransform> icon;
    if (_resourceImg) icon = _resourceImg->gameObject().GetComponent<engine::RectTransform>();
    root->StartAnimateResourceConsumption(config.ResourceType, config.Price, icon);
    if (services) services->BuyBoost(root->tournamentMode(), boostType().Base());
    root->OnSelectionChanged(boostType().Base(), SelectionChangeType::Select);
    if (services && _badgeTxt)
      if (auto rect = _badgeTxt->gameObject().GetComponent<engine::RectTransform>()) services->AnimatePunch(*rect);
    return;
  }
  if (services) {
    // The shop is asked for coins or gold only, so a price in a currency other than coins leads to
    // the gold shop.
    if (auto shop = services->ShowShop(config.ResourceType == ResourceType::Coins ? ResourceType::Coins
                                                                                  : ResourceType::Gold))
      root->StartCoroutine(shop);
  }
}

void BoostEntryDefaultState::VisitReferences(engine::ReferenceVisitor& visit) {
  BoostEntryCountState::VisitReferences(visit);
  visit("_resourceImg", _resourceImg);
  visit("_costsTxt", _costsTxt);
  visit("_selectedMark", _selectedMark, false);
}

// The base call writes the boost's name as the title, and the unlock text then replaces it, so the
// order matters. Without a root the name stays.
void BoostEntryLockedState::Configure() {
  BoostEntryState::Configure();
  BoostSelectionRoot* root = SelectionRoot();
  if (!_titleTxt || !root) return;
  _titleTxt->text = L::Format("unlock_at_level_boost", {root->RequiredLevel(boostType().Base())});
}

void BoostEntryToggleState::Configure() {
  BoostEntryCountState::Configure();
  if (!_deselectBtn) return;
  auto self = engine::Ref<BoostEntryToggleState>(this);
  toggle_ = _deselectBtn->onClick.AddListener([self] {
    if (!self) return;
    AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
    // Selects() decides the direction, so one class serves both the button that selects and the
    // one that deselects.
    if (BoostSelectionRoot* root = self->SelectionRoot())
      root->OnSelectionChanged(self->boostType().Base(),
                               self->Selects() ? SelectionChangeType::Select : SelectionChangeType::Deselect);
  });
}

void BoostEntryToggleState::VisitReferences(engine::ReferenceVisitor& visit) {
  BoostEntryCountState::VisitReferences(visit);
  visit("_deselectBtn", _deselectBtn);
}

// --- entry ---

void BoostEntry::Awake() {
  // Gives each state that is present its way back to this entry. Running it again only sets the
  // same pointers.
  for (BoostEntryState* state : std::initializer_list<BoostEntryState*>{
           _activeState.Get(), _lockState.Get(), _unselectedState.Get(), _deselectState.Get(), _notSelectableState.Get()})
    if (state) state->boostEntry = this;
}

// The stock is kept as a pointer and read again by the watcher, so it must live as long as the
// entry uses it. The fields are set before ConfigureStates because the states read them through
// the entry.
void BoostEntry::Configure(IResource& stock, const BoostConfiguration& configuration, const BoostType& boostType) {
  Awake();  // the states know their entry also when the entry was made before them
  stock_ = &stock;
  configuration_ = configuration;
  boostType_ = boostType;
  ConfigureStates();
  // Stopping the former watcher keeps repeated calls from leaving several running at once.
  if (watch_) StopCoroutine(watch_);
  watch_ = StartCoroutine(WatchStock());
}

// Hidden states are configured too, so SetState only has to switch objects on and off.
void BoostEntry::ConfigureStates() {
  for (BoostEntryState* state : std::initializer_list<BoostEntryState*>{
           _activeState.Get(), _lockState.Get(), _unselectedState.Get(), _deselectState.Get(), _notSelectableState.Get()})
    if (state) state->Configure();
}

// Refreshes at once instead of waiting for the watcher's next look.
void BoostEntry::OnBoostAmountChanged() { ConfigureStates(); }

engine::Coroutine BoostEntry::WatchStock() {
  // Configure has just shown this amount, so it is the one to compare with.
  _lastAmount = stock_->Amount();
  for (;;) {
    // The pause gathers quick changes into one refresh: 3 to 5 to 4 within it refreshes once, with
    // 4, and 3 to 2 to 3 not at all.
    co_yield std::make_shared<engine::WaitForSeconds>(WatchSeconds);
    // Then waited on as a condition: a still screen stays idle until the stock changes.
    auto changed = std::make_shared<engine::WaitUntil>([this] { return stock_->Amount() != _lastAmount; });
    co_yield changed;
    // Compared again on resuming, since the amount may have gone back after the condition was met.
    if (stock_->Amount() != _lastAmount) {
      ConfigureStates();
      _lastAmount = stock_->Amount();
    }
  }
}

// Each state's object is switched by comparing with the same value, so at most one state shows at
// a time, whichever was visible before.
void BoostEntry::SetState(ViewState state) {
  state_ = state;
  if (_activeState) _activeState->gameObject().SetActive(state == ViewState::Active);
  if (_lockState) _lockState->gameObject().SetActive(state == ViewState::Locked);
  if (_unselectedState) _unselectedState->gameObject().SetActive(state == ViewState::Unselected);
  if (_deselectState) _deselectState->gameObject().SetActive(state == ViewState::Deselect);
  if (_notSelectableState) _notSelectableState->gameObject().SetActive(state == ViewState::NotSelectable);
  // Unselected and NotSelectable dim the background; the others, Locked included, reset it to
  // white.
  if (_backgroundImg)
    _backgroundImg->color = state == ViewState::Unselected || state == ViewState::NotSelectable
                                ? QmConfiguration::Menu::Colors::Deactivated
                                : engine::Color::white();
}

// Reaches hidden states as well, so the setting already holds when another state is shown.
void BoostEntry::ChangeBoostEntryButtonsState(bool interactable) {
  for (BoostEntryState* state : std::initializer_list<BoostEntryState*>{
           _activeState.Get(), _lockState.Get(), _unselectedState.Get(), _deselectState.Get(), _notSelectableState.Get()})
    if (state) state->ChangeButtonsState(interactable);
}

void BoostEntry::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("_backgroundImg", _backgroundImg);
  visit("_activeState", _activeState);
  visit("_lockState", _lockState);
  visit("_unselectedState", _unselectedState);
  visit("_deselectState", _deselectState);
  visit("_notSelectableState", _notSelectableState);
}
