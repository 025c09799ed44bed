/*
 * Keeps header fields in one vector and answers lookups by scanning it, comparing names with ASCII
 * case folding. ParseLine fills the vector from raw response lines and depends on their order: a
 * folded line extends whichever field stands last, and a status line empties the vector. Lookups
 * that return values return copies, which stay valid when fields change later.
 */
#include "engine/net/http_headers.h"

#include <algorithm>

namespace engine {

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
  // The size test must come first, since std::equal reads as many characters of b as a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Lower(x) == Lower(y);
         });
}

void HttpHeaders::Add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void HttpHeaders::Set(std::string_view nameView, std::string value) {
  const std::string name(nameView);  // the view may point into a field that changes below
  auto first = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return NamesEqual(f.first, name); });
  if (first == fields_.end()) {
    fields_.emplace_back(name, std::move(value));
    return;
  }
  // Takes over the new spelling too: with X: 1, Y: 2, x: 3, setting x to 9 leaves x: 9, Y: 2.
  first->first = name;
  first->second = std::move(value);
  auto rest = std::remove_if(first + 1, fields_.end(), [&](const Field& f) { return NamesEqual(f.first, name); });
  fields_.erase(rest, fields_.end());
}

bool HttpHeaders::Remove(std::string_view nameView) {
  // Copied because erase_if moves fields while names are still being compared, and the view may
  // point into one.
  const std::string name(nameView);
  return std::erase_if(fields_, [&](const Field& f) { return NamesEqual(f.first, name); }) > 0;
}

bool HttpHeaders::Contains(std::string_view name) const {
  return std::any_of(fields_.begin(), fields_.end(), [&](const Field& f) { return NamesEqual(f.first, name); });
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
  for (const auto& f : fields_)
    if (NamesEqual(f.first, name)) return f.second;
  return std::nullopt;
}

std::vector<std::string> HttpHeaders::GetAll(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& f : fields_)
    if (NamesEqual(f.first, name)) out.push_back(f.second);
  return out;
}

std::optional<std::string> HttpHeaders::GetCombined(std::string_view name) const {
  std::optional<std::string> out;
  for (const auto& f : fields_) {
    if (!NamesEqual(f.first, name)) continue;
    // Tests whether a value was found, not whether it is empty: the values "" and "b" give ", b".
    if (out)
      *out += ", " + f.second;
    else
      out = f.second;
  }
  return out;
}

void HttpHeaders::ParseLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.empty()) return;  // end of the block
  if (line.starts_with("HTTP/")) {
    fields_.clear();
    return;
  }
  // Comes before the colon search, since a continuation may hold a colon itself and would then be
  // dropped for its leading space.
  if (IsSpace(line.front())) {
    if (!fields_.empty()) {
      auto more = TrimSpace(line);
      auto& value = fields_.back().second;
      if (!more.empty()) value += value.empty() ? std::string(more) : " " + std::string(more);
    }
    return;
  }
  auto colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  auto name = line.substr(0, colon);
  if (std::any_of(name.begin(), name.end(), IsSpace)) return;
  // Only the first colon splits, so "Host: a:80" keeps "a:80" as its value.
  fields_.emplace_back(std::string(name), std::string(TrimSpace(line.substr(colon + 1))));
}

}  // namespace engine
