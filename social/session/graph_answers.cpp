/*
 * Turns the text of Graph answers into plain values without letting a malformed answer throw.
 * ParseDictionary is the gate: it yields a root only for a JSON object, and the reader's methods
 * return an empty value or false without one. Below it, small helpers check each node's type
 * before its value is read. ReadFriendsPage and ReadAllNames take a node that is already parsed.
 */
#include "social/session/graph_answers.h"

#include <memory>

#include "foundation/json/json.h"
#include "foundation/json/json_node.h"
#include "foundation/json/s_token.h"

namespace graph_answers {

namespace {
// A null node gives None, so callers can pass the result of GetNode unchecked.
STokenType TypeOf(const JSONNode* node) {
  auto* token = dynamic_cast<const SToken*>(node);
  return token ? token->Type() : STokenType::None;
}
// Integers count as text, so an id sent as a bare number is accepted.
bool IsText(const JSONNode* node) {
  STokenType type = TypeOf(node);
  return type == STokenType::String || type == STokenType::Integer;
}
std::optional<std::string> Text(JSONNode& object, std::string_view key) {
  JSONNode* node = object.GetNode(key);
  if (!IsText(node)) return std::nullopt;
  return node->AsString();
}
// Null for a missing key and for another type, such as "cursors":[], so one check covers both.
JSONNode* Dictionary(JSONNode& object, std::string_view key) {
  JSONNode* node = object.GetNode(key);
  return node && node->AsDictionary() ? node : nullptr;
}
}  // namespace

std::unique_ptr<JSONNode> ParseDictionary(const std::string& json) {
  std::unique_ptr<JSONNode> root;
  try {
    root = JSON::Deserialize(std::string_view(json));
  } catch (const std::exception&) {
    // Broken JSON ends like an answer that is no object: callers only test for null.
    return nullptr;
  }
  if (!root || !root->AsDictionary()) return nullptr;
  return root;
}

FriendsPage ReadFriendsPage(JSONNode& page) {
  FriendsPage out;
  if (JSONNode* summary = Dictionary(page, "summary")) {
    JSONNode* total = summary->GetNode("total_count");
    if (TypeOf(total) == STokenType::Integer) {
      try {
        out.totalCount = JSONNode::ToInt32(total);
      } catch (const std::exception&) {
        // Beyond an int: no count.
      }
    }
  }
  if (JSONArray* data = page.GetCollection("data")) {
    for (JSONNode* entry : *data) {
      if (!entry || !entry->AsDictionary()) continue;
      auto id = Text(*entry, "id"), name = Text(*entry, "name"), last = Text(*entry, "last_name"),
           first = Text(*entry, "first_name");
      JSONNode* installed = entry->GetNode("installed");
      if (!id || !name || !last || !first || !installed) continue;
      // Only a real boolean counts; the text "true" is refused. "True" is how the token spells the
      // value.
      if (TypeOf(installed) != STokenType::Boolean || installed->AsString() != "True") continue;
      // The constructor takes the first name before the last, unlike the reading order above.
      out.installed.emplace_back(*id, *name, *first, *last);
    }
  }
  if (JSONNode* paging = Dictionary(page, "paging")) {
    JSONNode* cursors = Dictionary(*paging, "cursors");
    // A cursor alone does not mean another page: without "next", after stays empty and the paging
    // ends.
    if (paging->HasKey("next") && cursors) {
      if (auto after = Text(*cursors, "after")) out.after = *after;
    }
  }
  return out;
}

// All or nothing: one missing name gives no result, so callers never see a half-filled set.
std::optional<Names> ReadAllNames(JSONNode& dictionary) {
  auto first = Text(dictionary, "first_name"), last = Text(dictionary, "last_name"), name = Text(dictionary, "name");
  if (!first || !last || !name) return std::nullopt;
  return Names{*name, *first, *last};
}

bool GraphJsonReader::IsObject(const std::string& json) const { return ParseDictionary(json) != nullptr; }

std::string GraphJsonReader::MemberText(const std::string& json, const std::string& key) const {
  auto root = ParseDictionary(json);
  if (!root) return {};
  return Text(*root, key).value_or(std::string());
}

std::string GraphJsonReader::ErrorMessage(const std::string& json) const {
  auto root = ParseDictionary(json);
  if (!root) return {};
  JSONNode* error = Dictionary(*root, "error");
  if (!error) return {};
  // An error object without a readable message still gives a text, because the empty string means
  // that there was no error.
  return Text(*error, "message").value_or("Graph error");
}

std::vector<std::string> GraphJsonReader::GrantedPermissions(const std::string& json) const {
  std::vector<std::string> out;
  auto root = ParseDictionary(json);
  if (!root) return out;
  if (JSONArray* data = root->GetCollection("data"))
    for (JSONNode* entry : *data) {
      if (!entry || !entry->AsDictionary()) continue;
      auto permission = Text(*entry, "permission"), status = Text(*entry, "status");
      // Entries with another status, or none, are left out.
      if (permission && status == std::optional<std::string>("granted")) out.push_back(*permission);
    }
  return out;
}

std::vector<std::string> GraphJsonReader::TextList(const std::string& json, const std::string& key) const {
  std::vector<std::string> out;
  auto root = ParseDictionary(json);
  if (!root) return out;
  if (JSONArray* list = root->GetCollection(key))
    for (JSONNode* entry : *list)
      if (IsText(entry)) out.push_back(entry->AsString());
  return out;
}

bool GraphJsonReader::MemberIsTrue(const std::string& json, const std::string& key) const {
  auto root = ParseDictionary(json);
  // A missing root becomes a null node, which TypeOf reports as None, so the answer is false.
  JSONNode* node = root ? root->GetNode(key) : nullptr;
  return TypeOf(node) == STokenType::Boolean && (node->AsString() == "True" || node->AsString() == "true");
}

}  // namespace graph_answers
