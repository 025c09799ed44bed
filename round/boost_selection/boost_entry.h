#pragma once
// One entry of the boost selection screen: a boost kind with five child views, one per
// view state, of which exactly the current one is active. The entry watches the player's
// stock of its boost every 0.25 s and configures its views again when it changes.
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "engine/render/color.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "round/model/boost_type.h"
#include "shell/economy_contracts/boost_configuration.h"
#include "shell/neighbours/i_resource.h"
#include "shell/widgets/countdown_timers.h"

class BoostEntry;
class BoostSelectionRoot;
class IMainPlayer;

class BoostEntryState : public engine::Component {
 public:
  engine::Ref<engine::Image> _boostIconImg;
  engine::Ref<engine::Label> _titleTxt;
  engine::Ref<engine::GameObject> _enhancedObj;
  engine::Ref<engine::GameObject> _enhancedIconEffectObj;
  engine::Ref<engine::Button> _buyBtn;  // may be absent

  BoostEntry* boostEntry = nullptr;  // the owning entry, set when the entry is made

  BoostSelectionRoot* SelectionRoot() const;
  IMainPlayer* MainPlayer() const;
  const BoostConfiguration& boostConfiguration() const;
  const BoostType& boostType() const;
  IResource& Boost() const;

  virtual void Configure();
  virtual void OnBuyPressed() {}
  void ChangeButtonsState(bool interactable);

  void Start() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  engine::Subscription buy_;
};

// The states that show the stock: the count, or the unlimited badge with its countdown.
class BoostEntryCountState : public BoostEntryState {
 public:
  engine::Ref<engine::Image> _badgeIconImg;
  engine::Ref<engine::Label> _badgeTxt;
  engine::Ref<engine::GameObject> _badgeUnlimitedImg;
  engine::Ref<CountdownTimerJoined> _countdown;
  engine::Color _badgeAvaiableColor = engine::Color::FromRgb(0x2E9E4F);
  engine::Color _badgeNotAvaiableColor = engine::Color::FromRgb(0xD9534F);

  void Configure() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;
};

class BoostEntryDefaultState : public BoostEntryCountState {
 public:
  static constexpr const char* UndefinedCurrencyError = "The required ressourcetype ";
  engine::Ref<engine::Image> _resourceImg;
  engine::Ref<engine::Label> _costsTxt;
  // The "goes into the round" mark: shown only with stock, since an entry without any
  // shows this state to offer the purchase.
  engine::Ref<engine::GameObject> _selectedMark;

  void Configure() override;
  void OnBuyPressed() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;
};

class BoostEntryLockedState : public BoostEntryState {
 public:
  void Configure() override;
};

// The entry's toggle: Unselected offers Select, Deselected offers Deselect.
class BoostEntryToggleState : public BoostEntryCountState {
 public:
  engine::Ref<engine::Button> _deselectBtn;
  void Configure() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 protected:
  virtual bool Selects() const = 0;

 private:
  engine::Subscription toggle_;
};

class BoostEntryUnselectedState : public BoostEntryToggleState {
 protected:
  bool Selects() const override { return true; }
};

class BoostEntryDeselectedState : public BoostEntryToggleState {
 protected:
  bool Selects() const override { return false; }
};

class BoostEntryNotSelectableState : public BoostEntryCountState {};

class BoostEntry : public engine::Component {
 public:
  enum class ViewState : int { None = -1, Active = 0, Locked = 1, Unselected = 2, Deselect = 3, NotSelectable = 4 };
  static constexpr float WatchSeconds = 0.25f;

  engine::Ref<engine::Image> _backgroundImg;
  engine::Ref<BoostEntryDefaultState> _activeState;
  engine::Ref<BoostEntryLockedState> _lockState;
  engine::Ref<BoostEntryUnselectedState> _unselectedState;
  engine::Ref<BoostEntryDeselectedState> _deselectState;
  engine::Ref<BoostEntryNotSelectableState> _notSelectableState;

  BoostSelectionRoot* selectionRoot = nullptr;  // set by the screen when it configures the entry

  void Configure(IResource& stock, const BoostConfiguration& configuration, const BoostType& boostType);
  const BoostConfiguration& boostConfiguration() const { return configuration_; }
  const BoostType& boostType() const { return *boostType_; }
  IResource& Boost() const { return *stock_; }
  ViewState State() const { return state_; }
  // Always refreshes the entry's view.
  void SetState(ViewState state);
  void ChangeBoostEntryButtonsState(bool interactable);
  void OnBoostAmountChanged();

  void Awake() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void ConfigureStates();
  engine::Coroutine WatchStock();

  IResource* stock_ = nullptr;
  BoostConfiguration configuration_;
  std::optional<BoostType> boostType_;
  ViewState state_ = ViewState::None;
  int _lastAmount = 0;
  std::shared_ptr<engine::RoutineHandle> watch_;
};

GAME_TYPE_NAME(BoostEntry, "BoostEntry")
GAME_TYPE_NAME(BoostEntryState, "BoostEntryState")
GAME_TYPE_NAME(BoostEntryDefaultState, "BoostEntryDefaultState")
GAME_TYPE_NAME(BoostEntryLockedState, "BoostEntryLockedState")
GAME_TYPE_NAME(BoostEntryUnselectedState, "BoostEntryUnselectedState")
GAME_TYPE_NAME(BoostEntryDeselectedState, "BoostEntryDeselectedState")
GAME_TYPE_NAME(BoostEntryNotSelectableState, "BoostEntryNotSelectableState")
