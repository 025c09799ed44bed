/*
 * Gives entities two separate vocabularies. The outer constants are type names generated from
 * their own identifiers, while the nested Definitions hold the short codes that stand in a cell's
 * text. The two sets do not map one to one: some types have no code here, some codes have no type
 * of the same name, and several types share a code. A code alone therefore does not identify a
 * type; the reader must also know the layer and the feature concerned.
 */
#pragma once
// The type names of entities (each constant's text is its own name) and the cell codes
// of the level format. Several kinds share a code: each code is read only in its own
// layer and only by the feature that handles that kind.
#include <string>

// The # operator turns the identifier into its text, so renaming a constant also changes the
// string that the program compares or stores. The macro is undefined at the end of the header to
// keep it from leaking into files that include it.
#define GAME_ENTITY_TYPE(Name) static constexpr const char* Name = #Name;

struct EntityType {
  // These are plain character pointers: compare them as std::string or std::string_view, since ==
  // between two pointers compares addresses and not text.
  GAME_ENTITY_TYPE(Gem)
  GAME_ENTITY_TYPE(Spawner)
  GAME_ENTITY_TYPE(BackgroundField)
  GAME_ENTITY_TYPE(EmptyField)
  GAME_ENTITY_TYPE(Portal)
  GAME_ENTITY_TYPE(PortalDisappearingItem)
  GAME_ENTITY_TYPE(Shooter)
  GAME_ENTITY_TYPE(ShooterTarget)
  GAME_ENTITY_TYPE(DirectionShooterRight)
  GAME_ENTITY_TYPE(DirectionShooterUp)
  GAME_ENTITY_TYPE(DirectionShooterLeft)
  GAME_ENTITY_TYPE(DirectionShooterDown)
  GAME_ENTITY_TYPE(ClimbingGem)
  GAME_ENTITY_TYPE(ClimbingGemSpawner)
  GAME_ENTITY_TYPE(Flame)
  GAME_ENTITY_TYPE(HeatField)
  GAME_ENTITY_TYPE(DropItem)
  GAME_ENTITY_TYPE(DropItemTarget)
  GAME_ENTITY_TYPE(DropItemRadiusTarget)
  GAME_ENTITY_TYPE(DropItemRadiusMovingTarget)
  GAME_ENTITY_TYPE(Gold)
  GAME_ENTITY_TYPE(Jumper)
  GAME_ENTITY_TYPE(JumperTarget)
  GAME_ENTITY_TYPE(MovableCollectable)
  GAME_ENTITY_TYPE(Water)
  GAME_ENTITY_TYPE(WaterOutlet)
  GAME_ENTITY_TYPE(Dirt)
  GAME_ENTITY_TYPE(ExplodingBlocker)
  GAME_ENTITY_TYPE(Granite)
  GAME_ENTITY_TYPE(GrowingStaticBlocker)
  GAME_ENTITY_TYPE(MultiTileBlocker)
  GAME_ENTITY_TYPE(StaticBlocker)
  GAME_ENTITY_TYPE(StrongStaticBlocker)
  GAME_ENTITY_TYPE(StrongTricklingBlocker)
  GAME_ENTITY_TYPE(SwappableTricklingBlocker)
  GAME_ENTITY_TYPE(GemGrower)
  GAME_ENTITY_TYPE(Box)
  GAME_ENTITY_TYPE(Chain)
  GAME_ENTITY_TYPE(ColorBox)
  GAME_ENTITY_TYPE(DirtWithItem)
  GAME_ENTITY_TYPE(GoldBox)
  GAME_ENTITY_TYPE(Ice)
  GAME_ENTITY_TYPE(TransparentBox)
  GAME_ENTITY_TYPE(FluidSpawnerReceiver)
  GAME_ENTITY_TYPE(BlockerRemover)
  GAME_ENTITY_TYPE(ColorRemoverFragment)
  GAME_ENTITY_TYPE(CrossRemover)
  GAME_ENTITY_TYPE(FirstBlockerRemover)
  GAME_ENTITY_TYPE(FrozenTargeter)
  GAME_ENTITY_TYPE(JumpingCracker)
  GAME_ENTITY_TYPE(ObjectiveRemover)
  GAME_ENTITY_TYPE(RayRemover)
  GAME_ENTITY_TYPE(StrongBlockerRemover)
  GAME_ENTITY_TYPE(SwappableObjectiveRemover)
  GAME_ENTITY_TYPE(Bomb)
  GAME_ENTITY_TYPE(BombGem)
  GAME_ENTITY_TYPE(FreeMoveGem)
  GAME_ENTITY_TYPE(LineGem)
  GAME_ENTITY_TYPE(Rainbow)
  GAME_ENTITY_TYPE(ColorRemover)
  GAME_ENTITY_TYPE(ColorReplacer)
  GAME_ENTITY_TYPE(GoldDiamond)
  GAME_ENTITY_TYPE(LaserDiamond)
  GAME_ENTITY_TYPE(LoveBurstDiamond)
  GAME_ENTITY_TYPE(MagicDiamond)
  GAME_ENTITY_TYPE(TripleFireDiamond)
  GAME_ENTITY_TYPE(PlasmaDiamond)

  // View blueprint names of the diamonds.
  static constexpr const char* GoldDiamondBlueprint = "GoldDiamond";
  // The blueprint names repeat the text of the type names but are separate constants, so a rename
  // of a type does not carry over to them.
  static constexpr const char* LaserDiamondBlueprint = "LaserDiamond";
  static constexpr const char* LoveBurstDiamondBlueprint = "LoveBurstDiamond";
  static constexpr const char* MagicDiamondBlueprint = "MagicDiamond";
  static constexpr const char* TripleFireDiamondBlueprint = "TripleFireDiamond";
  static constexpr const char* PlasmaDiamondBlueprint = "PlasmaDiamond";

  // The one class-wide value that is not a constant.
  static inline std::string Placeholder = "Placeholder";

  // The cell codes of the level format (UTF-8; "ᴹ" and "ß" are one code point each).
  struct Definitions {
    // Inside this struct the bare name means the code: EntityType::Gem is "Gem", while
    // EntityType::Definitions::Gem is "o". Case matters too, as "s" and "S" or "l" and "L" are
    // different codes.
    static constexpr const char* Gem = "o";
    static constexpr const char* Spawner = "s";
    // The same "b" is used for Box, Bomb and BombGem below.
    static constexpr const char* BackgroundField = "b";
    static constexpr const char* EmptyField = "x";
    // Has no type name of its own above, and shares "H" with HorizontalLineGem.
    static constexpr const char* HiddenShape = "H";
    static constexpr const char* Portal = "P";
    static constexpr const char* Shooter = "l";
    static constexpr const char* ShooterTarget = "M";
    static constexpr const char* DirectionShooterRight = "R";
    static constexpr const char* DirectionShooterUp = "U";
    static constexpr const char* DirectionShooterLeft = "L";
    // Lower case, unlike the other three directions; "D" is the code of DropItem.
    static constexpr const char* DirectionShooterDown = "u";
    static constexpr const char* ClimbingGem = "C";
    static constexpr const char* ClimbingGemSpawner = "&";
    static constexpr const char* Flame = "F";
    static constexpr const char* HeatField = "h";
    // Also the code of FluidSpawnerReceiver and Rainbow.
    static constexpr const char* HeatFieldReset = "r";
    static constexpr const char* DropItem = "D";
    static constexpr const char* DropItemTarget = "^";
    static constexpr const char* DropItemRadiusTarget = "~";
    static constexpr const char* DropItemRadiusMovingTarget = "@";
    static constexpr const char* Gold = "g";
    static constexpr const char* Jumper = "j";
    static constexpr const char* JumperTarget = "t";
    // Three bytes in UTF-8 but one code point, so CellText::Definition still finds it without an
    // underscore; code that takes the first char would cut it apart.
    static constexpr const char* MovableCollectable = "\u1D39";
    static constexpr const char* Water = "w";
    static constexpr const char* WaterOutlet = "W";
    static constexpr const char* Dirt = "d";
    static constexpr const char* ExplodingBlocker = "e";
    static constexpr const char* Granite = "G";
    static constexpr const char* GrowingStaticBlocker = ">";
    static constexpr const char* MultiTileBlocker = "m";
    static constexpr const char* StaticBlocker = "s";
    static constexpr const char* StrongStaticBlocker = "S";
    static constexpr const char* StrongTricklingBlocker = "\u00DF";
    static constexpr const char* SwappableTricklingBlocker = "T";
    // Two code points, so the cell text needs an underscore after it. CellText::Definition reads
    // "Gg_1" as "Gg", but a bare "Gg" as "G", the code of Granite, with configuration "g".
    static constexpr const char* GemGrower = "Gg";
    static constexpr const char* Box = "b";
    static constexpr const char* Chain = "c";
    static constexpr const char* ColorBox = "B";
    static constexpr const char* DirtWithItem = "d";
    static constexpr const char* GoldBox = "g";
    static constexpr const char* Ice = "i";
    static constexpr const char* TransparentBox = "p";
    static constexpr const char* FluidSpawnerReceiver = "r";
    static constexpr const char* SwappableObjectiveRemover = "#";
    static constexpr const char* Bomb = "b";
    static constexpr const char* BombGem = "b";
    static constexpr const char* FreeMoveGem = "f";
    // The three line directions have separate codes, while the type names above have the single
    // LineGem.
    static constexpr const char* HorizontalLineGem = "H";
    static constexpr const char* VerticalLineGem = "V";
    static constexpr const char* CrossLineGem = "X";
    static constexpr const char* Rainbow = "r";
    static constexpr const char* ColorRemover = "c";
    // Needs the underscore as well: "cr_2" splits into "cr" and "2", but "cr2" into "c", the code
    // of ColorRemover, and "r2".
    static constexpr const char* ColorReplacer = "cr";
    static constexpr const char* Wildcard = "*";
    // The diamond codes are whole words and rely on the underscore even when there is no
    // configuration: "ladia_" gives "ladia", whereas "ladia" gives "l", the code of Shooter.
    static constexpr const char* GoldDiamond = "diaGo";
    static constexpr const char* LaserDiamond = "ladia";
    static constexpr const char* LoveBurstDiamond = "diaLb";
    static constexpr const char* MagicDiamond = "diaM";
    static constexpr const char* TripleFireDiamond = "tridia";
    static constexpr const char* PlasmaDiamond = "diaPl";
  };
};

#undef GAME_ENTITY_TYPE
