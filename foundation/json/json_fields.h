#pragma once
// Field descriptors: how a model tells the serializer its members, in place of
// reflection. Every later subsystem stores and sends its models this way.
//
//   enum class Tier : int { Bronze = 0, Silver = 1, Gold = 2 };
//   GAME_ENUM(Tier, GAME_ENUM_VALUE(Bronze), GAME_ENUM_VALUE(Silver), GAME_ENUM_VALUE(Gold))
//
//   struct Reward {
//     std::string item;
//     int amount = 0;
//     static void Describe(JsonFields<Reward>& f) {
//       f.Field("item", &Reward::item).Field("amount", &Reward::amount);
//     }
//   };
//
//   struct PlayerModel {
//     int level = 1;                           // an int
//     std::string name;                        // a string
//     std::vector<Reward> rewards;             // a list of sub-models
//     std::optional<int> bestScore;            // an optional: none is written as null
//     Tier tier = Tier::Bronze;                // an enum stored as its name
//     std::unique_ptr<JSONNode> extra;         // a node member, kept as a tree
//     int cachedRank = 0;                      // never stored
//     std::int64_t lastSeen = 0;               // stored under another key
//
//     static void Describe(JsonFields<PlayerModel>& f) {
//       f.Field("level", &PlayerModel::level)
//           .Field("name", &PlayerModel::name)
//           .Field("rewards", &PlayerModel::rewards)
//           .Field("bestScore", &PlayerModel::bestScore)
//           .Field("tier", &PlayerModel::tier, UseConverter<StringEnumConverter>())
//           .Field("extra", &PlayerModel::extra)
//           .Field("cachedRank", &PlayerModel::cachedRank, JsonIgnoreAttribute{})
//           .Field("lastSeen", &PlayerModel::lastSeen, JsonPropertyAttribute("last_seen"));
//     }
//   };
//
//   std::string text = JSON::Serialize(player);
//   // {"level":3,"name":"Ann","rewards":[{"item":"coin","amount":5}],"bestScore":null,
//   //  "tier":"Gold","extra":{"any":"json"},"last_seen":1700000000}
//   PlayerModel back = JSON::Deserialize<PlayerModel>(text);
//   JSON::Populate(text, existingPlayer);   // fills an existing object
//
// Members are written in the order they are described (Base<B>() takes in a base
// class's members where it stands); reading matches keys exactly,
// then ignoring case, and leaves members missing from the text as they were. Besides
// fields, a model can describe get/set pairs (Property), getter-only members written
// but never read (ReadOnly), a creator taking some members as constructor arguments
// (Creator), and hooks run before writing and after reading.
#include <array>
#include <functional>
#include <utility>

#include "foundation/json/json_attributes.h"
#include "foundation/json/json_type_info.h"

template <class T>
class JsonFields {
 public:
  explicit JsonFields(json_detail::ObjectInfo<T>& info) : info_(info) {}

  // A data member of T or of one of its bases.
  template <class M, class C, class... A>
  requires std::is_base_of_v<C, T> JsonFields& Field(std::string name, M C::*member, A&&... attributes) {
    JsonMemberInfo m;
    m.name = std::move(name);
    m.type = &JsonTypeOf<std::remove_cv_t<M>>;
    (m.attributes.emplace_back(std::forward<A>(attributes)), ...);
    m.get = [member](const void* o, FunctionRef<void(const void*)> use) { use(&(static_cast<const T*>(o)->*member)); };
    if constexpr (std::is_const_v<M>) {
      m.writable = false;
    } else {
      m.set = [member](void* o, FunctionRef<void(void*)> fill) { fill(&(static_cast<T*>(o)->*member)); };
    }
    info_.members_.push_back(std::move(m));
    return *this;
  }

  // Appends the members a base class describes, at this point of the list.
  template <class B>
  requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) JsonFields& Base() {
    const auto& base = static_cast<const JsonObjectTypeInfo&>(JsonTypeOf<B>());
    for (const JsonMemberInfo& inherited : base.Members()) {
      JsonMemberInfo m = inherited;
      m.get = [get = inherited.get](const void* o, FunctionRef<void(const void*)> use) {
        get(static_cast<const B*>(static_cast<const T*>(o)), use);
      };
      if (inherited.set)
        m.set = [set = inherited.set](void* o, FunctionRef<void(void*)> fill) {
          set(static_cast<B*>(static_cast<T*>(o)), fill);
        };
      info_.members_.push_back(std::move(m));
    }
    return *this;
  }

  // A member read through getter (const T& -> value) and set through setter (T&, value).
  template <class G, class S, class... A>
  JsonFields& Property(std::string name, G getter, S setter, A&&... attributes) {
    using M = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    JsonMemberInfo m = Getter<M>(std::move(name), getter, std::forward<A>(attributes)...);
    m.set = [getter, setter](void* o, FunctionRef<void(void*)> fill) {
      T& object = *static_cast<T*>(o);
      if constexpr (std::is_copy_constructible_v<M>) {
        M value = std::invoke(getter, static_cast<const T&>(object));
        fill(&value);
        std::invoke(setter, object, std::move(value));
      } else {
        M value{};
        fill(&value);
        std::invoke(setter, object, std::move(value));
      }
    };
    info_.members_.push_back(std::move(m));
    return *this;
  }

  // A member that is written but never read.
  template <class G, class... A>
  JsonFields& ReadOnly(std::string name, G getter, A&&... attributes) {
    using M = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    JsonMemberInfo m = Getter<M>(std::move(name), getter, std::forward<A>(attributes)...);
    m.writable = false;
    info_.members_.push_back(std::move(m));
    return *this;
  }

  // Objects are made by factory from the members named by the parameters; the other
  // members are set afterwards.
  template <class... Args>
  JsonFields& Creator(T (*factory)(Args...), std::array<JsonParameter, sizeof...(Args)> parameters) {
    static_assert(sizeof...(Args) > 0, "a creator takes at least one member");
    JsonCreatorInfo c;
    const JsonTypeInfo& (*types[])() = {&JsonTypeOf<std::remove_cvref_t<Args>>...};
    for (size_t i = 0; i < sizeof...(Args); ++i)
      c.parameters.push_back(JsonParameterInfo{parameters[i].name, types[i], parameters[i].attributes});
    c.create = [factory](void* const* arguments) -> void* {
      return Invoke(factory, arguments, std::index_sequence_for<Args...>());
    };
    info_.creator_ = std::move(c);
    return *this;
  }

  template <class F>
  JsonFields& OnSerializing(F hook) {
    info_.onSerializing_ = [hook](const void* o) { std::invoke(hook, *static_cast<const T*>(o)); };
    return *this;
  }
  template <class F>
  JsonFields& OnDeserialized(F hook) {
    info_.onDeserialized_ = [hook](void* o) { std::invoke(hook, *static_cast<T*>(o)); };
    return *this;
  }

 private:
  template <class M, class G, class... A>
  JsonMemberInfo Getter(std::string name, G getter, A&&... attributes) {
    JsonMemberInfo m;
    m.name = std::move(name);
    m.type = &JsonTypeOf<M>;
    (m.attributes.emplace_back(std::forward<A>(attributes)), ...);
    m.get = [getter](const void* o, FunctionRef<void(const void*)> use) {
      decltype(auto) value = std::invoke(getter, *static_cast<const T*>(o));
      use(&value);
    };
    return m;
  }

  template <class... Args, size_t... I>
  static void* Invoke(T (*factory)(Args...), void* const* arguments, std::index_sequence<I...>) {
    return new T(factory(std::move(*static_cast<std::remove_cvref_t<Args>*>(arguments[I]))...));
  }

  json_detail::ObjectInfo<T>& info_;
};

template <class T>
void json_detail::ObjectInfo<T>::Describe() const {
  std::call_once(once_, [this] {
    JsonFields<T> fields(const_cast<ObjectInfo<T>&>(*this));
    T::Describe(fields);
  });
}
