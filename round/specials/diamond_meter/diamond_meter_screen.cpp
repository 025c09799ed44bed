#include "round/specials/diamond_meter/diamond_meter_screen.h"

#include "engine/core/screen.h"
#include "engine/render/texture_generators.h"
#include "round/specials/diamond_meter/diamond_meter_views.h"

namespace {

std::shared_ptr<const engine::Sprite> Bar() {
  static const auto sprite =
      engine::Sprite::Create(engine::TextureGenerators::RoundedRect(64, 32, 14.f, engine::Color::white(), 1.5f));
  return sprite;
}

void MeterView(engine::UiNode& meter, engine::Color fill, engine::Ref<DefaultDiamondMeterView>& slot) {
  auto& view = meter.Add<DefaultDiamondMeterView>();
  engine::UiNode track = meter.Child("Track").Stretch(64, 8, 8, 8).Image(Bar(), engine::Color(0, 0, 0, 0.5f));
  engine::UiNode bar = track.Child("Fill").Stretch(3, 3, 3, 3);
  bar.rect().anchorMax = {0.f, 1.f};
  bar.Image(Bar(), fill).Bind(view._progressSprite).Bind(view._progressBarRect);
  // The diamond mark: a turned square with a light rim, the same in both looks.
  meter.Child("Mark").Left(48, 8).Image(engine::Color::white()).Rotate(45).Scale(0.7f);
  meter.Child("MarkCore").Left(48, 8).Image(fill).Rotate(45).Scale(0.5f);
  slot = meter.Get<DefaultDiamondMeterView>();
  view.Init();
}

}  // namespace

void BuildDiamondMeter(engine::UiNode& hud) {
  engine::UiNode band = hud.Child("DiamondMeterViewHandler");
  if (engine::Screen::width() > engine::Screen::height()) {
    // Landscape: the board reaches up to the top bar, so the meter stands in the free
    // column left of the board (the canvas is 1280 x 720 there, the board some 600 wide).
    band.rect().anchorMin = {0.f, 1.f};
    band.rect().anchorMax = {0.f, 1.f};
    band.rect().pivot = {0.f, 1.f};
    band.rect().sizeDelta = {280.f, 56.f};
    band.rect().anchoredPosition = {32.f, -186.f};
  } else {
    // Portrait: a band across the screen between the top bar and the board.
    band.rect().anchorMin = {0.f, 1.f};
    band.rect().anchorMax = {1.f, 1.f};
    band.rect().pivot = {0.5f, 1.f};
    band.rect().sizeDelta = {-80.f, 56.f};
    band.rect().anchoredPosition = {0.f, -170.f};
  }
  auto& handler = band.Add<DiamondMeterViewHandler>();
  engine::UiNode normal = band.Child("DefaultDiamondMeterView").Stretch();
  MeterView(normal, engine::Color::FromRgb(0x4DD0E1), handler._defaultDiamondMeterView);
  engine::UiNode gold = band.Child("GoldDiamondMeterView").Stretch();
  MeterView(gold, engine::Color::FromRgb(0xFFCA28), handler._goldDiamondMeterView);
  gold.Active(false);
}
