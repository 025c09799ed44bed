/*
 * Builds the event-info scene in code and registers it under "EventInfo". A constant table gives
 * each event type its text keys, gem shape and colour, and EventTypeDataMappings turns the rows
 * into mappings with drawn sprites. The scene builder stores those mappings in the root and binds
 * the widgets that EventInfoRoot::Configure fills later.
 */
#include <array>

#include "engine/render/texture_generators.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "meta/events/event_info_root.h"
#include "shell/home/home_screen.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::UiNode;

// One table row. The title and description are localization keys, which Configure passes to
// L::Format, not text to show as it is.
struct Picture {
  RegularEventType type;
  const char* title;
  const char* description;
  engine::GemShape shape;
  std::uint32_t rgb;
};

// Keep the count equal to the number of rows: a larger count still compiles and leaves zeroed rows
// with null keys. Configure takes the first mapping of a type, so a second row for the same type
// would not be used. The row order carries over to the mappings, and a test removes EmpoweredCube
// by its index 6.
constexpr std::array<Picture, 11> kPictures = {{
    {RegularEventType::DoubleXp, "event_double_xp_name", "event_double_xp_description", engine::GemShape::Triangle, 0x4CAF50},
    {RegularEventType::DoubleCoins, "event_double_coins_name", "event_double_coins_description", engine::GemShape::Round, 0xF5B301},
    {RegularEventType::TripleXp, "event_triple_xp_name", "event_triple_xp_description", engine::GemShape::Triangle, 0x00897B},
    {RegularEventType::EmpoweredColor, "event_empowered_color_name", "event_empowered_color_description", engine::GemShape::Diamond, 0xEC407A},
    {RegularEventType::EmpoweredHoleBinary, "event_empowered_hole1_name", "event_empowered_hole1_description", engine::GemShape::Octagon, 0x7C4DFF},
    {RegularEventType::EmpoweredHoleSuperNova, "event_empowered_hole2_name", "event_empowered_hole2_description", engine::GemShape::Octagon, 0x311B92},
    {RegularEventType::EmpoweredCube, "event_empowered_cube_name", "event_empowered_cube_description", engine::GemShape::Square, 0xFF8F00},
    {RegularEventType::EmpoweredFire, "event_empowered_fire_name", "event_empowered_fire_description", engine::GemShape::Hexagon, 0xE64A19},
    {RegularEventType::EmpoweredPlasma, "event_empowered_plasma_name", "event_empowered_plasma_description", engine::GemShape::Hexagon, 0x29B6F6},
    {RegularEventType::MoreLuckyGems, "event_more_lucky_gems_name", "event_more_lucky_gems_description", engine::GemShape::Round, 0x66BB6A},
    {RegularEventType::LaserDiamond, "event_laser_diamond_name", "event_laser_diamond_description", engine::GemShape::Diamond, 0xE53935},
}};

void BuildEventInfo(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "EventInfoCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<EventInfoRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._eventTypeDataMappings = EventTypeDataMappings();
  // The panel is two nested sprites: the inner one is inset by 8 on each side, so the outer one
  // shows as a border.
  UiNode rim = group.Child("Panel").Center(620, 820).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                            ScreenArt::kPanelEdge);
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  UiNode banner = card.Child("Banner").Top(110, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kAccent);
  // The text stays empty until Configure sets it, and best fit lets a long translation shrink from
  // 46 down to 22.
  banner.Child("Title").Stretch(30, 10, 30, 10).Text("", 46, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(22, 46).Bind(root._title);
  // Rows are stacked by hand: the banner takes 0 to 110, the picture 130 to 380, the timer 395 to
  // 455. A taller row means moving those below it.
  card.Child("Picture").Top(250, 130).Width(250).Image(nullptr).PreserveAspect().Bind(root._image);
  UiNode timer = card.Child("Timer").Top(60, 395).Width(360);
  root._countdownTimer = engine::Ref<CountdownTimerNew>(&HomeWidgets::Countdown(timer, 40));
  card.Child("Description").Stretch(40, 170, 40, 470).Text("", 34, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 34).Bind(root._description);
  // Only the reference is bound here; Configure adds the click listener.
  ScreenArt::Button(card, "OkButton", "button_ok", ScreenArt::kConfirm).Bottom(100, 40).Width(300).Bind(root._button);
}

}  // namespace

std::vector<EventTypeDataMapping> EventTypeDataMappings() {
  std::vector<EventTypeDataMapping> mappings;
  // Every call draws all the gems again, so callers that need the list more than once should keep
  // it.
  for (const auto& p : kPictures)
    mappings.push_back({p.type,
                        engine::Sprite::Create(engine::TextureGenerators::Gem(192, p.shape, engine::Color::FromRgb(p.rgb))),
                        p.title, p.description});
  return mappings;
}

void RegisterEventInfoScreen() { engine::RegisterScreen("EventInfo", BuildEventInfo); }
