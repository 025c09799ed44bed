/*
 * Lets untyped code inspect, fill, make and destroy C++ values through void pointers.
 * JsonTypeOf<T>() picks a description class at compile time from the traits in json_detail, and
 * Kind() tells which abstract interface the result implements. Descriptions reach their element,
 * key and value types by calling JsonTypeOf again when asked, not while being constructed, so a
 * type may contain itself through a list or pointer. A JsonRef pairs a description with an
 * address; scalars enter through TrySet and leave through Get, while containers hand out element
 * addresses to callbacks.
 */
#pragma once
// What the serializer knows of a C++ type, in place of reflection: one static
// description per type, made on first use by JsonTypeOf<T>(). Supported types:
//   bool, integers, float, double, std::string, JsonBytes (Base64 text), engine::DateTime,
//   DateTimeOffset, Guid, engine::TimeSpan, Uri; enums (numbers, or names through
//   StringEnumConverter when the enum has a GAME_ENUM table); std::optional<T>;
//   std::unique_ptr<T> and std::shared_ptr<T> (none is null; pointers to tree tokens
//   are node members, read and written through the tree); std::vector, std::list,
//   std::deque and std::set (arrays); std::map with string, integer or enum keys
//   (objects, in the map's order); and models with a field descriptor:
//     static void Describe(JsonFields<T>& fields);   (see json_fields.h)
// Hash-ordered containers are refused, so that no hash order reaches the text.
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/type_name.h"
#include "foundation/json/function_ref.h"
#include "foundation/json/s_token.h"
#include "foundation/json_stream/json_scalar.h"
#include "foundation/json_stream/json_token.h"

// Declared ahead because HasDescribe and ObjectInfo name it; json_fields.h is included at the very
// end, once the types above it are complete.
template <class T>
class JsonFields;

// Names the interface behind a JsonTypeInfo, so code can switch on it and static_cast to the
// matching class. Pointer descriptions also implement the Nullable interface, and a smart pointer
// to a tree token is Node rather than Pointer.
enum class JsonTypeKind : int {
  Primitive = 0,
  Enum = 1,
  Nullable = 2,
  Pointer = 3,
  Array = 4,
  Dictionary = 5,
  Object = 6,
  Node = 7,
};

// The numbers index the name table in PrimitiveName, so they have to stay contiguous from zero and
// in the same order as that table.
enum class JsonPrimitiveType : int {
  Boolean = 0,
  SByte = 1,
  Byte = 2,
  Int16 = 3,
  UInt16 = 4,
  Int32 = 5,
  UInt32 = 6,
  Int64 = 7,
  UInt64 = 8,
  Single = 9,
  Double = 10,
  String = 11,
  Bytes = 12,
  DateTime = 13,
  DateTimeOffset = 14,
  Guid = 15,
  TimeSpan = 16,
  Uri = 17,
};

// The base of the descriptions. JsonTypeOf hands out references to static objects and JsonRef
// stores their addresses, so copying is disabled to keep one identity per type. The virtual
// functions take the address of a value of exactly the described type; nothing checks this at run
// time.
class JsonTypeInfo {
 public:
  JsonTypeInfo(std::type_index type, JsonTypeKind kind) : type_(type), kind_(kind) {}
  JsonTypeInfo(const JsonTypeInfo&) = delete;
  JsonTypeInfo& operator=(const JsonTypeInfo&) = delete;
  virtual ~JsonTypeInfo() = default;

  std::type_index Type() const { return type_; }
  JsonTypeKind Kind() const { return kind_; }
  template <class T>
  bool Is() const {
    // An exact match: a base class, or the pointee of a smart pointer, does not count. typeid
    // ignores const at the top level, so Is<const T>() equals Is<T>().
    return type_ == std::type_index(typeid(T));
  }
  // The full type name, for messages.
  virtual std::string Name() const = 0;
  // Whether JSONNode is assignable from the type: the tree's token types (held by pointer).
  virtual bool IsNodeType() const { return false; }
  // A new default value of the type on the heap, for objects made by name.
  virtual bool CanCreate() const { return false; }
  // The result has lost its type, so it must go back to DestroyRaw of the same description unless
  // another owner, such as a pointer slot through Adopt, takes it over. Null means the type cannot
  // be made this way.
  virtual void* CreateRaw() const { return nullptr; }
  virtual void DestroyRaw(void*) const {}

 private:
  std::type_index type_;
  JsonTypeKind kind_;
};

template <class T>
const JsonTypeInfo& JsonTypeOf();

// A typed reference to a value somewhere, handed to converters and the serializer.
struct JsonRef {
  // The reference does not own the value, which has to outlive it. A default-made one has no type,
  // and As() then throws.
  const JsonTypeInfo* type = nullptr;
  void* value = nullptr;

  template <class T>
  T& As() const {
    // The type is compared before the cast because static_cast from void* accepts any target. The
    // address itself is not tested, so a typed reference must carry a non-null value.
    if (!type || !type->Is<T>()) throw engine::InvalidCastException("The value is not of the requested type.");
    return *static_cast<T*>(value);
  }
};

// The read-only counterpart of JsonRef. A JsonRef converts to it implicitly, so mutable references
// can be passed where a value is just read; there is no conversion back.
struct ConstJsonRef {
  const JsonTypeInfo* type = nullptr;
  const void* value = nullptr;

  ConstJsonRef() = default;
  ConstJsonRef(const JsonTypeInfo* t, const void* v) : type(t), value(v) {}
  ConstJsonRef(JsonRef r) : type(r.type), value(r.value) {}  // NOLINT: a reference reads as a const one

  template <class T>
  const T& As() const {
    if (!type || !type->Is<T>()) throw engine::InvalidCastException("The value is not of the requested type.");
    return *static_cast<const T*>(value);
  }
};

template <class T>
JsonRef MakeJsonRef(T& value) {
  return JsonRef{&JsonTypeOf<T>(), &value};
}
// Chosen for const objects, which leaves T without const so that JsonTypeOf sees the plain type.
// It also binds to temporaries, and the reference is then valid just until the end of the full
// expression.
template <class T>
ConstJsonRef MakeJsonRef(const T& value) {
  return ConstJsonRef(&JsonTypeOf<T>(), &value);
}

class JsonPrimitiveTypeInfo : public JsonTypeInfo {
 public:
  JsonPrimitiveTypeInfo(std::type_index t, JsonPrimitiveType p) : JsonTypeInfo(t, JsonTypeKind::Primitive), p_(p) {}
  JsonPrimitiveType Primitive() const { return p_; }
  // The value as the scalar it is written as.
  virtual JsonScalar Get(const void* value) const = 0;
  // Sets the value from a read scalar token; false when the token does not convert.
  virtual bool TrySet(void* value, JsonToken token, const JsonScalar& scalar) const = 0;

 private:
  JsonPrimitiveType p_;
};

// Handles enums of any underlying type through one 64-bit signed number, so callers need not know
// the enum's width.
class JsonEnumTypeInfo : public JsonTypeInfo {
 public:
  using JsonTypeInfo::JsonTypeInfo;
  virtual std::int64_t ToNumber(const void* value) const = 0;
  virtual void FromNumber(void* value, std::int64_t number) const = 0;
  // Whether the enum has a name table (GAME_ENUM).
  virtual bool HasNames() const = 0;
  virtual bool IsFlags() const = 0;
  // The member name ("A, B" for flags); the number for a value without one.
  virtual std::string ToName(const void* value) const = 0;
  // A member name (or "A, B" for flags), or a number in text.
  virtual std::optional<std::int64_t> FromName(std::string_view text, bool ignoreCase) const = 0;
};

// A slot is the address of the optional or smart pointer itself, not of the element inside it. Get
// and GetMutable give the element's address.
class JsonNullableTypeInfo : public JsonTypeInfo {
 public:
  using JsonTypeInfo::JsonTypeInfo;
  virtual const JsonTypeInfo& Element() const = 0;
  virtual bool HasValue(const void* slot) const = 0;
  // Ask HasValue first: for an empty optional there is no element to point at, and the
  // implementation dereferences it without a check. An empty pointer slot gives null instead.
  virtual const void* Get(const void* slot) const = 0;
  virtual void* GetMutable(void* slot) const = 0;
  // A default element in the slot; its address.
  virtual void* Emplace(void* slot) const = 0;
  // Leaves the slot empty. An optional destroys its element; a smart pointer gives up its share of
  // the object.
  virtual void Reset(void* slot) const = 0;
};

class JsonPointerTypeInfo : public JsonNullableTypeInfo {
 public:
  using JsonNullableTypeInfo::JsonNullableTypeInfo;
  // The run-time type of the pointed-to object.
  virtual std::type_index DynamicType(const void* slot) const = 0;
  // Whether a default element can be made (it is neither abstract nor without a default constructor).
  virtual bool CanCreateElement() const = 0;
  // Takes ownership of an object of the element type.
  virtual void Adopt(void* slot, void* element) const = 0;
};

// Gives list-like containers one interface. Elements are visited in the container's own order, so
// for a set that is its sorted order and not the order of the text it was read from.
class JsonArrayTypeInfo : public JsonTypeInfo {
 public:
  using JsonTypeInfo::JsonTypeInfo;
  virtual const JsonTypeInfo& Element() const = 0;
  virtual std::size_t Count(const void* container) const = 0;
  // The address passed to visit points into the container, so it must not be kept across a change
  // that moves or removes elements.
  virtual void ForEach(const void* container, FunctionRef<void(const void*)> visit) const = 0;
  virtual void Clear(void* container) const = 0;
  // Makes a default element, lets fill set it, and adds it at the end.
  virtual void Append(void* container, FunctionRef<void(void*)> fill) const = 0;
};

// Presents map keys as text, whatever their C++ type, because JSON property names are text.
// Converting keys back and forth is left to the implementation.
class JsonDictionaryTypeInfo : public JsonTypeInfo {
 public:
  using JsonTypeInfo::JsonTypeInfo;
  virtual const JsonTypeInfo& Key() const = 0;
  virtual const JsonTypeInfo& Value() const = 0;
  virtual std::size_t Count(const void* container) const = 0;
  // The key string may be a temporary made for the one call, so visit has to copy it if it needs
  // it later. The value address points into the map.
  virtual void ForEach(const void* container, FunctionRef<void(const std::string&, const void*)> visit) const = 0;
  virtual void Clear(void* container) const = 0;
  // The value slot for the key in text (made when missing); null when the text is no key.
  virtual void* ValueFor(void* container, std::string_view keyText) const = 0;
};

// A member of a model as its descriptor declares it.
struct JsonMemberInfo {
  std::string name;
  // A function rather than a reference, so that describing a model does not force its members'
  // descriptions to exist yet. A model that holds a list of itself can thus be described.
  const JsonTypeInfo& (*type)() = nullptr;
  std::vector<std::any> attributes;
  bool readable = true;  // has a getter (written)
  bool writable = true;  // has a setter (read)
  // Passes the value's address to use instead of returning it, which leaves room for a value that
  // exists just during the call. Do not keep the address afterwards.
  std::function<void(const void* object, FunctionRef<void(const void*)> use)> get;
  // Lets fill set the member: a field directly (its current value kept), a setter
  // property through a default value.
  std::function<void(void* object, FunctionRef<void(void*)> fill)> set;

  // Finds the first attribute whose stored type is exactly A; std::any_cast does not match a
  // derived type. The pointer belongs to the attributes vector and ends with it, and null means
  // there is none.
  template <class A>
  const A* Attribute() const {
    for (const auto& a : attributes)
      if (auto* found = std::any_cast<A>(&a)) return found;
    return nullptr;
  }
};

// A parameter of a model's creator (a constructing function that takes some members).
struct JsonParameterInfo {
  std::string name;
  // Looked up on call, for the same reason as the type of a member.
  const JsonTypeInfo& (*type)() = nullptr;
  std::vector<std::any> attributes;

  // Works as JsonMemberInfo::Attribute does: exact type, first match, null when absent.
  template <class A>
  const A* Attribute() const {
    for (const auto& a : attributes)
      if (auto* found = std::any_cast<A>(&a)) return found;
    return nullptr;
  }
};

// The arguments are matched to parameters by position, so both must have the same length and
// order. An empty create function stands for a model without a creator, which Creator() reports as
// null.
struct JsonCreatorInfo {
  std::vector<JsonParameterInfo> parameters;
  // Makes the object on the heap from one argument per parameter (each a pointer to a
  // value of the parameter's type).
  std::function<void*(void* const* arguments)> create;
};

// Describes a model by its members and optional creator. An object is either filled in place
// through the members' set functions or made by the creator and then moved into its destination
// with MoveFrom.
class JsonObjectTypeInfo : public JsonTypeInfo {
 public:
  using JsonTypeInfo::JsonTypeInfo;
  virtual const std::vector<JsonMemberInfo>& Members() const = 0;
  // Null when the model declares no creator. Otherwise the pointer lasts as long as the
  // description, which owns the creator data.
  virtual const JsonCreatorInfo* Creator() const = 0;
  virtual void OnSerializing(const void* object) const = 0;
  virtual void OnDeserialized(void* object) const = 0;
  // Gives the object its default value (for a JSON null); false when it cannot.
  virtual bool Reset(void* object) const = 0;
  // Moves another object of the type into this one (for objects made by a creator).
  virtual void MoveFrom(void* object, void* source) const = 0;
};

class JsonNodeTypeInfo : public JsonTypeInfo {
 public:
  using JsonTypeInfo::JsonTypeInfo;
  bool IsNodeType() const override { return true; }
  // Null for an empty slot, so the caller has to test the result before using the token. The slot
  // keeps ownership.
  virtual const SToken* Get(const void* slot) const = 0;
  // Stores the token; false when its kind does not fit the slot (an array for an object).
  virtual bool TrySet(void* slot, std::unique_ptr<SToken>& token) const = 0;
  // Stores a loaded tree; a null where the slot holds a particular container leaves it
  // empty. False when the tree's kind does not fit.
  bool Store(void* slot, std::unique_ptr<SToken>& token) const {
    // The token is tried as it is first, so a slot that can hold a null token keeps that token.
    // Just when the kind does not fit is a null turned into an empty slot. TrySet accepts an empty
    // token, which is why the token can be dereferenced on the next line.
    if (TrySet(slot, token)) return true;
    if (token->Type() != STokenType::Null) return false;
    // An empty token makes TrySet reset the slot. The original null token stays with the caller,
    // who still owns it, as it does on failure.
    std::unique_ptr<SToken> none;
    return TrySet(slot, none);
  }
};

namespace json_detail {

// Types without a registered name fall back to the generic "Object", so this text suits messages
// but cannot identify a type.
template <class T>
std::string NameOf() {
  if constexpr (engine::HasTypeName<T>)
    return engine::FullTypeName<T>();
  else
    return "Object";
}

// Detects at compile time whether T::Describe can be called with a JsonFields<T>&. JsonTypeOf uses
// it to stop with a readable message instead of a long template error.
template <class T, class = void>
struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<JsonFields<T>&>()))>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Recognizes owning smart pointers. A raw pointer keeps value false and so ends at the descriptor
// check in JsonTypeOf, which refuses it at compile time.
template <class T>
struct PointerTraits {
  static constexpr bool value = false;
};
// Matches the default deleter alone. PointerInfo builds the pointer from an object made with new,
// which a custom deleter might not be able to release.
template <class T>
struct PointerTraits<std::unique_ptr<T>> {
  static constexpr bool value = true;
  static constexpr bool shared = false;
  using element = T;
};
template <class T>
struct PointerTraits<std::shared_ptr<T>> {
  static constexpr bool value = true;
  static constexpr bool shared = true;
  using element = T;
};

template <class T>
struct ArrayTraits {
  static constexpr bool value = false;
};
template <class T, class A>
struct ArrayTraits<std::vector<T, A>> {
  // Byte vectors are kept off the array path, where each byte would become a separate number; byte
  // data has its own primitive, JsonBytes.
  static constexpr bool value = !std::is_same_v<T, std::uint8_t>;
  using element = T;
  // Used just for the type's name in text: a vector of 32-bit signed integers is named
  // System.Collections.Generic.List`1[System.Int32].
  static constexpr const char* name = "System.Collections.Generic.List`1";
};
template <class T, class A>
struct ArrayTraits<std::list<T, A>> {
  static constexpr bool value = true;
  using element = T;
  static constexpr const char* name = "System.Collections.Generic.LinkedList`1";
};
template <class T, class A>
struct ArrayTraits<std::deque<T, A>> {
  static constexpr bool value = true;
  using element = T;
  static constexpr const char* name = "System.Collections.Generic.Queue`1";
};
template <class T, class C, class A>
struct ArrayTraits<std::set<T, C, A>> {
  static constexpr bool value = true;
  using element = T;
  static constexpr const char* name = "System.Collections.Generic.SortedSet`1";
};

// Singles out sets for ArrayInfo::Append, since an element already in a std::set is const and
// cannot be filled in place.
template <class T>
struct IsSet : std::false_type {};
template <class T, class C, class A>
struct IsSet<std::set<T, C, A>> : std::true_type {};

// Matches std::map with any comparator; the comparator then decides the order in which ForEach
// visits the entries.
template <class T>
struct MapTraits {
  static constexpr bool value = false;
};
template <class K, class V, class C, class A>
struct MapTraits<std::map<K, V, C, A>> {
  static constexpr bool value = true;
  using key = K;
  using mapped = V;
};

template <class T>
struct IsHashContainer : std::false_type {};
template <class K, class V, class H, class E, class A>
struct IsHashContainer<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class K, class H, class E, class A>
struct IsHashContainer<std::unordered_set<K, H, E, A>> : std::true_type {};

template <class T>
constexpr bool IsPrimitive =
    std::is_same_v<T, bool> ||
    (std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
     !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>) ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, JsonBytes> || std::is_same_v<T, engine::DateTime> || std::is_same_v<T, DateTimeOffset> ||
    std::is_same_v<T, Guid> || std::is_same_v<T, engine::TimeSpan> || std::is_same_v<T, Uri>;

// Conversions of read scalars for primitives; false when they do not fit.
bool ScalarToBool(JsonToken token, const JsonScalar& s, bool& out);
// The __int128 bounds let one function serve every integer width, because both INT64_MIN and
// UINT64_MAX fit in the same type. The caller passes the limits of its own type and narrows
// afterwards.
bool ScalarToInteger(JsonToken token, const JsonScalar& s, __int128 min, __int128 max, __int128& out);
bool ScalarToDouble(JsonToken token, const JsonScalar& s, double& out);
bool ScalarToString(JsonToken token, const JsonScalar& s, std::string& out);
bool ScalarToBytes(JsonToken token, const JsonScalar& s, JsonBytes& out);
bool ScalarToDateTime(JsonToken token, const JsonScalar& s, engine::DateTime& out);
bool ScalarToDateTimeOffset(JsonToken token, const JsonScalar& s, DateTimeOffset& out);
bool ScalarToGuid(JsonToken token, const JsonScalar& s, Guid& out);
bool ScalarToTimeSpan(JsonToken token, const JsonScalar& s, engine::TimeSpan& out);
bool ScalarToUri(JsonToken token, const JsonScalar& s, std::optional<Uri>& out);
// Integer keys of maps from their text.
bool TextToInteger(std::string_view text, __int128 min, __int128 max, __int128& out);

// Chooses by size and signedness and not by the type's name, so long and long long both give Int64
// where each has 8 bytes. bool must come first because it is an integral type of one byte too. Uri
// is what remains at the end, so call this just for types that satisfy IsPrimitive.
template <class T>
constexpr JsonPrimitiveType PrimitiveOf() {
  if constexpr (std::is_same_v<T, bool>)
    return JsonPrimitiveType::Boolean;
  else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 1)
    return JsonPrimitiveType::SByte;
  else if constexpr (std::is_integral_v<T> && sizeof(T) == 1)
    return JsonPrimitiveType::Byte;
  else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 2)
    return JsonPrimitiveType::Int16;
  else if constexpr (std::is_integral_v<T> && sizeof(T) == 2)
    return JsonPrimitiveType::UInt16;
  else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 4)
    return JsonPrimitiveType::Int32;
  else if constexpr (std::is_integral_v<T> && sizeof(T) == 4)
    return JsonPrimitiveType::UInt32;
  else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
    return JsonPrimitiveType::Int64;
  else if constexpr (std::is_integral_v<T>)
    return JsonPrimitiveType::UInt64;
  else if constexpr (std::is_same_v<T, float>)
    return JsonPrimitiveType::Single;
  else if constexpr (std::is_same_v<T, double>)
    return JsonPrimitiveType::Double;
  else if constexpr (std::is_same_v<T, std::string>)
    return JsonPrimitiveType::String;
  else if constexpr (std::is_same_v<T, JsonBytes>)
    return JsonPrimitiveType::Bytes;
  else if constexpr (std::is_same_v<T, engine::DateTime>)
    return JsonPrimitiveType::DateTime;
  else if constexpr (std::is_same_v<T, DateTimeOffset>)
    return JsonPrimitiveType::DateTimeOffset;
  else if constexpr (std::is_same_v<T, Guid>)
    return JsonPrimitiveType::Guid;
  else if constexpr (std::is_same_v<T, engine::TimeSpan>)
    return JsonPrimitiveType::TimeSpan;
  else
    return JsonPrimitiveType::Uri;
}

std::string PrimitiveName(JsonPrimitiveType p);

// Connects one C++ primitive to the shared scalar conversions. The branches are if constexpr, so
// each instantiation compiles just the conversion its type needs.
template <class T>
class PrimitiveInfo final : public JsonPrimitiveTypeInfo {
 public:
  PrimitiveInfo() : JsonPrimitiveTypeInfo(typeid(T), PrimitiveOf<T>()) {}
  std::string Name() const override { return PrimitiveName(PrimitiveOf<T>()); }
  bool CanCreate() const override { return true; }
  void* CreateRaw() const override { return new T(); }
  void DestroyRaw(void* p) const override { delete static_cast<T*>(p); }

  // Integers are widened to one of two 64-bit forms. An 8-byte unsigned value needs the unsigned
  // form, since 18446744073709551615 does not fit in int64; smaller unsigned ones do, so
  // 4294967295 goes out as signed. Float stays float, which lets ScalarToString pick the float
  // formatting.
  JsonScalar Get(const void* value) const override {
    const T& v = *static_cast<const T*>(value);
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, float>)
      return JsonScalar(v);
    else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 8)
      return JsonScalar(static_cast<std::uint64_t>(v));
    else if constexpr (std::is_integral_v<T>)
      return JsonScalar(static_cast<std::int64_t>(v));
    else
      return JsonScalar(v);
  }

  bool TrySet(void* value, JsonToken token, const JsonScalar& s) const override {
    T& v = *static_cast<T*>(value);
    if constexpr (std::is_same_v<T, bool>) {
      return ScalarToBool(token, s, v);
    } else if constexpr (std::is_integral_v<T>) {
      __int128 wide = 0;
      // The limits of T are checked on the wide value before narrowing: for a byte the range is 0
      // to 255, so 300 returns false instead of wrapping to 44.
      if (!ScalarToInteger(token, s, static_cast<__int128>(std::numeric_limits<T>::min()),
                           static_cast<__int128>(std::numeric_limits<T>::max()), wide))
        return false;
      v = static_cast<T>(wide);
      return true;
    } else if constexpr (std::is_same_v<T, double>) {
      return ScalarToDouble(token, s, v);
    } else if constexpr (std::is_same_v<T, float>) {
      double d = 0;
      if (!ScalarToDouble(token, s, d)) return false;
      v = static_cast<float>(d);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return ScalarToString(token, s, v);
    } else if constexpr (std::is_same_v<T, JsonBytes>) {
      return ScalarToBytes(token, s, v);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
      return ScalarToDateTime(token, s, v);
    } else if constexpr (std::is_same_v<T, DateTimeOffset>) {
      return ScalarToDateTimeOffset(token, s, v);
    } else if constexpr (std::is_same_v<T, Guid>) {
      return ScalarToGuid(token, s, v);
    } else if constexpr (std::is_same_v<T, engine::TimeSpan>) {
      return ScalarToTimeSpan(token, s, v);
    } else {
      // Goes through an optional so that the target keeps its old value until a valid Uri has been
      // made.
      std::optional<Uri> uri;
      if (!ScalarToUri(token, s, uri)) return false;
      v = *uri;
      return true;
    }
  }
};

template <class E>
class EnumInfo final : public JsonEnumTypeInfo {
 public:
  EnumInfo() : JsonEnumTypeInfo(typeid(E), JsonTypeKind::Enum) {}
  std::string Name() const override { return NameOf<E>(); }
  bool CanCreate() const override { return true; }
  void* CreateRaw() const override { return new E(); }
  void DestroyRaw(void* p) const override { delete static_cast<E*>(p); }

  std::int64_t ToNumber(const void* value) const override {
    return static_cast<std::int64_t>(*static_cast<const E*>(value));
  }
  // Stores the number without consulting the name table, so a number that has no member name is
  // kept as it is.
  void FromNumber(void* value, std::int64_t number) const override { *static_cast<E*>(value) = static_cast<E>(number); }
  bool HasNames() const override { return engine::HasEnumTable<E>; }
  bool IsFlags() const override { return engine::IsFlagsEnum<E>(); }
  // Without a name table the number is the text, which FromName reads back through its numeric
  // branch.
  std::string ToName(const void* value) const override {
    if constexpr (engine::HasEnumTable<E>)
      return engine::EnumToString(*static_cast<const E*>(value));
    else
      return std::to_string(ToNumber(value));
  }
  std::optional<std::int64_t> FromName(std::string_view text, bool ignoreCase) const override {
    __int128 number = 0;
    // A number in text is tried before names and works for enums without a table too. It is not
    // checked against the declared members.
    if (TextToInteger(text, INT64_MIN, INT64_MAX, number)) return static_cast<std::int64_t>(number);
    if constexpr (engine::HasEnumTable<E>) {
      // Gathers the bits of each named part. With A = 1 and B = 4, "A, B" first yields part "A"
      // and bits 1; start then moves past the comma, " B" is trimmed to "B", and bits becomes 5.
      std::uint64_t bits = 0;
      bool any = false;
      // "A, B" names a flags combination; other enums take one name.
      size_t start = 0;
      // The test is <= so that the empty piece after a trailing comma is parsed as well and not
      // silently dropped; empty text likewise goes through the parser once.
      while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view part = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        auto v = engine::TryParseEnum<E>(part, ignoreCase);
        // One unknown part rejects the whole text, so a partly understood combination is not
        // returned.
        if (!v) return std::nullopt;
        bits |= engine::EnumBits(*v);
        any = true;
        if (comma == std::string_view::npos) break;
        if (!engine::IsFlagsEnum<E>()) return std::nullopt;
        start = comma + 1;
      }
      if (!any) return std::nullopt;
      // Casting through the underlying type restores the sign, in agreement with ToNumber: in an
      // enum based on a signed 8-bit type, bits 0xFF become -1 and not 255.
      return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(bits));
    } else {
      return std::nullopt;
    }
  }
};

// Describes std::optional, whose element lives inside the slot itself. Element addresses therefore
// end with a Reset, a new Emplace or the optional's own end.
template <class O>
class OptionalInfo final : public JsonNullableTypeInfo {
  using V = typename O::value_type;

 public:
  OptionalInfo() : JsonNullableTypeInfo(typeid(O), JsonTypeKind::Nullable) {}
  std::string Name() const override { return "System.Nullable`1[" + Element().Name() + "]"; }
  bool CanCreate() const override { return true; }
  void* CreateRaw() const override { return new O(); }
  void DestroyRaw(void* p) const override { delete static_cast<O*>(p); }
  const JsonTypeInfo& Element() const override { return JsonTypeOf<V>(); }
  bool HasValue(const void* slot) const override { return static_cast<const O*>(slot)->has_value(); }
  const void* Get(const void* slot) const override { return &**static_cast<const O*>(slot); }
  void* GetMutable(void* slot) const override { return &**static_cast<O*>(slot); }
  // Any element already present is destroyed and replaced by a default one, so earlier contents
  // are lost. Use GetMutable to fill the existing element instead.
  void* Emplace(void* slot) const override { return &static_cast<O*>(slot)->emplace(); }
  void Reset(void* slot) const override { static_cast<O*>(slot)->reset(); }
};

// Describes unique_ptr and shared_ptr to anything but tree tokens. The slot is the pointer object
// and the element lives on the heap, so its address survives a move of the pointer.
template <class P>
class PointerInfo final : public JsonPointerTypeInfo {
  using V = typename PointerTraits<P>::element;

 public:
  PointerInfo() : JsonPointerTypeInfo(typeid(P), JsonTypeKind::Pointer) {}
  std::string Name() const override { return Element().Name(); }
  bool CanCreate() const override { return true; }
  void* CreateRaw() const override { return new P(); }
  void DestroyRaw(void* p) const override { delete static_cast<P*>(p); }
  // const is removed so that a pointer to const T shares the description of T, as the traits and
  // IsPrimitive compare plain types.
  const JsonTypeInfo& Element() const override { return JsonTypeOf<std::remove_const_t<V>>(); }
  bool HasValue(const void* slot) const override { return static_cast<bool>(*static_cast<const P*>(slot)); }
  const void* Get(const void* slot) const override { return static_cast<const P*>(slot)->get(); }
  // Casts const away so that the object behind a pointer to const can be filled too. With a
  // shared_ptr the change is visible to its other owners. Null when the slot is empty.
  void* GetMutable(void* slot) const override {
    return const_cast<std::remove_const_t<V>*>(static_cast<P*>(slot)->get());
  }
  void* Emplace(void* slot) const override {
    if constexpr (std::is_default_constructible_v<V> && !std::is_abstract_v<V>) {
      // The new object is complete before the slot is touched, so a throwing constructor leaves
      // the old pointee in place. The address is saved first because release() leaves made empty.
      auto made = std::make_unique<std::remove_const_t<V>>();
      auto* raw = made.get();
      *static_cast<P*>(slot) = P(made.release());
      return raw;
    } else {
      throw engine::InvalidOperationException("Could not create an instance of type " + Element().Name() +
                                              ". Type is an interface or abstract class and cannot be instantiated.");
    }
  }
  void Reset(void* slot) const override { static_cast<P*>(slot)->reset(); }
  // typeid(*p) gives the run-time class just for polymorphic types, so others report the static
  // one. The null test comes first because typeid on a dereferenced null pointer throws
  // std::bad_typeid.
  std::type_index DynamicType(const void* slot) const override {
    const auto& p = *static_cast<const P*>(slot);
    if constexpr (std::is_polymorphic_v<V>)
      return p ? std::type_index(typeid(*p)) : std::type_index(typeid(V));
    else
      return std::type_index(typeid(V));
  }
  // The same condition as in Emplace, so a caller can ask first and avoid its exception. The two
  // have to change together.
  bool CanCreateElement() const override { return std::is_default_constructible_v<V> && !std::is_abstract_v<V>; }
  // The element must come from new, since the smart pointer will delete it. Its address must have
  // been that of a V when it became void*: a derived object has to be converted to V* first,
  // because this cast cannot adjust the address. The slot's previous object is released.
  void Adopt(void* slot, void* element) const override {
    *static_cast<P*>(slot) = P(static_cast<std::remove_const_t<V>*>(element));
  }
};

// Describes a smart pointer to a tree class. The tree is stored as a whole, so its class needs no
// field descriptor.
template <class P>
class NodeInfo final : public JsonNodeTypeInfo {
  using V = typename PointerTraits<P>::element;

 public:
  NodeInfo() : JsonNodeTypeInfo(typeid(P), JsonTypeKind::Node) {}
  std::string Name() const override { return NameOf<std::remove_const_t<V>>(); }
  bool CanCreate() const override { return true; }
  void* CreateRaw() const override { return new P(); }
  void DestroyRaw(void* p) const override { delete static_cast<P*>(p); }
  const SToken* Get(const void* slot) const override {
    const auto& p = *static_cast<const P*>(slot);
    // The cast checks the run-time type, so a node that is not an SToken gives null just as an
    // empty slot does.
    return p ? dynamic_cast<const SToken*>(p.get()) : nullptr;
  }
  bool TrySet(void* slot, std::unique_ptr<SToken>& token) const override {
    if (!token) {
      static_cast<P*>(slot)->reset();
      return true;
    }
    // The test is on the token's actual class, not its declared one: an array token does not fit a
    // slot for objects, while a slot of a common base class takes either.
    auto* fitting = dynamic_cast<std::remove_const_t<V>*>(token.get());
    if (!fitting) return false;
    // Ownership is given up just after the fit is known, so on false the caller still holds the
    // token and can try something else. On success its pointer is empty.
    token.release();
    *static_cast<P*>(slot) = P(fitting);
    return true;
  }
};

template <class C>
class ArrayInfo final : public JsonArrayTypeInfo {
  using V = typename ArrayTraits<C>::element;

 public:
  ArrayInfo() : JsonArrayTypeInfo(typeid(C), JsonTypeKind::Array) {}
  std::string Name() const override { return std::string(ArrayTraits<C>::name) + "[" + Element().Name() + "]"; }
  bool CanCreate() const override { return true; }
  void* CreateRaw() const override { return new C(); }
  void DestroyRaw(void* p) const override { delete static_cast<C*>(p); }
  const JsonTypeInfo& Element() const override { return JsonTypeOf<V>(); }
  std::size_t Count(const void* c) const override { return static_cast<const C*>(c)->size(); }
  void ForEach(const void* c, FunctionRef<void(const void*)> visit) const override {
    for (const auto& item : *static_cast<const C*>(c)) visit(&item);
  }
  void Clear(void* c) const override { static_cast<C*>(c)->clear(); }
  void Append(void* c, FunctionRef<void(void*)> fill) const override {
    auto& container = *static_cast<C*>(c);
    if constexpr (IsSet<C>::value) {
      // The element is filled outside the set and then inserted, because its place depends on its
      // final value. insert drops duplicates, so appending 1 twice leaves a count of 1.
      V item{};
      fill(&item);
      container.insert(std::move(item));
    } else {
      // The element is made in place and filled there, which spares a move. fill must not add to
      // the same container, as a growing vector would move the element it is writing to.
      container.emplace_back();
      try {
        fill(&container.back());
      } catch (...) {
        // Removes the half-filled element before the error travels on, so a failed Append leaves
        // the same elements as before.
        container.pop_back();
        throw;
      }
    }
  }
};

// Converts a property name to a map key and returns false when the text is no key of that type.
// Integer keys follow TextToInteger, so " 5", "+5" and "5" all name key 5.
template <class K>
bool KeyFromText(std::string_view text, K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    key.assign(text);
    return true;
  } else if constexpr (std::is_enum_v<K>) {
    // The static_cast holds because JsonTypeOf returns an EnumInfo for each enum type. Names are
    // matched without regard to case, and numbers in text are accepted as well.
    auto number = static_cast<const JsonEnumTypeInfo&>(JsonTypeOf<K>()).FromName(text, true);
    if (!number) return false;
    key = static_cast<K>(*number);
    return true;
  } else {
    static_assert(std::is_integral_v<K> && !std::is_same_v<K, bool>, "map keys are text, integers or enums");
    __int128 wide = 0;
    if (!TextToInteger(text, std::numeric_limits<K>::min(), std::numeric_limits<K>::max(), wide)) return false;
    key = static_cast<K>(wide);
    return true;
  }
}

// The counterpart of KeyFromText. An enum key is written by name when it has one and otherwise as
// a number; KeyFromText reads both forms.
template <class K>
std::string KeyToText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    return static_cast<const JsonEnumTypeInfo&>(JsonTypeOf<K>()).ToName(&key);
  } else {
    return std::to_string(key);
  }
}

// Describes std::map. Entries go out in the map's order, and values are filled directly in the
// map's own slots.
template <class M>
class MapInfo final : public JsonDictionaryTypeInfo {
  using K = typename MapTraits<M>::key;
  using V = typename MapTraits<M>::mapped;

 public:
  MapInfo() : JsonDictionaryTypeInfo(typeid(M), JsonTypeKind::Dictionary) {}
  std::string Name() const override {
    return "System.Collections.Generic.Dictionary`2[" + Key().Name() + "," + Value().Name() + "]";
  }
  bool CanCreate() const override { return true; }
  void* CreateRaw() const override { return new M(); }
  void DestroyRaw(void* p) const override { delete static_cast<M*>(p); }
  const JsonTypeInfo& Key() const override { return JsonTypeOf<K>(); }
  const JsonTypeInfo& Value() const override { return JsonTypeOf<V>(); }
  std::size_t Count(const void* c) const override { return static_cast<const M*>(c)->size(); }
  void ForEach(const void* c, FunctionRef<void(const std::string&, const void*)> visit) const override {
    for (const auto& [k, v] : *static_cast<const M*>(c)) visit(KeyToText(k), &v);
  }
  void Clear(void* c) const override { static_cast<M*>(c)->clear(); }
  void* ValueFor(void* c, std::string_view keyText) const override {
    K key{};
    // The key is converted before the map is touched, so text that is no key adds no entry.
    if (!KeyFromText(keyText, key)) return nullptr;
    // A key already present returns its slot with the old value still in it, so a repeated name in
    // the text writes to the same slot twice. The address stays good while other entries are
    // added, since std::map does not move its nodes.
    return &(*static_cast<M*>(c))[std::move(key)];
  }
};

// Describes a model class. The constructor records just the type; each accessor that needs
// members, creator or hooks calls Describe() before reading them, so a new accessor has to do the
// same.
template <class T>
class ObjectInfo final : public JsonObjectTypeInfo {
 public:
  ObjectInfo() : JsonObjectTypeInfo(typeid(T), JsonTypeKind::Object) {}
  std::string Name() const override { return NameOf<T>(); }
  bool CanCreate() const override { return std::is_default_constructible_v<T> && !std::is_abstract_v<T>; }
  // Uses the same condition as CanCreate. The test must be if constexpr, because new T() would not
  // compile for an abstract class or one without a default constructor.
  void* CreateRaw() const override {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      return new T();
    else
      return nullptr;
  }
  void DestroyRaw(void* p) const override {
    // An abstract T is left out because CreateRaw cannot have made one.
    if constexpr (!std::is_abstract_v<T>) delete static_cast<T*>(p);
  }
  const std::vector<JsonMemberInfo>& Members() const override {
    Describe();
    return members_;
  }
  const JsonCreatorInfo* Creator() const override {
    Describe();
    // An unset function means that no creator was declared.
    return creator_.create ? &creator_ : nullptr;
  }
  void OnSerializing(const void* object) const override {
    Describe();
    // The hook is optional, and calling an empty std::function would throw std::bad_function_call.
    if (onSerializing_) onSerializing_(object);
  }
  void OnDeserialized(void* object) const override {
    Describe();
    if (onDeserialized_) onDeserialized_(object);
  }
  bool Reset(void* object) const override {
    // The fresh T is built before the assignment, so a throwing constructor leaves the object
    // unchanged. When T cannot be made or assigned, false comes back and the object keeps its
    // contents.
    if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
      *static_cast<T*>(object) = T();
      return true;
    } else {
      return false;
    }
  }
  // The source is left moved-from but still exists, so whoever made it must still destroy it. A
  // type that cannot be assigned throws at run time instead of failing to compile, so models
  // without a creator may stay immovable.
  void MoveFrom(void* object, void* source) const override {
    if constexpr (std::is_move_assignable_v<T>)
      *static_cast<T*>(object) = std::move(*static_cast<T*>(source));
    else
      throw engine::InvalidOperationException(Name() + " cannot be assigned; a creator needs a movable type.");
  }

 private:
  // Lets the descriptor's field builder write the private data below.
  friend class JsonFields<T>;
  void Describe() const;

  // These are mutable because the description is a const static that gathers its data on first
  // use. The references and pointers handed out by Members() and Creator() point into it, so the
  // data must not change afterwards.
  mutable std::once_flag once_;
  mutable std::vector<JsonMemberInfo> members_;
  mutable JsonCreatorInfo creator_;
  mutable std::function<void(const void*)> onSerializing_;
  mutable std::function<void(void*)> onDeserialized_;
};

}  // namespace json_detail

// Returns the one description of T, a function-local static that C++ initializes once even when
// threads race for it. The order of the tests matters: primitives come before arrays so that
// JsonBytes is one scalar and not a list. T must be without const, as the traits match plain
// types.
template <class T>
const JsonTypeInfo& JsonTypeOf() {
  using namespace json_detail;
  static_assert(!IsHashContainer<T>::value,
                "hash-ordered containers would put hash order into the text: use std::map or std::vector");
  if constexpr (IsPrimitive<T>) {
    static const PrimitiveInfo<T> info;
    return info;
  } else if constexpr (std::is_enum_v<T>) {
    static const EnumInfo<T> info;
    return info;
  } else if constexpr (IsOptional<T>::value) {
    static const OptionalInfo<T> info;
    return info;
  } else if constexpr (PointerTraits<T>::value) {
    // Tree tokens are split off before the general pointer case, since PointerInfo would ask for a
    // description of the token class itself.
    if constexpr (std::is_base_of_v<JSONNode, typename PointerTraits<T>::element>) {
      static const NodeInfo<T> info;
      return info;
    } else {
      static const PointerInfo<T> info;
      return info;
    }
  } else if constexpr (ArrayTraits<T>::value) {
    static const ArrayInfo<T> info;
    return info;
  } else if constexpr (MapTraits<T>::value) {
    static const MapInfo<T> info;
    return info;
  } else {
    // What is left has to be a model. Unsupported types such as char or raw pointers also arrive
    // here and stop at compile time.
    static_assert(HasDescribe<T>::value,
                  "give the type a field descriptor: static void Describe(JsonFields<T>& fields)");
    static const ObjectInfo<T> info;
    return info;
  }
}

#include "foundation/json/json_fields.h"
