#pragma once
// Class attributes of the board object model, declared next to the class at namespace
// scope (outside any namespace). Being specialisations, they belong to the class that
// declares them only: a subclass does not inherit them.
//
//   class Settings : public Model { ... };
//   GAME_BOARD_GLOBAL(Settings)                  // cached instances survive ClearLocals
//   GAME_BOARD_REGISTER_AS(BoardView, IBoardView) // also cached (and scene-found) as IBoardView
//   GAME_BOARD_REQUIRES_FEATURES(Core, Gem, Spawner)
//
// `Inject` fields are declared with GAME_INJECT (foundation/injection/inject.h).
#include <any>
#include <cstdint>
#include <type_traits>

template <class... Ts>
struct BoardTypeList {};

template <class T>
struct Global : std::false_type {};

template <class T>
struct RegisterAs {
  using type = void;
};

template <class T>
struct RequiresFeatures {
  using requirements = BoardTypeList<>;
};

// Declarative only: nothing in the engine reads these two.
struct PriorityAttribute {
  std::int32_t value = 0;
};
struct DefaultAttribute {
  std::any value;
};

#define GAME_BOARD_GLOBAL(Type) \
  template <>                   \
  struct Global<Type> : std::true_type {};

#define GAME_BOARD_REGISTER_AS(Type, As) \
  template <>                            \
  struct RegisterAs<Type> {              \
    using type = As;                     \
  };

#define GAME_BOARD_REQUIRES_FEATURES(Type, ...)     \
  template <>                                       \
  struct RequiresFeatures<Type> {                   \
    using requirements = BoardTypeList<__VA_ARGS__>; \
  };
