#pragma once
// Reading and writing level list texts ("levels.json"), for the editor, its play mode,
// the demo flow and the tools. A text of any content either reads or fails with an
// engine::Exception whose message says why; it never crashes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle_engine/editor/level_list.h"

class LevelListHelper {
 public:
  static constexpr const char* kOutdated = "Outdated json! Please run migration under ZururoDore/Migration";

  // The levels of a format-2 list; with onlyActiveLevels the inactive ones are dropped.
  static std::vector<std::shared_ptr<Level>> Deserialize(std::string_view text, bool onlyActiveLevels);
  // The list of the level path of "Settings/Core", a text resource.
  static std::vector<std::shared_ptr<Level>> Open(bool onlyActiveLevels);
  // A file read through the board's file helper (recorded and replayed with the input).
  static std::vector<std::shared_ptr<Level>> OpenFromFile(const std::string& path, bool onlyActiveLevels);

  // The list as the file holds it: the record form, keys in declaration order, a missing
  // record or row list written as its empty form. The list itself is not changed.
  static std::string Serialize(const LevelList& list, bool prettyPrinted = true);
  // Any text as a list object, without the version check (the migration reads old ones).
  static std::shared_ptr<LevelList> ReadList(std::string_view text);

  // The level of the bundled list whose id is that name, or none.
  static std::shared_ptr<Level> FindBundled(const std::string& id);
};
