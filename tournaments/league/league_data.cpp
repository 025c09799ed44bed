/*
 * Draws the league screens' pictures in code and serves them from tables built once and then
 * shared. A figure is a yes-or-no test on a point (u, v), which Badge samples into a white shape
 * on a coloured disc; FlagSprite paints its stripes directly. Each Generated function keeps its
 * table in a function-local static, so the first call pays for the drawing and later calls return
 * the same read-only table. Table lookups scan linearly and return a pointer into the table, or
 * null when nothing matches.
 */
#include "tournaments/league/league_data.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/render/texture.h"
#include "shell/localization/localization_service.h"

namespace {

constexpr float kPi = 3.14159265f;

// A disc of `color` with a white figure, anti-aliased by 4x4 samples; u and v run -1..1.
std::shared_ptr<const engine::Sprite> Badge(engine::Color color, const std::function<bool(float, float)>& figure,
                                            int size = 96) {
  engine::Texture texture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int disc = 0, inside = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float u = (x + (sx + 0.5f) / 4.f) / size * 2.f - 1.f;
          const float v = (y + (sy + 0.5f) / 4.f) / size * 2.f - 1.f;
          if (u * u + v * v <= 0.96f) {
            ++disc;
            if (figure(u, v)) ++inside;
          }
        }
      // Alpha is the share of the 16 samples on the disc; whiteness is the figure's share of those
      // only. With 8 samples on the disc and 4 of them in the figure, the pixel is half opaque and
      // half white. A pixel wholly off the disc takes 0 to avoid dividing by zero.
      const float a = disc / 16.f, w = disc ? static_cast<float>(inside) / disc : 0.f;
      texture.At(x, y) = engine::Color::Lerp(color, engine::Color::white(), w).WithAlpha(a).ToColor32();
    }
  return engine::Sprite::Create(std::move(texture));
}

// Even-odd test against a five-pointed star: ten corners alternate between the two radii, and each
// edge crossed by a ray towards positive u flips the answer. The first corner is at -90 degrees,
// so one tip points to negative v, where Silhouette has its head.
bool Star(float u, float v, float outer, float inner) {
  float xs[10], ys[10];
  for (int i = 0; i < 10; ++i) {
    const float angle = -kPi / 2.f + i * kPi / 5.f, r = i % 2 ? inner : outer;
    xs[i] = r * std::cos(angle);
    ys[i] = r * std::sin(angle) + 0.04f;
  }
  bool in = false;
  // The first comparison holds only if the edge's ends lie on different sides of v, so the
  // division after it never divides by zero.
  for (int i = 0, j = 9; i < 10; j = i++)
    if ((ys[i] > v) != (ys[j] > v) && u < (xs[j] - xs[i]) * (v - ys[i]) / (ys[j] - ys[i]) + xs[i]) in = !in;
  return in;
}

// Head and shoulders.
bool Silhouette(float u, float v) {
  return std::hypot(u, v + 0.22f) < 0.3f || (v > 0.2f && std::hypot(u, v - 0.75f) < 0.55f);
}

// Both arrays are indexed by the league's enum value and must keep its order; a further league
// also needs a higher loop bound in Generated.
const engine::Color kLeagueColors[] = {engine::Color::FromRgb(0xB0703A), engine::Color::FromRgb(0x9AA3AE),
                                       engine::Color::FromRgb(0xE8A317), engine::Color::FromRgb(0x4FB3BF),
                                       engine::Color::FromRgb(0x6A3FA0)};
const char* const kLeagueKeys[] = {"gt_league_bronze", "gt_league_silver", "gt_league_gold", "gt_league_platinum",
                                   "gt_league_diamond"};

}  // namespace

std::string GlobalTournamentLeagueDataMappings::LeagueDataMapping::GetLeagueName() const {
  return L::Format(LeagueNameLocalizationKey);
}

// The pointer refers into LeagueDataMappings, so it holds only while the table lives and the
// vector is unchanged.
const GlobalTournamentLeagueDataMappings::LeagueDataMapping* GlobalTournamentLeagueDataMappings::GetLeagueDataMapping(
    std::optional<GlobalTournamentLeague> league) const {
  if (!league) return nullptr;
  for (const auto& mapping : LeagueDataMappings)
    if (mapping.League == *league) return &mapping;
  return nullptr;
}

std::shared_ptr<const GlobalTournamentLeagueDataMappings> GlobalTournamentLeagueDataMappings::Generated() {
  static const auto table = [] {
    auto made = std::make_shared<GlobalTournamentLeagueDataMappings>();
    for (int i = 0; i < 5; ++i) {
      LeagueDataMapping mapping;
      mapping.League = static_cast<GlobalTournamentLeague>(i);
      mapping.LeagueNameLocalizationKey = kLeagueKeys[i];
      const int points = i + 1;  // one more ring of rays per league
      mapping.BadgeImage = Badge(kLeagueColors[i], [](float u, float v) { return Star(u, v, 0.62f, 0.26f); });
      mapping.LeagueImage = Badge(
          kLeagueColors[i],
          [points](float u, float v) {
            const float r = std::hypot(u, v);
            const bool ring = r > 0.82f && r < 0.9f;
            // Adding pi keeps the angle from going negative, which matters because fmod keeps its
            // input's sign. Marks span 0.35 radians, about 20 degrees, and repeat every
            // 2*pi/points: the first league gets one, the fifth gets five, 72 degrees apart.
            const bool dots = r > 0.7f && r < 0.8f &&
                              std::fmod(std::atan2(v, u) + kPi + kPi / points, 2.f * kPi / points) < 0.35f;
            return Star(u, v, 0.58f, 0.24f) || ring || dots;
          },
          160);
      mapping.LeagueImageSmall = Badge(kLeagueColors[i], [](float u, float v) { return Star(u, v, 0.6f, 0.25f); }, 48);
      made->LeagueDataMappings.push_back(std::move(mapping));
    }
    return std::shared_ptr<const GlobalTournamentLeagueDataMappings>(std::move(made));
  }();
  return table;
}

const GlobalTournamentAvatarMapping::Entry* GlobalTournamentAvatarMapping::GetEntry(::ProfileImage profileImage) const {
  for (const auto& entry : Entries)
    if (entry.ProfileImage == profileImage) return &entry;
  return nullptr;
}

std::shared_ptr<const GlobalTournamentAvatarMapping> GlobalTournamentAvatarMapping::Generated() {
  static const auto table = [] {
    auto made = std::make_shared<GlobalTournamentAvatarMapping>();
    made->Entries.push_back({ProfileImage::Default, Badge(engine::Color::FromRgb(0x8A8A9A), Silhouette)});
    // Six animal-ish faces: ears, eyes and a mouth vary by number.
    const engine::Color colors[] = {engine::Color::FromRgb(0xE36F4A), engine::Color::FromRgb(0x3FA34D),
                                    engine::Color::FromRgb(0x2F6FD6), engine::Color::FromRgb(0xD94F9B),
                                    engine::Color::FromRgb(0xE8A317), engine::Color::FromRgb(0x6A3FA0)};
    for (int i = 0; i < 6; ++i) {
      // For i = 3 the ears sit 0.42 from the middle, the eye radius is back to 0.08, and the ears
      // are pointed because i is odd.
      const float earX = 0.3f + 0.04f * i, eye = 0.08f + 0.01f * (i % 3);
      const bool round = i % 2 == 0;
      made->Entries.push_back(
          {static_cast<ProfileImage>(i + 1), Badge(colors[i], [=](float u, float v) {
             // fabs(u) mirrors one ear to both sides. A pointed ear has no width at v = -0.75 and
             // reaches 0.12 either side of its centre at v = -0.35.
             const bool ears = round ? std::hypot(std::fabs(u) - earX, v + 0.55f) < 0.16f
                                     : (v < -0.35f && v > -0.75f && std::fabs(std::fabs(u) - earX) < 0.12f * (v + 0.75f) / 0.4f);
             const bool face = std::hypot(u, v * 1.1f) < 0.55f;
             const bool eyes = std::hypot(std::fabs(u) - 0.2f, v + 0.1f) < eye;
             // Only the lower part of a thin ring counts, which leaves a smile. Eyes and mouth are
             // cut out of the white, so they show the disc colour.
             const bool mouth = std::fabs(std::hypot(u, v - 0.05f) - 0.25f) < 0.04f && v > 0.15f;
             return (face || ears) && !eyes && !mouth;
           })});
    }
    return std::shared_ptr<const GlobalTournamentAvatarMapping>(std::move(made));
  }();
  return table;
}

const GlobalTournamentFlags::Entry* GlobalTournamentFlags::Find(const std::string& countryCode) const {
  for (const auto& entry : Entries)
    if (entry.CountryCode == countryCode) return &entry;
  return nullptr;
}

std::shared_ptr<const GlobalTournamentFlags> GlobalTournamentFlags::Generated() {
  static const auto table = [] {
    auto made = std::make_shared<GlobalTournamentFlags>();
    for (const char* code : {"AR", "AT", "AU", "BE", "BR", "CA", "CH", "CN", "CZ", "DE", "DK", "ES", "FI", "FR", "GB",
                             "GR", "HU", "IE", "IN", "IT", "JP", "KR", "MX", "NL", "NO", "NZ", "PL", "PT", "RU", "SE",
                             "TR", "US", "ZA"})
      made->Entries.push_back({code, "country_", LeagueArt::FlagSprite(code)});
    return std::shared_ptr<const GlobalTournamentFlags>(std::move(made));
  }();
  return table;
}

namespace LeagueArt {

std::shared_ptr<const engine::Sprite> FlagSprite(const std::string& countryCode) {
  // 32-bit FNV-1a. Unsigned arithmetic wraps by definition, and the cast keeps bytes above 127
  // from being sign-extended, so a code gives the same hash on every platform.
  std::uint32_t hash = 2166136261u;
  for (char c : countryCode) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  const engine::Color palette[] = {engine::Color::FromRgb(0xD52B1E), engine::Color::FromRgb(0xFFFFFF),
                                   engine::Color::FromRgb(0x0039A6), engine::Color::FromRgb(0x009246),
                                   engine::Color::FromRgb(0xFFCE00), engine::Color::FromRgb(0x000000),
                                   engine::Color::FromRgb(0x75AADB)};
  engine::Color stripes[3];
  for (int i = 0; i < 3; ++i) {
    int pick = static_cast<int>((hash >> (i * 8)) % 7);
    // A stripe equal to the one before would merge with it, so it takes the next palette colour,
    // wrapping from 6 to 0. The first and third stripes may still match.
    if (i > 0 && palette[pick] == stripes[i - 1]) pick = (pick + 1) % 7;
    stripes[i] = palette[pick];
  }
  const bool vertical = hash & 0x1000000u;
  constexpr int kW = 72, kH = 48;
  engine::Texture texture(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool edge = x == 0 || y == 0 || x == kW - 1 || y == kH - 1;
      // Integer division gives equal bands: columns 0-23, 24-47 and 48-71 when vertical, otherwise
      // rows 0-15, 16-31 and 32-47.
      const int band = vertical ? x * 3 / kW : y * 3 / kH;
      texture.At(x, y) = (edge ? engine::Color::FromRgb(0x3A2850) : stripes[band]).ToColor32();
    }
  return engine::Sprite::Create(std::move(texture));
}

std::shared_ptr<const engine::Sprite> RewardSprite(std::optional<GlobalTournamentReward> type) {
  if (!type) return nullptr;
  // The type's enum value is the index, so the icons must stay in the enum's order. They are all
  // drawn on the first call that has a type.
  static const std::shared_ptr<const engine::Sprite> icons[] = {
      Badge(engine::Color::FromRgb(0xE8A317), [](float u, float v) { return std::fabs(u) + std::fabs(v) < 0.5f; }),
      Badge(engine::Color::FromRgb(0xC98A00), [](float u, float v) { return std::fabs(std::hypot(u, v) - 0.42f) < 0.1f; }),
      Badge(engine::Color::FromRgb(0x3A2850),
            [](float u, float v) { return std::hypot(u, v - 0.1f) < 0.4f || (std::fabs(u - 0.25f) < 0.06f && v < -0.2f && v > -0.6f); }),
      Badge(engine::Color::FromRgb(0x2F6FD6),
            [](float u, float v) {
              const float r = std::hypot(u, v);
              return std::fabs(r - 0.5f) < 0.07f || (std::fabs(u) < 0.05f && v < 0 && v > -0.42f) || (std::fabs(v) < 0.05f && u > 0 && u < 0.3f);
            }),
      Badge(engine::Color::FromRgb(0xD94F9B), [](float u, float v) { return std::hypot(u + 0.15f, v + 0.1f) < 0.25f || std::hypot(u - 0.2f, v - 0.15f) < 0.2f; }),
      Badge(engine::Color::FromRgb(0x1E1E2E), [](float u, float v) { return std::fabs(std::hypot(u, v) - 0.35f) < 0.08f; }),
      Badge(engine::Color::FromRgb(0x4FB3BF), [](float u, float v) { return std::fabs(u) < 0.4f && std::fabs(v) < 0.4f; }),
  };
  const int index = static_cast<int>(*type);
  // A value outside 0 to 6 gives null instead of a read past the array; the bound must follow the
  // number of icons.
  return index >= 0 && index < 7 ? icons[index] : nullptr;
}

}  // namespace LeagueArt
