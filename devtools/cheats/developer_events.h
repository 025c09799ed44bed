#pragma once
// The dispatcher of a developer board: the game's own, with the robot players and stress
// features a developer scene subscribes called after the game's handlers. Bind it in
// place of Events before the dispatcher is first requested (BindDeveloperEvents), then
// subscribe the features on the made dispatcher.
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/injector.h"

class DeveloperEvents : public Events {
 public:
  template <class F>
  std::shared_ptr<F> Subscribe() {
    auto feature = Injector::Get<F>();
    settled_.push_back([feature] { feature->OnEntitiesSettled(); });
    if constexpr (requires { feature->OnPreGameUpdate(); }) update_.push_back([feature] { feature->OnPreGameUpdate(); });
    return feature;
  }

  void EntitiesSettled() override;
  void PreGameUpdate() override;

 private:
  std::vector<std::function<void()>> settled_, update_;
};

inline void BindDeveloperEvents() { Injector::Bind<Events, DeveloperEvents>(); }
// The board's dispatcher as a developer one (null when another dispatcher is bound).
inline std::shared_ptr<DeveloperEvents> GetDeveloperEvents() {
  return std::dynamic_pointer_cast<DeveloperEvents>(Injector::Get<Events>());
}

GAME_TYPE_NAME(DeveloperEvents, "DeveloperEvents")
