#pragma once
// Where a reader or writer stands: the chain of open containers, each with its property
// name or element index, turned into a path such as "items[2].name" or "['a b']".
#include <span>
#include <string>

enum class JsonContainerType : int { None = 0, Object = 1, Array = 2, Constructor = 3 };

struct JsonPosition {
  JsonContainerType type = JsonContainerType::None;
  int position = -1;  // index of the current element in an array or constructor
  std::string propertyName;
  bool hasIndex = false;

  JsonPosition() = default;
  explicit JsonPosition(JsonContainerType t)
      : type(t), hasIndex(t == JsonContainerType::Array || t == JsonContainerType::Constructor) {}

  void AppendTo(std::string& path) const;
  static std::string BuildPath(std::span<const JsonPosition> positions, const JsonPosition* current);
};

// Line and position of the token a source stands on, for sources that know them.
class IJsonLineInfo {
 public:
  virtual ~IJsonLineInfo() = default;
  virtual bool HasLineInfo() const = 0;
  virtual int LineNumber() const = 0;
  virtual int LinePosition() const = 0;
};
