#pragma once
// The specials board with real views: the presentation view factory, the board's and the
// boosts' generated templates and a blueprint collection holding them, so that effects
// that need views (icons, holes, flights) run in full, headless.
#include "engine/core/resources.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/assets/resources_loader_feature.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board_scene/board_art.h"
#include "puzzle_engine/board_scene/board_blueprints.h"
#include "puzzle_engine/presentation/presentation_view_factory.h"
#include "puzzle_engine/presentation/presented_hit_entity.h"
#include "round/specials/binding/bind_specials_features.h"
#include "round/specials/binding/specials_blueprints.h"
#include "round/specials/boosts/tests/specials_board.h"

class SpecialsViewBoard : public SpecialsBoard {
 protected:
  void SetUp() override {
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
    SpecialsBoard::SetUp();
    BindSpecialsFeatures();
  }
  void TearDown() override {
    SpecialsBoard::TearDown();
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }
  void BindViews() override {
    if (!views) return;
    Injector::Bind<ViewFactory, PresentationViewFactory>();
    Injector::Bind<ResourcesLoader, ResourcesLoaderFeature>();
    Injector::Bind<HitEntity, PresentedHitEntity>();
    const auto art = BoardArt::Make();
    BoardBlueprints::Register(art);
    SpecialsBlueprints::Register(art);
    BlueprintCollection collection;
    collection._availableBlueprints = {{"Gem", engine::Resources::LoadTemplate(BoardBlueprints::kGemCollectionPath)}};
    for (auto& entry : SpecialsBlueprints::CollectionEntries()) collection._availableBlueprints.push_back(entry);
    engine::GameObject::Create("BlueprintCollection")->AddComponent<BlueprintCollection>(collection);
  }
  bool views = true;
};
