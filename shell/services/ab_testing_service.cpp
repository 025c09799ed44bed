/*
 * Turns the server's assignment text into a map from test to group and answers the feature
 * questions from it. Initialize restores the stored text first; a later set-up call replaces and
 * saves it only when it differs. The text and the map are always updated together.
 */
#include "shell/services/ab_testing_service.h"

#include <sstream>
#include <vector>

#include "foundation/logging/zyn_debug.h"

namespace {
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    auto end = text.find(separator, start);
    // The rest after the last separator counts as a part, so "a=1," gives "a=1" and "", and an
    // empty text gives one empty part.
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
}  // namespace

std::map<std::string, std::string> AbTestingService::Parse(const std::string& assignment) {
  std::map<std::string, std::string> tests;
  if (assignment.empty()) return tests;
  for (const auto& part : Split(assignment, ',')) {
    auto pieces = Split(part, '=');
    // "a" gives one piece and "a=b=c" three; both are skipped without affecting the other parts.
    if (pieces.size() != 2) continue;
    tests[Trim(pieces[0])] = Trim(pieces[1]);
  }
  return tests;
}

void AbTestingService::Initialize() {
  auto loaded = CachedData::LoadOrCreate(CachedDataPrefsKey, 1, nullptr);
  _cachedData.abTestString = loaded->abTestString;
  _abTestConfigs = Parse(_cachedData.abTestString);
}

void AbTestingService::UpdateFromGameSetupCall(const JSONNode& section) {
  auto assignment = section.GetString("test_configuration");
  // An absent or unchanged assignment keeps the current groups and avoids a needless save. An
  // empty one that differs from the stored text is accepted and clears them.
  if (!assignment || *assignment == _cachedData.abTestString) return;
  _cachedData.abTestString = *assignment;
  _abTestConfigs = Parse(*assignment);
  ZynDebug::Log("Saving ab-test string: " + *assignment);
  _cachedData.Save(CachedDataPrefsKey, nullptr);
}

std::string AbTestingService::GroupOf(const std::string& test) const {
  auto it = _abTestConfigs.find(test);
  return it == _abTestConfigs.end() ? std::string() : it->second;
}

bool AbTestingService::IsNewGemsEnabled() const { return GroupOf(NewGemsTest) == "b"; }
bool AbTestingService::IsTBOpenForAll() const { return GroupOf(TeamBattleNoFacebookTest) == "b"; }
