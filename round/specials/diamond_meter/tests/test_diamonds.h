#pragma once
// Diamond kinds for the meter's tests: the magic kind with no border distance and the
// plasma kind with two, each of whose taps only counts itself and reports it dissolved.
#include <memory>
#include <string>

#include "round/specials/diamond_meter/diamond_feature.h"

class TestMagicDiamond : public DiamondFeature<MagicDiamond> {
 public:
  DiamondTypes DiamondType() const override { return DiamondTypes::MagicDiamond; }
  std::string Id() const override { return "MagicDiamond"; }
  std::string EntityBlueprint() const override { return "MagicDiamond"; }
  std::string EntityDefinition() const override { return "diaM"; }
  std::string EntityTypeId() const override { return "MagicDiamond"; }
  void ProcessDiamondInternal(const std::shared_ptr<Entity>& entity) override {
    ++taps;
    events->DiamondDissolved(DiamondType(), entity);
  }
  int taps = 0;
};

class TestPlasmaDiamond : public DiamondFeature<PlasmaDiamond> {
 public:
  DiamondTypes DiamondType() const override { return DiamondTypes::PlasmaDiamond; }
  std::string Id() const override { return "PlasmaDiamond"; }
  std::string EntityBlueprint() const override { return "PlasmaDiamond"; }
  std::string EntityDefinition() const override { return "diaPl"; }
  std::string EntityTypeId() const override { return "PlasmaDiamond"; }
  int GuaranteedSpawnDistanceFromBorder() const override { return 2; }
};

GAME_TYPE_NAME(TestMagicDiamond, "TestMagicDiamond")
GAME_TYPE_NAME(TestPlasmaDiamond, "TestPlasmaDiamond")
