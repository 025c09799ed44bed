#pragma once
// The A/B test assignment the game server sends with the game set-up ("name=group,..."),
// kept in the store "AbTests" so that it survives restarts.
#include <map>
#include <string>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "foundation/json/json_node.h"
#include "foundation/persistence/common_serializer.h"

class AbTestingService {
 public:
  static constexpr const char* CachedDataPrefsKey = "AbTests";
  static constexpr const char* NewGemsTest = "u_new_gems_1";
  static constexpr const char* TeamBattleNoFacebookTest = "u_tb_no_facebook_2";

  struct CachedData : CommonSerializer<CachedData> {
    std::string abTestString;
    static void Describe(JsonFields<CachedData>& f) { f.Field("abTestString", &CachedData::abTestString); }
  };

  void Initialize();
  void UpdateFromGameSetupCall(const JSONNode& section);
  bool IsNewGemsEnabled() const;
  // The team battle needs a social-network login exactly when this is false.
  bool IsTBOpenForAll() const;
  // The test's group, empty when the test is not assigned.
  std::string GroupOf(const std::string& test) const;

  // Parts without exactly one "=" are skipped; a name given twice keeps its last group.
  static std::map<std::string, std::string> Parse(const std::string& assignment);

 private:
  CachedData _cachedData;
  std::map<std::string, std::string> _abTestConfigs;
};

GAME_TYPE_NAME(AbTestingService, "AbTestingService")
