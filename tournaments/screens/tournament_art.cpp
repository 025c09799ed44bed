/*
 * Draws the mode icons pixel by pixel and builds the parts that tournament pages have in common.
 * BuildPageFrame makes the panel with title and close button and returns the card, which a page
 * then hands to BuildPageCells; that adds the countdown, the optional cells and the footer
 * template, and returns the area left for the table. Both store the widgets they create in the
 * scene root, which works with them from then on.
 */
#include "tournaments/screens/tournament_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "shell/home/home_screen.h"
#include "shell/screen_art/screen_art.h"
#include "tournaments/screens/tournament_scene_root.h"

namespace {

using engine::UiNode;

// A disc of the mode's colour with a white figure, both anti-aliased by 4x4 samples.
std::shared_ptr<const engine::Sprite> Icon(engine::Color color, std::function<bool(float, float)> figure) {
  constexpr int kSize = 96;
  engine::Texture texture(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Of the 16 samples in a pixel, disc counts those within the circle and inside those that
      // also hit the figure, so inside never exceeds disc.
      int disc = 0, inside = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          // Takes the middle of each quarter pixel: for x = 0 and sx = 0 this is 0.125 / 96 * 2 -
          // 1, about -0.997.
          const float u = (x + (sx + 0.5f) / 4.f) / kSize * 2.f - 1.f;  // -1..1, y down
          const float v = (y + (sy + 0.5f) / 4.f) / kSize * 2.f - 1.f;
          // The limit is a squared radius, so the disc reaches to about 0.98 and keeps its smooth
          // edge within the texture.
          if (u * u + v * v <= 0.96f) {
            ++disc;
            if (figure(u, v)) ++inside;
          }
        }
      // Coverage becomes alpha, and the figure's share of the covered part becomes the amount of
      // white. With 12 samples in the disc and 3 of them in the figure, alpha is 0.75 and white
      // 0.25. Pixels outside the disc skip the division by zero.
      const float a = disc / 16.f, w = disc ? static_cast<float>(inside) / disc : 0.f;
      const engine::Color c = engine::Color::Lerp(color, engine::Color::white(), w);
      texture.At(x, y) = c.WithAlpha(a).ToColor32();
    }
  return engine::Sprite::Create(std::move(texture));
}

bool Cup(float u, float v) {
  // The bowl is 0.42 wide to each side down to v = -0.15 and then narrows, to 0.345 at its lower
  // end, v = 0.1.
  const bool bowl = v > -0.5f && v < 0.1f && std::fabs(u) < 0.42f - 0.3f * std::max(0.f, v + 0.15f);
  const bool stem = std::fabs(u) < 0.08f && v >= 0.1f && v < 0.38f;
  const bool foot = std::fabs(u) < 0.3f && v >= 0.38f && v < 0.5f;
  // Each handle is a ring of radius 0.14 around a point on the bowl's side; the part with |u| up
  // to 0.4 is left out because it would run through the bowl.
  const bool handles = std::fabs(u) > 0.4f && std::fabs(std::hypot(std::fabs(u) - 0.42f, v + 0.3f) - 0.14f) < 0.05f;
  return bowl || stem || foot || handles;
}

// Even-odd test against the ten corners of a five-pointed star.
bool Star(float u, float v) {
  float xs[10], ys[10];
  for (int i = 0; i < 10; ++i) {
    // Starts at the top, since y points down, and goes on in steps of 36 degrees, with outer tips
    // at even and inner corners at odd indices.
    const float angle = -3.14159265f / 2.f + i * 3.14159265f / 5.f, r = i % 2 ? 0.26f : 0.62f;
    xs[i] = r * std::cos(angle);
    // The lower tips reach less far than the top one, so a shift of 0.04 centres the star: it
    // spans about -0.58 to 0.54.
    ys[i] = r * std::sin(angle) + 0.04f;
  }
  bool inside = false;
  // j trails i by one corner, so the first edge joins corner 9 to corner 0 and closes the outline.
  // An edge counts only if its ends lie on different sides of v, which also rules out a division
  // by zero for level edges.
  for (int i = 0, j = 9; i < 10; j = i++)
    if ((ys[i] > v) != (ys[j] > v) && u < (xs[j] - xs[i]) * (v - ys[i]) / (ys[j] - ys[i]) + xs[i]) inside = !inside;
  return inside;
}

bool Shields(float u, float v) {
  auto shield = [](float x, float y) {
    if (y < -0.45f || y > 0.5f || std::fabs(x) > 0.28f) return false;
    // Full width down to y = 0.1, then tapering to a point at 0.5; at y = 0.3 half of the width is
    // left, 0.14 to each side.
    return y < 0.1f || std::fabs(x) < 0.28f * (0.5f - y) / 0.4f;
  };
  // The centres are 0.4 apart and each shield is 0.56 wide, so they overlap in the middle; the
  // right one sits slightly higher.
  return shield(u + 0.2f, v) || shield(u - 0.2f, v + 0.05f);
}

}  // namespace

namespace TournamentArt {

std::shared_ptr<const engine::Sprite> ModeIcon(TournamentMode mode) {
  // Drawn once, on the first call, and shared afterwards, so a mode's icon keeps the same pointer.
  // The order must match the values of TournamentMode, which serve as the index.
  static const std::shared_ptr<const engine::Sprite> icons[] = {
      Icon(engine::Color::FromRgb(0xE8A317), Cup), Icon(engine::Color::FromRgb(0x2F6FD6), Star),
      Icon(engine::Color::FromRgb(0xD9534F), Shields)};
  const int index = static_cast<int>(mode);
  // A value outside the three modes gives null instead of reading past the array.
  return index >= 0 && index < 3 ? icons[index] : nullptr;
}

UiNode BuildPageFrame(UiNode& canvas, TournamentSceneRoot& root, const char* titleKey) {
  // Everything on the page hangs below this group, so switching off its canvas group blocks taps
  // on the whole page at once.
  UiNode group = canvas.Child("Group").Stretch().Group();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  // Between the HUD (120) and the overview's play row and the navigation bar (170 + 130).
  UiNode rim = group.Child("Panel").Stretch(24, 300, 24, 130)
                   .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  UiNode header = card.Child("Header").Top(100, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                          ScreenArt::kPanelEdge);
  // The close button takes 76 + 14 = 90 at the right; insets of 100 on both sides keep the title
  // clear of it and centred.
  UiNode title = header.Child("Title").Stretch(100, 8, 100, 8);
  ScreenArt::LocalizedText(title, titleKey, 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter).BestFit(22, 44);
  UiNode close = header.Child("CloseButton").Right(76, 14).Height(76)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  close.Bind(root._closeButton);
  return card;
}

// top is the distance from the card's upper edge at which the cells begin, and each position below
// is counted from it. The card should be the one from BuildPageFrame.
UiNode BuildPageCells(UiNode& card, TournamentSceneRoot& root, float top) {
  UiNode timer = card.Child("Countdown").Top(50, top + 4).Child("Timer").Stretch(190, 0, 20, 0);
  root._countdownTimer = engine::Ref<CountdownTimerNew>(&HomeWidgets::Countdown(timer, 28));

  UiNode login = card.Child("FacebookCell").Top(88, top + 58)
                     .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color::FromRgb(0x3B5BA5));
  auto& loginCell = login.Add<FacebookCellController>();
  loginCell._cellBackground = login.Get<engine::Image>();
  ScreenArt::LocalizedText(login.Child("Text").Stretch(24, 0, 220, 0), "label_loginForTournament", 28,
                           engine::Color::white())
      .Align(engine::TextAnchor::MiddleLeft).BestFit(16, 28);
  ScreenArt::Button(login, "LoginButton", "button_login", ScreenArt::kConfirm).Right(190, 16).Height(70)
      .Bind(loginCell._button);
  root.BlueprintFacebookCell = login.Get<FacebookCellController>();

  // The promotion manager fills this slot with the sale cell.
  UiNode sale = card.Child("SaleCell").Top(96, top + 150);
  root.BlueprintSaleCell = engine::Ref<engine::GameObject>(&sale.object());
  sale.Active(false);

  // Starts at the same height as the sale cell; the two only get separate places when the shown
  // cells are stacked.
  UiNode video = card.Child("AdCell").Top(88, top + 150)
                     .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color::FromRgb(0xFFE7A8));
  auto& adCell = video.Add<AdCellController>();
  adCell._cellBackground = video.Get<engine::Image>();
  // The image is fully transparent and just gives the button an area to be tapped, covering nearly
  // the whole cell.
  UiNode watch = video.Child("WatchButton").Stretch(16, 10, 16, 10).Image(engine::Color(0, 0, 0, 0)).Button();
  watch.Child("Text").Stretch().Text("", 28, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter).BestFit(16, 28)
      .Bind(adCell._buttonTxt);
  watch.Bind(adCell._button);
  root.BlueprintAdCell = video.Get<AdCellController>();
  video.Active(false);

  UiNode footer = card.Child("FooterTemplate").Top(60, 0);
  footer.Add<engine::PlainTableViewCell>().reuseIdentifier = "Footer";
  root._footerCell = footer.Get<engine::PlainTableViewCell>();
  footer.Active(false);
  // Only the left and right offsets are replaced; the vertical ones carry the heights and
  // positions set above and must be kept.
  for (UiNode* cell : {&login, &sale, &video}) {  // inset like the table
    auto& rect = engine::RectOf(cell->object());
    rect.SetOffsetMin({16.f, rect.offsetMin().y});
    rect.SetOffsetMax({-16.f, rect.offsetMax().y});
  }
  // The cells shown stack from the countdown down; the table takes the room below them.
  root._stackedCells = {engine::Ref<engine::RectTransform>(&engine::RectOf(login.object())),
                        engine::Ref<engine::RectTransform>(&engine::RectOf(sale.object())),
                        engine::Ref<engine::RectTransform>(&engine::RectOf(video.object()))};
  // Equals the login cell's own position, so stacking begins where the first cell already is.
  root._cellsTop = top + 58;
  // Leaves room for the login cell and one cell below it: the sale cell starts at top + 150 and is
  // 96 high, which ends at top + 246.
  UiNode table = card.Child("TableArea").Stretch(12, 12, 12, top + 246);
  root._tableArea = engine::Ref<engine::RectTransform>(&engine::RectOf(table.object()));
  return table;
}

}  // namespace TournamentArt
