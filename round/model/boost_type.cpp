/*
 * Makes the boost values and answers questions about lists of them. The named constructors fix
 * which empowered state goes with which base, and BuildBoostType picks among them by the events
 * active at the moment of the call, so a boost made earlier keeps its variant.
 */
#include "round/model/boost_type.h"

#include <algorithm>

#include "engine/runtime/exceptions.h"
#include "shell/neighbours/i_regular_events_model.h"

BoostType BoostType::MysticBomb() { return BoostType(BaseType::MysticBomb); }
BoostType BoostType::TimeBonus() { return BoostType(BaseType::TimeBonus); }
BoostType BoostType::ColorSplash() { return BoostType(BaseType::ColorSplash); }
// An empowered boost keeps the plain base, so a search by base finds both kinds while equality
// tells them apart.
BoostType BoostType::MightySplash() { return BoostType(BaseType::ColorSplash, EmpoweredStateType::MightySplash); }
BoostType BoostType::BlackHole() { return BoostType(BaseType::BlackHole); }
BoostType BoostType::BlackHoleBinary() { return BoostType(BaseType::BlackHole, EmpoweredStateType::BlackHoleBinary); }
BoostType BoostType::BlackHoleSuperNova() {
  return BoostType(BaseType::BlackHole, EmpoweredStateType::BlackHoleSuperNova);
}
BoostType BoostType::SuperCube() { return BoostType(BaseType::SuperCube); }
BoostType BoostType::SuperCubeFlower() { return BoostType(BaseType::SuperCube, EmpoweredStateType::FlowerCube); }
BoostType BoostType::Lucky() { return BoostType(BaseType::Lucky); }

BoostType BoostType::BuildBoostType(BaseType baseType, const IRegularEventsModel& regularEvents) {
  switch (baseType) {
    case BaseType::MysticBomb:
      return MysticBomb();
    case BaseType::TimeBonus:
      return TimeBonus();
    case BaseType::ColorSplash:
      return regularEvents.IsEventActive(RegularEventType::EmpoweredColor) ? MightySplash() : ColorSplash();
    case BaseType::BlackHole:
      // Binary wins when both hole events run.
      if (regularEvents.IsEventActive(RegularEventType::EmpoweredHoleBinary)) return BlackHoleBinary();
      if (regularEvents.IsEventActive(RegularEventType::EmpoweredHoleSuperNova)) return BlackHoleSuperNova();
      return BlackHole();
    case BaseType::SuperCube:
      return regularEvents.IsEventActive(RegularEventType::EmpoweredCube) ? SuperCubeFlower() : SuperCube();
    // Lucky lands here too: it has a named constructor but cannot be built from its base kind.
    default:
      throw engine::ArgumentException("baseBoostType");
  }
}

// Each call makes a new list, because a round's list is trimmed in place and a shared one would
// carry that change into other rounds.
std::shared_ptr<std::vector<BoostType>> BoostType::BuildEmptyBoosts() {
  return std::make_shared<std::vector<BoostType>>();
}

std::shared_ptr<std::vector<BoostType>> BoostType::BuildBaseBoosts() {
  return std::make_shared<std::vector<BoostType>>(
      std::vector<BoostType>{MysticBomb(), TimeBonus(), ColorSplash(), BlackHole(), SuperCube()});
}

// Base and variant must both match: a list holding MightySplash does not contain ColorSplash.
bool BoostType::ContainsBoost(const std::vector<BoostType>* list, const BoostType* boost) {
  if (!list || !boost) return false;
  return std::find(list->begin(), list->end(), *boost) != list->end();
}

bool BoostType::ContainsBaseBoost(const std::vector<BoostType>* list, BaseType baseType) {
  if (!list) return false;
  return std::any_of(list->begin(), list->end(), [&](const BoostType& b) { return b.base_ == baseType; });
}

// Equal boosts give equal hashes, but not the reverse. MightySplash has the value 0 and adds 0 *
// 100, so it hashes like plain ColorSplash and equality has to separate them; FlowerCube mixes in
// 300.
int BoostType::GetHashCode() const {
  const int empowered = empoweredType_ ? static_cast<int>(*empoweredType_) * 100 : 0;
  return (static_cast<int>(base_) * -10) ^ empowered;
}

std::string BoostType::ToString() const {
  std::string text(engine::EnumName(base_));
  if (empoweredType_) text += engine::EnumName(*empoweredType_);
  return text;
}
