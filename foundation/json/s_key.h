#pragma once
// The key of the tree's untyped indexer: a property name, a position, none, or a key
// of some other type (known here only by its text, for the error message). A name key
// refers to the caller's text, so keys live only for the call they are made for.
#include <string>
#include <string_view>

class SKey {
 public:
  enum class Kind : int { None = 0, Name = 1, Position = 2, Other = 3 };

  SKey(std::string_view name) : kind_(Kind::Name), name_(name) {}
  SKey(const char* name) : kind_(name ? Kind::Name : Kind::None), name_(name ? name : "") {}
  SKey(const std::string& name) : kind_(Kind::Name), name_(name) {}
  SKey(int position) : kind_(Kind::Position), position_(position) {}
  static SKey None() { return SKey(Kind::None); }
  static SKey Other(std::string text) {
    SKey key(Kind::Other);
    key.other_ = std::move(text);
    return key;
  }

  Kind GetKind() const { return kind_; }
  std::string_view Name() const { return name_; }
  int Position() const { return position_; }
  std::string Text() const {
    switch (kind_) {
      case Kind::Position:
        return std::to_string(position_);
      case Kind::Other:
        return other_;
      default:
        return std::string(name_);
    }
  }

 private:
  explicit SKey(Kind kind) : kind_(kind) {}

  Kind kind_;
  std::string_view name_;
  int position_ = 0;
  std::string other_;
};
