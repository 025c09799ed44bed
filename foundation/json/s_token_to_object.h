#pragma once
// Reading a token into a value of any type: enums from their names, primitives through
// the value conversions, everything else through a serializer reading the tree.
#include <optional>
#include <string>
#include <type_traits>

#include "foundation/json/json_serializer.h"
#include "foundation/json/s_token_reader.h"
#include "foundation/json/s_value.h"

namespace stoken_detail {
template <class T>
struct OptionalOf {
  using type = void;
};
template <class T>
struct OptionalOf<std::optional<T>> {
  using type = T;
};
}  // namespace stoken_detail

// The token as a T read by the serializer (none is an argument-null error); the
// reader over the tree is closed also when reading fails.
template <class T>
T ToObject(const SToken& token, JsonSerializer& serializer) {
  STokenReader reader(token);
  return serializer.Deserialize<T>(reader);
}

template <class T>
T ToObject(const SToken& token) {
  using Inner = typename stoken_detail::OptionalOf<T>::type;
  constexpr bool optionalEnum = std::is_enum_v<Inner>;
  if constexpr (std::is_enum_v<T> || optionalEnum) {
    if (token.Type() == STokenType::String) {
      using E = std::conditional_t<optionalEnum, Inner, T>;
      const auto& enumType = static_cast<const JsonEnumTypeInfo&>(JsonTypeOf<E>());
      std::string text = ScalarText(static_cast<const SValue&>(token).Value());
      auto number = enumType.FromName(text, true);
      if (!number)
        throw engine::ArgumentException("Could not convert '" + text + "' to " +
                                        engine::ShortTypeNameOf(enumType.Name()) + ".");
      return T(static_cast<E>(*number));
    }
  }
  if constexpr (STokenConvertible<T>) {
    return SToken::ConvertTo<T>(&token);
  } else if constexpr (STokenConvertible<Inner>) {
    return SToken::ConvertToOptional<Inner>(&token);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    return SToken::ConvertToText(&token);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return SToken::ConvertToText(&token).value_or(std::string());
  } else if constexpr (std::is_same_v<T, std::optional<Uri>>) {
    return SToken::ConvertToUri(&token);
  } else if constexpr (std::is_same_v<T, Uri>) {
    auto uri = SToken::ConvertToUri(&token);
    if (!uri) throw engine::ArgumentNullException("value");
    return *uri;
  } else {
    auto serializer = JsonSerializer::CreateDefault();
    return ToObject<T>(token, *serializer);
  }
}
