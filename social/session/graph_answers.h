#pragma once
// Reading the Graph answers of the social session: the main user, pages of friends, one
// user's names. Hostile answers (wrong types, missing keys) read as what they hold.
#include <optional>
#include <string>
#include <vector>

#include "sdk/social/graph_json_reader.h"
#include "shell/neighbours/facebook_user_data.h"

class JSONNode;

namespace graph_answers {

// The answer's result as a JSON object; none when it is no object.
std::unique_ptr<JSONNode> ParseDictionary(const std::string& json);

// What one friends page adds.
struct FriendsPage {
  std::optional<int> totalCount;           // "summary"."total_count"
  std::vector<FacebookUserData> installed;  // entries with all five keys and "installed" true
  std::optional<std::string> after;         // the next page's cursor, when there is one
};
FriendsPage ReadFriendsPage(JSONNode& page);

// The three names, when the dictionary holds all of "first_name", "last_name" and "name".
struct Names {
  std::string name, firstName, lastName;
};
std::optional<Names> ReadAllNames(JSONNode& dictionary);

// The JSON reader the desktop SDK is given.
class GraphJsonReader : public sdk::IGraphJsonReader {
 public:
  bool IsObject(const std::string& json) const override;
  std::string MemberText(const std::string& json, const std::string& key) const override;
  std::string ErrorMessage(const std::string& json) const override;
  std::vector<std::string> GrantedPermissions(const std::string& json) const override;
  std::vector<std::string> TextList(const std::string& json, const std::string& key) const override;
  bool MemberIsTrue(const std::string& json, const std::string& key) const override;
};

}  // namespace graph_answers
