#pragma once
// HTTP header fields in arrival order. Names compare case-insensitively (RFC 9110);
// a name may occur several times and every value is kept.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpHeaders {
 public:
  using Field = std::pair<std::string, std::string>;

  // Appends a field, keeping any earlier ones of the same name.
  void Add(std::string name, std::string value);
  // Replaces every field of that name by one (in the place of the first).
  void Set(std::string_view name, std::string value);
  bool Remove(std::string_view name);
  void Clear() { fields_.clear(); }

  bool Contains(std::string_view name) const;
  // The first value of the name, or nullopt.
  std::optional<std::string> Get(std::string_view name) const;
  std::vector<std::string> GetAll(std::string_view name) const;
  // All values of the name joined by ", " (the combined field value), or nullopt.
  std::optional<std::string> GetCombined(std::string_view name) const;

  const std::vector<Field>& fields() const { return fields_; }
  std::size_t size() const { return fields_.size(); }
  bool empty() const { return fields_.empty(); }

  // Feeds one raw line of a response header block as it comes off the wire. A status
  // line ("HTTP/...") starts a new block (redirects and interim answers each send one);
  // folded continuation lines extend the previous value; malformed lines are dropped.
  void ParseLine(std::string_view line);

  static bool NamesEqual(std::string_view a, std::string_view b);

 private:
  std::vector<Field> fields_;
};

}  // namespace engine
