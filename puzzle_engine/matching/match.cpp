/*
 * Collects the pieces of a match, derives its counts from the shapes found and renders it as text.
 * The counts are a snapshot, so UpdateStatistic has to run again after patterns change.
 */
#include "puzzle_engine/matching/match.h"

#include <algorithm>

#include "engine/runtime/format.h"

void Match::EnsureEntity(const std::shared_ptr<Entity>& e) {
  // A linear search by pointer keeps a piece shared by two shapes from being listed twice.
  if (std::find(entities.begin(), entities.end(), e) == entities.end()) entities.push_back(e);
}

void Match::UpdateStatistic() {
  blockCount = lineCount = longestLine = totalLineLength = 0;
  for (const auto& p : patterns) {
    if (p.type == Pattern::Type::Line) {
      ++lineCount;
      totalLineLength += p.count;
      longestLine = std::max(longestLine, p.count);
    } else {
      ++blockCount;
    }
  }
  // Each line after the first is taken to reuse one counted piece: two lines of three give 6 - 2 +
  // 1 = 5.
  entitiesInLines = lineCount > 0 ? totalLineLength - lineCount + 1 : 0;
}

void Match::Clear() {
  type = Type::Cascade;
  activeEntity.reset();
  entities.clear();
  patterns.clear();
  blockCount = lineCount = longestLine = totalLineLength = entitiesInLines = 0;
}

std::string Match::ToString() const {
  std::string text;
  for (const auto& e : entities) text += e->gridPosition().ToString() + " ";
  return text + engine::Format("lineCount:{0} blockCount:{1} longestLine:{2} totalLineLength:{3}", lineCount,
                               blockCount, longestLine, totalLineLength);
}

std::string Match::ToLogString() const {
  return "Match " + engine::EnumToString(type) + " " + std::to_string(entities.size()) + " " +
         (activeEntity ? activeEntity->ToShortString() : std::string());
}
