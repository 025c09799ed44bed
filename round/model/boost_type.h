#pragma once
// One boost kind: its base plus, during a live event, an empowered variant. A value:
// instances come only from the named constructors, so every one is a valid combination.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/enum_table.h"
#include "shell/types/boost_base_type.h"

class IRegularEventsModel;

class BoostType {
 public:
  using BaseType = BoostBaseType;
  enum class EmpoweredStateType : int { MightySplash = 0, BlackHoleBinary = 1, BlackHoleSuperNova = 2, FlowerCube = 3 };

  static BoostType MysticBomb();
  static BoostType TimeBonus();
  static BoostType ColorSplash();
  static BoostType MightySplash();
  static BoostType BlackHole();
  static BoostType BlackHoleBinary();
  static BoostType BlackHoleSuperNova();
  static BoostType SuperCube();
  static BoostType SuperCubeFlower();
  static BoostType Lucky();

  // The boost of a base kind in the variant the running live events give it.
  static BoostType BuildBoostType(BaseType baseType, const IRegularEventsModel& regularEvents);
  static std::shared_ptr<std::vector<BoostType>> BuildEmptyBoosts();
  static std::shared_ptr<std::vector<BoostType>> BuildBaseBoosts();
  // A null list or boost contains nothing.
  static bool ContainsBoost(const std::vector<BoostType>* list, const BoostType* boost);
  static bool ContainsBaseBoost(const std::vector<BoostType>* list, BaseType baseType);

  BaseType Base() const { return base_; }
  const std::optional<EmpoweredStateType>& EmpoweredType() const { return empoweredType_; }

  // Null is never equal to an instance.
  bool Equals(const BoostType* other) const { return other && *this == *other; }
  bool operator==(const BoostType& other) const {
    return base_ == other.base_ && empoweredType_ == other.empoweredType_;
  }
  int GetHashCode() const;
  std::string ToString() const;

 private:
  explicit BoostType(BaseType base, std::optional<EmpoweredStateType> empowered = std::nullopt)
      : base_(base), empoweredType_(empowered) {}

  BaseType base_;
  std::optional<EmpoweredStateType> empoweredType_;
};

GAME_ENUM(BoostType::EmpoweredStateType, GAME_ENUM_VALUE(MightySplash), GAME_ENUM_VALUE(BlackHoleBinary),
          GAME_ENUM_VALUE(BlackHoleSuperNova), GAME_ENUM_VALUE(FlowerCube))

template <>
struct std::hash<BoostType> {
  std::size_t operator()(const BoostType& boost) const noexcept {
    return static_cast<std::size_t>(static_cast<unsigned>(boost.GetHashCode()));
  }
};
