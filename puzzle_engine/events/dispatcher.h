#pragma once
// A board dispatcher built from one feature list. The list gives the wired fields, their
// injection (own list first, in list order, then the base's) and their registration; an
// event's call order is a row of that list. A row left out is the list's features that
// have the event's handler, in list order (found at compile time); a dispatcher writes a
// row of its own only where an event's order differs.
//
//   #define SAMPLE_FEATURES(X) X(Sparkle, sparkle) X(Echo, echo)
//   GAME_FEATURE_LIST(SampleFeatureList, SAMPLE_FEATURES)
//
//   class SampleEvents : public Dispatcher<Events, SampleFeatureList> {
//     void PostInit() override { Notify<on::PostInit>(); }                     // list order
//     void Hit(...) override { Notify<on::Hit, Row<Echo, Sparkle>>(s, m); }   // its own order
//   };
//
// The walks: Notify calls every feature of the row; Offer stops at the first that answers
// true (the chain events), OfferToAll asks all whatever they answer; Answer returns the
// row's first answer. An empty row calls nobody and answers the neutral value given.
// A missing feature (a dispatcher made outside the injector) throws NullReferenceException.
#include <type_traits>
#include <utility>

#include "engine/runtime/exceptions.h"
#include "foundation/injection/inject.h"
#include "puzzle_engine/kernel/injector.h"

namespace dispatch {

// Features in call order (a row), or a dispatcher's whole list.
template <class... Fs>
struct Row {};

template <class F, class... Fs>
inline constexpr bool kOneOf = (std::is_same_v<F, Fs> || ...);

template <class... Fs>
struct Distinct : std::true_type {};
template <class F, class... Fs>
struct Distinct<F, Fs...> : std::bool_constant<!kOneOf<F, Fs...> && Distinct<Fs...>::value> {};

// Whether every feature of the row is in the list, each once.
template <class RowT, class ListT>
inline constexpr bool kRowFits = false;
template <class... Rs, class... Ls>
inline constexpr bool kRowFits<Row<Rs...>, Row<Ls...>> = (kOneOf<Rs, Ls...> && ...) && Distinct<Rs...>::value;

template <class ListT>
inline constexpr bool kListDistinct = false;
template <class... Ls>
inline constexpr bool kListDistinct<Row<Ls...>> = Distinct<Ls...>::value;

// The list's features that have the handler for these arguments, in list order.
template <class Handler, class ListT, class... Args>
struct HandlersOf;
template <class Handler, class... Args>
struct HandlersOf<Handler, Row<>, Args...> {
  using type = Row<>;
};
template <class Handler, class F, class... Fs, class... Args>
struct HandlersOf<Handler, Row<F, Fs...>, Args...> {
  template <class... Rs>
  static Row<F, Rs...> Prepend(Row<Rs...>);
  using Rest = typename HandlersOf<Handler, Row<Fs...>, Args...>::type;
  using type = std::conditional_t < requires(F& f, Args&... args) { Handler::Call(f, args...); }
  , decltype(Prepend(Rest{})), Rest > ;
};

// Drops the leading marker a list macro starts with (see GAME_FEATURE_LIST).
template <class Marker, class... Fs>
using ListAfter = Row<Fs...>;

// The row a walk uses when the dispatcher names none.
struct DefaultRow {};

}  // namespace dispatch

// An event's handler: `on::PostInit` calls `feature.OnPostInit(args...)`.
#define GAME_EVENT_HANDLER(Event)                                                                        \
  struct Event {                                                                                         \
    template <class F, class... A>                                                                       \
    static auto Call(F& feature, A&&... args) -> decltype(feature.On##Event(std::forward<A>(args)...)) { \
      return feature.On##Event(std::forward<A>(args)...);                                                \
    }                                                                                                    \
  };

// One dispatcher's features: `GAME_FEATURE_LIST(Name, LIST)` where LIST(X) expands to
// X(Type, field) once per feature, in injection order.
#define GAME_FEATURE_FIELD_(Type, field) Type* field = nullptr;
#define GAME_FEATURE_TYPE_(Type, field) , Type
#define GAME_FEATURE_SLOT_(Type, field) \
  Type*& Slot(std::type_identity<Type>) { return field; }
#define GAME_FEATURE_FILL_(Type, field) filler.Fill(field);
#define GAME_FEATURE_LIST(Name, LIST)                                                \
  struct Name {                                                                      \
    LIST(GAME_FEATURE_FIELD_)                                                        \
    using Types = ::dispatch::ListAfter<void LIST(GAME_FEATURE_TYPE_)>;              \
    LIST(GAME_FEATURE_SLOT_)                                                         \
    void FillFeatures(::Injection::FieldFiller& filler) { LIST(GAME_FEATURE_FILL_) } \
  };

template <class Base, class List>
class Dispatcher : public Base, public List {
  static_assert(dispatch::kListDistinct<typename List::Types>, "a feature appears once in a dispatcher's list");

 public:
  using FeatureTypes = typename List::Types;
  // What RegisterInjected registers: the list, then the base's fields.
  using InjectedTypes = FeatureTypes;
  using InjectedBase = Base;

  void InjectFields(Injection::FieldFiller& filler) override {
    List::FillFeatures(filler);
    auto base = filler.ForBase();
    Base::InjectFields(base);
  }

  // Makes the board injector know the dispatcher and every feature of its list.
  template <class Self>
  static void Register() {
    static_assert(std::is_base_of_v<Dispatcher, Self>);
    BoardTypes::RegisterDispatcher<Self>();
    BoardTypes::RegisterInjected<Self>();
  }

 protected:
  template <class... Fs>
  using Row = dispatch::Row<Fs...>;

  template <class Handler, class RowT = dispatch::DefaultRow, class... Args>
  void Notify(Args&&... args) {
    Walk<Handler, RowT, Args...>([&](auto& feature) {
      Handler::Call(feature, args...);
      return false;
    });
  }

  template <class Handler, class RowT = dispatch::DefaultRow, class... Args>
  bool Offer(bool neutral, Args&&... args) {
    bool answer = neutral;
    Walk<Handler, RowT, Args...>([&](auto& feature) {
      answer = Handler::Call(feature, args...);
      return answer;
    });
    return answer;
  }

  template <class Handler, class RowT = dispatch::DefaultRow, class... Args>
  bool OfferToAll(bool neutral, Args&&... args) {
    bool any = false, asked = false;
    Walk<Handler, RowT, Args...>([&](auto& feature) {
      asked = true;
      any = Handler::Call(feature, args...) || any;
      return false;
    });
    return asked ? any : neutral;
  }

  template <class Handler, class RowT = dispatch::DefaultRow, class T, class... Args>
  T Answer(T neutral, Args&&... args) {
    Walk<Handler, RowT, Args...>([&](auto& feature) {
      neutral = Handler::Call(feature, args...);
      return true;
    });
    return neutral;
  }

  // Calls fn(feature) for each feature of the row, for events whose handlers need more
  // than the same arguments.
  template <class RowT, class Fn>
  void Each(Fn&& fn) {
    EachOf(RowT{}, [&](auto& feature) {
      fn(feature);
      return false;
    });
  }

 private:
  template <class Handler, class RowT, class... Args>
  using RowFor = std::conditional_t<std::is_same_v<RowT, dispatch::DefaultRow>,
                                    typename dispatch::HandlersOf<Handler, FeatureTypes, Args...>::type, RowT>;

  template <class Handler, class RowT, class... Args, class Step>
  void Walk(Step&& step) {
    EachOf(RowFor<Handler, RowT, Args...>{}, step);
  }

  // step(feature) answers true to end the walk.
  template <class... Fs, class Step>
  void EachOf(dispatch::Row<Fs...>, Step&& step) {
    static_assert(dispatch::kRowFits<dispatch::Row<Fs...>, FeatureTypes>,
                  "a row names only features of the dispatcher's list, each once");
    (void)(step(Wired<Fs>()) || ...);
  }

  template <class F>
  F& Wired() {
    F* feature = static_cast<List&>(*this).Slot(std::type_identity<F>{});
    if (!feature) throw engine::NullReferenceException();
    return *feature;
  }
};
