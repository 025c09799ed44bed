/*
 * Turns an inbox entry into a `LifeRequest`, checking its structure first, then its ids, and
 * parsing the data text last. Every rejection gives an empty result, so the caller can skip one
 * bad entry and go on.
 */
#include "social/life_requests/received_life_request.h"

#include "foundation/json/json_node.h"
#include "foundation/json/s_token.h"

namespace {
// Accepts strings and integers, so the id 7 reads as "7". A null node fails the cast and gives
// none, which covers missing keys.
std::optional<std::string> TextOf(JSONNode* node) {
  auto* token = dynamic_cast<const SToken*>(node);
  if (!token || (token->Type() != STokenType::String && token->Type() != STokenType::Integer)) return std::nullopt;
  return node->AsString();
}
}  // namespace

bool IsPlainGraphId(std::string_view id) {
  if (id.empty() || id.size() > 128) return false;
  for (char c : id) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

std::optional<LifeRequest> ParseReceivedLifeRequest(JSONNode& entry) {
  if (!entry.AsDictionary() || !entry.HasKey("from") || !entry.HasKey("id") || !entry.HasKey("data")) return std::nullopt;
  JSONNode* from = entry.GetNode("from");
  if (!from || !from->AsDictionary()) return std::nullopt;
  auto id = TextOf(entry.GetNode("id"));
  auto data = TextOf(entry.GetNode("data"));
  auto sender = TextOf(from->GetNode("id"));
  if (!id || !data) return std::nullopt;
  // The sender is who the answer's life goes to: a request with no plain sender is skipped.
  if (!IsPlainGraphId(*id) || !sender || !IsPlainGraphId(*sender)) return std::nullopt;
  // `FromBackendString` throws on a wrong field count or a bad number.
  try {
    return LifeRequest(FacebookAppRequestData::FromBackendString(*data), *id, *sender);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
