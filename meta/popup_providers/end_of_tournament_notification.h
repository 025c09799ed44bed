#pragma once
// A tournament's end-of-tournament result: shown whenever its model says a result waits,
// by that mode's result-screen command. One class over (model, command) for the three modes.
#include <concepts>
#include <memory>
#include <string>

#include "foundation/commands/command_factory.h"
#include "meta/popup_queue/notification_provider.h"
#include "shell/neighbours/tournament_models.h"

template <class Model, class Command>
class EndOfTournamentNotification final : public NotificationProvider {
 public:
  // Follows from the model type; empty for any other.
  static std::string TrackingName() {
    if constexpr (std::same_as<Model, WeeklyTournamentModel>) return "wt_eot";
    else if constexpr (std::same_as<Model, TeamBattleModel>) return "tb_eot";
    else if constexpr (std::same_as<Model, GlobalTournamentModel>) return "gt_eot";
    else return "";
  }

  // The model holds the queue that holds this provider: keep the model weakly once injected,
  // or the three would keep each other (and the whole context) alive.
  void Initialize() override {
    if (_tournamentModel) _model = std::move(_tournamentModel);
  }
  bool IsMandatory() const override { return true; }
  std::string TrackingPopupName() const override { return TrackingName(); }
  bool HasNotification() override {
    const std::shared_ptr<Model> model = _tournamentModel ? _tournamentModel : _model.lock();
    return model && model->ShouldShowEoT();
  }
  std::string TypeName() const override {
    return "EndOfTournamentNotification<" + engine::FullTypeName<Model>() + ">";
  }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions& /*postActions*/) override {
    return _commandFactory ? _commandFactory->template Get<Command>()->Run() : nullptr;
  }

 public:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<Model> _tournamentModel;
  GAME_INJECT(NotificationProvider, _commandFactory, _tournamentModel)

 private:
  std::weak_ptr<Model> _model;
};
