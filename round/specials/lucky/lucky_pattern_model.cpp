/*
 * Turns a compact table of digit pictures into level row strings and, from those, into colour
 * grids. The row strings are built once in function statics, while the grids are converted on
 * first request and kept in SpecialBoostsRunState. The getters pick a picture by shape and layout,
 * and the random forms draw a shape first and then go through the same getters. Table order must
 * match ShapeName, because the enum value is used directly as the index.
 */
#include "round/specials/lucky/lucky_pattern_model.h"

#include <array>
#include <cstddef>

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/util/board_random.h"
#include "round/specials/lucky/special_boosts_run_state.h"
#include "round/support/board_accessor.h"

namespace {

// One shape in both board sizes. The table has ShapeCount entries, so raising that number without
// adding a picture would leave null pointers here, which RowStrings would dereference.
struct Picture {
  const char* rows7x8;   // 8 rows of 7 colour digits, top first, "/" between rows
  const char* rows10x9;  // 9 rows of 10
};

// Colour digits: 1 red, 2 green, 3 blue, 4 yellow, 5 purple.
constexpr std::array<Picture, LuckyPatternModel::ShapeCount> kPictures = {{
    {"3333333/3223223/2222222/2222222/2222222/3222223/3322233/3332333",
     "3333333333/3322332233/3222222223/3222222223/3222222223/3322222233/3332222333/3333223333/3333333333"},  // Heart
    {"4111114/1111111/1122211/1222221/2255522/2555552/5533355/5344435",
     "4111111114/4111111114/1112222111/1122222211/1222222221/1255555521/2255555522/2553333552/2534444352"},  // Rainbow
    {"1111111/2222222/2422242/2222222/1122211/2222222/1122211/1221221",
     "1111111111/1222222211/1242224211/1222222211/1112221111/1222222211/1112221111/1122122111/1111111111"},  // Shape3
    {"3335333/3335533/3335553/3335353/3555335/5555333/5555333/3553333",
     "3335555555/3335333335/3335555555/3335333335/3335333335/3555333555/5555335555/5555335555/3553333553"},  // Note
    {"3344433/3343433/3344433/3334333/3334333/3344333/3334333/3344333",
     "3333333333/3333333333/3444333333/4344433333/4444444444/4444433434/3444333333/3333333333/3333333333"},  // Key
    {"3444443/4444444/4114114/4114114/4444444/4442444/3444443/3434343",
     "3344444433/3444444443/4411441144/4411441144/4444444444/4444224444/4444444444/3444444443/3443443443"},  // Alien
    {"3333333/3334333/3344433/3444443/4444444/4554114/4554114/4444114",
     "3333443333/3334444333/3344444433/3444444443/4444444444/3455541143/3455541143/3455541143/3444441143"},  // House
    {"1155511/1555551/5111155/5155115/5151515/1151115/1155155/1115551",
     "1155555511/1511115551/5115511555/5155551155/5151151155/5151111155/1115111155/1115555551/1111155511"},  // SnailHouse
    {"3444443/4444444/4555554/4554554/4444444/4222224/4422244/3444443",
     "3344444433/3444444443/4555555554/4555445554/4444444444/4444444444/4422222244/3442222443/3344444433"},  // CoolSmiley
    {"2224222/2224222/2244422/4444444/2444442/2442442/4422244/4222224",
     "2222442222/2222442222/2224444222/4444444444/2444444442/2244444422/2244444422/2444224442/2442222442"},  // Star
    {"5544455/5444445/4454544/4444444/4544454/4455544/5444445/5544455",
     "5554444555/5544444455/5445445445/5444444445/5454444545/5445555445/5544444455/5554444555/5555555555"},  // Smiley
    {"4544454/5455545/4544454/5455545/4544454/5455545/4544454/5455545",
     "4544444454/5455555545/4544444454/5455555545/4544444454/5455555545/4544444454/5455555545/4544444454"},  // Rain
}};

// " o3 | o3 | ... " per row, as level cells are written.
std::vector<std::string> RowStrings(const char* digits) {
  // Starting with one empty row means rows.back() is valid from the first digit on. A slash opens
  // the next row, so "41/23" becomes " o4 | o1 " and " o2 | o3 ".
  std::vector<std::string> rows(1);
  for (const char* c = digits; *c; ++c) {
    if (*c == '/') {
      rows.emplace_back();
      continue;
    }
    std::string& row = rows.back();
    // The bar goes in before each cell but the first, so a row neither starts nor ends with a
    // separator and splits into exactly as many cells as it has digits.
    if (!row.empty()) row += "|";
    row += " o";
    row += *c;
    row += " ";
  }
  return rows;
}

// Keeps the table's order, which Convert keeps too, so one index finds the same shape in the
// strings and in the grids.
std::vector<std::vector<std::string>> AllRowStrings(bool large) {
  std::vector<std::vector<std::string>> shapes;
  for (const Picture& picture : kPictures) shapes.push_back(RowStrings(large ? picture.rows10x9 : picture.rows7x8));
  return shapes;
}

std::vector<Matrix<EntityColor>> Convert(const std::vector<std::vector<std::string>>& shapes) {
  std::vector<Matrix<EntityColor>> grids;
  grids.reserve(shapes.size());
  for (const auto& rows : shapes) grids.push_back(BoardAccessor::ConvertLevelFieldDefinitionToEntityColorGrid(rows, true));
  return grids;
}

// An enum class can hold a number outside its named values after a cast, so the range is checked
// before the value becomes unsigned. Key, with value 4, selects the fifth picture, while -1 or 12
// throws.
std::size_t IndexOf(LuckyPatternModel::ShapeName shape) {
  const int index = static_cast<int>(shape);
  if (index < 0 || index >= LuckyPatternModel::ShapeCount) throw engine::ArgumentOutOfRangeException("shape");
  return static_cast<std::size_t>(index);
}

// Takes exactly one draw from the board's generator. An additional draw here would shift the
// results of whatever draws after it.
LuckyPatternModel::ShapeName RandomShape() {
  return static_cast<LuckyPatternModel::ShapeName>(BoardDraw(LuckyPatternModel::ShapeCount));
}

}  // namespace

// Built on the first call and never changed afterwards, so the returned reference, and references
// to rows inside it, can be kept while the game runs.
const std::vector<std::vector<std::string>>& LuckyPatternModel::shapes7x8() {
  static const std::vector<std::vector<std::string>> shapes = AllRowStrings(false);
  return shapes;
}

const std::vector<std::vector<std::string>>& LuckyPatternModel::shapes10x9() {
  static const std::vector<std::vector<std::string>> shapes = AllRowStrings(true);
  return shapes;
}

// Converts all the pictures of this size at the first request, and later calls return the stored
// grids. The reference points into the run state, so it must not be kept across ResetForTests,
// which drops the grids.
const std::vector<Matrix<EntityColor>>& LuckyPatternModel::shapesAsColors7x8() {
  auto& state = SpecialBoostsRunState::Instance();
  if (!state.luckyPictures7x8) state.luckyPictures7x8 = Convert(shapes7x8());
  return *state.luckyPictures7x8;
}

const std::vector<Matrix<EntityColor>>& LuckyPatternModel::shapesAsColors10x9() {
  auto& state = SpecialBoostsRunState::Instance();
  if (!state.luckyPictures10x9) state.luckyPictures10x9 = Convert(shapes10x9());
  return *state.luckyPictures10x9;
}

Matrix<EntityColor> LuckyPatternModel::GetRandomLevelLayoutAsColors(LayoutSize layout) {
  // Leaving before RandomShape keeps the generator untouched for a custom layout. Without this
  // check a shape would be drawn and the call below would throw.
  if (layout == LayoutSize::Custom) return {};
  return GetLevelLayoutForShapeAsColors(RandomShape(), layout);
}

// Returns a copy, so a caller may alter its grid without touching the stored picture. Custom has
// no pictures and throws here, unlike in the random form.
Matrix<EntityColor> LuckyPatternModel::GetLevelLayoutForShapeAsColors(ShapeName shape, LayoutSize layout) {
  switch (layout) {
    case LayoutSize::SevenByEight: return shapesAsColors7x8().at(IndexOf(shape));
    // NineByTen names the rows first, whereas the picture tables name the columns first: both mean
    // ten columns by nine rows.
    case LayoutSize::NineByTen: return shapesAsColors10x9().at(IndexOf(shape));
    default: throw engine::ArgumentOutOfRangeException("currentLayout");
  }
}

std::vector<std::string> LuckyPatternModel::GetRandomLevelLayout(LayoutSize layout) {
  if (layout == LayoutSize::Custom) return {};
  return GetLevelLayoutForShape(RandomShape(), layout);
}

// Hands out a reference to the shared strings instead of a copy, with the same exceptions for a
// bad shape or layout as the colour form.
const std::vector<std::string>& LuckyPatternModel::GetLevelLayoutForShape(ShapeName shape, LayoutSize layout) {
  switch (layout) {
    case LayoutSize::SevenByEight: return shapes7x8().at(IndexOf(shape));
    case LayoutSize::NineByTen: return shapes10x9().at(IndexOf(shape));
    default: throw engine::ArgumentOutOfRangeException("currentLayout");
  }
}
