#pragma once
// The name of a member of T, for JSON keys named after members. The members that can be
// named are listed next to the type (at namespace scope, outside any namespace):
//
//   GAME_MEMBER_NAMES(Level, GAME_MEMBER(Level, maxMoves), GAME_MEMBER(Level, hintsDelay))
//   NameOf<Level>::Property(&Level::maxMoves, true)  // "max Moves"
//
// Anything that is not a listed member (a lambda, an unlisted member) fails with
// "'expression' should be a member expression".
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/runtime/exceptions.h"

template <class T>
struct MemberNames {
  static constexpr auto members() { return std::tuple<>(); }
};

template <class T>
class NameOf {
 public:
  template <class M>
    requires std::is_member_pointer_v<M>
  static std::string Property(M member, bool addSpaceBeforeUppercaseLetter) {
    std::string_view found;
    std::apply([&](const auto&... entry) { (Match(entry, member, found), ...); }, MemberNames<T>::members());
    if (found.empty()) throw NotAMember();
    return addSpaceBeforeUppercaseLetter ? Spaced(found) : std::string(found);
  }
  template <class F>
    requires(!std::is_member_pointer_v<F>)
  static std::string Property(F&&, bool) {
    throw NotAMember();
  }

 private:
  template <class Entry, class M>
  static void Match(const Entry& entry, M member, std::string_view& found) {
    if constexpr (std::is_same_v<std::remove_cv_t<decltype(entry.first)>, M>)
      if (found.empty() && entry.first == member) found = entry.second;
  }
  static engine::ArgumentException NotAMember() {
    return engine::ArgumentException("'expression' should be a member expression");
  }
  // A space before every letter A to Z, then trimmed.
  static std::string Spaced(std::string_view name) {
    std::string out;
    for (char c : name) {
      if (c >= 'A' && c <= 'Z') out.push_back(' ');
      out.push_back(c);
    }
    auto first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = out.find_last_not_of(" \t\r\n");
    return out.substr(first, last - first + 1);
  }
};

#define GAME_MEMBER(Type, Member) std::pair(&Type::Member, std::string_view(#Member))

#define GAME_MEMBER_NAMES(Type, ...)                                        \
  template <>                                                               \
  struct MemberNames<Type> {                                                \
    static constexpr auto members() { return std::make_tuple(__VA_ARGS__); } \
  };
