#pragma once
// The process-wide board injector. Board objects never construct each other: they
// declare `Inject` fields (GAME_INJECT) and ask this facade, which makes each needed
// object on first request, keeps one instance per type and fills the marked fields.
//
//   Injector::Bind<IScoreView, ScoreView>();
//   auto core = Injector::Get<Core>();
//   Injector::ClearAll();  // the round is over: everything is released
#include <memory>
#include <typeindex>

#include "puzzle_engine/kernel/standard_injector.h"

class Injector {
 public:
  // The one injector, made on first use.
  static StandardInjector& instance();

  // Registers the object under its types and fills its marked fields.
  template <class T>
  static void Inject(const std::shared_ptr<T>& object) {
    if constexpr (engine::HasTypeName<T>) BoardTypes::Register<T>();
    instance().Inject(std::static_pointer_cast<Injection::Injectable>(object));
  }
  // The cached or newly made instance; null for a behaviour type not found in the scene.
  template <class T>
  static std::shared_ptr<T> Get() {
    return instance().Get<T>();
  }
  template <class T>
  static std::shared_ptr<T> Create() {
    return instance().Get<T>();
  }
  template <class T>
  static std::shared_ptr<T> Set(std::shared_ptr<T> value) {
    return instance().Set<T>(std::move(value));
  }
  template <class TKey, class TValue>
  static void Bind() {
    instance().Bind<TKey, TValue>();
  }
  // Whether an instance is cached under exactly T (bindings are not consulted).
  template <class T>
  static bool Has() {
    return instance().Has(typeid(T));
  }
  // Whether the dispatcher has an injected field of type T (the feature is wired in).
  template <class T>
  static bool EventsHas() {
    return instance().IsFeatureInEventsClass<T>();
  }
  // Releases and forgets the instance cached under T (KeyNotFoundException when none).
  template <class T>
  static void Remove() {
    instance().Remove(typeid(T));
  }
  template <class T>
  static Sequence<std::shared_ptr<T>> GetAll() {
    return instance().GetAll<T>();
  }
  static void ClearLocals() { instance().ClearLocals(); }
  static void ClearAll() { instance().ClearAll(); }
  static void AssertFeaturesRequirements() { instance().AssertFeaturesRequirements(); }

  // Tests only: releases everything and starts over with a fresh injector (bindings,
  // global types and wired features forgotten). The game never replaces its injector.
  static void ResetForTests();
};

#include "puzzle_engine/kernel/board_types.h"
