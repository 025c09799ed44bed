/*
 * Builds the lesson's two templates in code. Their names must equal the sequencer's ZevedTemplate
 * and GemTemplate, because it loads them by those constants.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "round/tutorial/tutorial_sequencer.h"

void RegisterTutorialTemplates() {
  // The character's speech: a bubble over the board's upper right, 100 canvas units a cell.
  engine::RegisterUiTemplate("FirstTutorial", "FirstTutorial", [](engine::UiNode& root) {
    auto& canvas = root.Add<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::WorldSpace;
    canvas.sortingLayer = SortingLayerConstants::ZururoDore_Tutorial;
    root.Size(TutorialSequencer::BubbleWidthInCells * 100.f, 230);
    // A hundredth turns canvas units into board cells: 520 units become 5.2 cells, the width the
    // sequencer uses to place the bubble.
    root.object().transform().localScale = {0.01f, 0.01f, 1.f};
    auto& view = root.Add<TutorialZevedView>();
    engine::UiNode bubble = root.Child("Bubble").Stretch().Image(
        engine::Sprite::Create(engine::TextureGenerators::RoundedRect(96, 96, 36.f, engine::Color::white(), 2.f)),
        engine::Color(1.f, 0.97f, 0.9f, 0.95f));
    // The text starts empty; binding the label to the view's field is what lets SetText reach it.
    bubble.Child("Text").Stretch(24, 16, 24, 16).Text("", 40, engine::Color::FromRgb(0x3A2850))
        .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 40).Bind(view._textField);
  });
  // A gem drawn over the board's own, brighter, on the tutorial layer.
  engine::RegisterUiTemplate("TutorialGem", "TutorialGem", [](engine::UiNode& root) {
    // No sprite is set here, as each highlight copies one from its gem.
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Tutorial;
  });
}
