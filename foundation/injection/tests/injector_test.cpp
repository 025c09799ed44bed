/*
 * Checks the injector's rules: lookup by exact type, replacement of bindings, the parent chain,
 * null bindings, misses and fields private to a base. The helper types stand for services and for
 * objects with marked fields. Recorder writes its name into a bound Journal whenever it is
 * injected, which makes the order of PostBindings visible. The tests bind first and inject
 * afterwards, since a field is looked up at the moment it is filled.
 */
#include "foundation/injection/injector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/injection/context.h"

namespace injector_test {
struct IService {
  virtual ~IService() = default;
};
struct Service : IService {};
struct Other {};
// Has no registered type name; it is only passed to Inject, which never looks it up.
struct Unnamed {};

// Records the order in which PostBindings reaches the bound services.
struct Journal {
  std::vector<std::string> entries;
};

// Needs a non-null Journal bound in the injector, because the pointer is used as soon as it is
// filled.
struct Recorder : Injection::Injectable {
  explicit Recorder(std::string name) : name(std::move(name)) {}
  std::string name;
  Journal* journal = nullptr;
  void InjectFields(Injection::FieldFiller& filler) override {
    filler.Fill(journal);
    journal->entries.push_back(name);
  }
};

// The field order matters: the test of the first miss relies on service being filled before other,
// and injector last.
struct Holder : Injection::Injectable {
  std::shared_ptr<IService> service;
  Other* other = nullptr;
  Injection::Injector* injector = nullptr;
  GAME_INJECT(Injection::Injectable, service, other, injector)
};

struct ClassTyped : Injection::Injectable {
  std::shared_ptr<Service> service;
  GAME_INJECT(Injection::Injectable, service)
};

// Inherits the empty InjectFields, so injecting it asks the injector for nothing.
struct Plain : Injection::Injectable {
  int untouched = 7;
};

// A base whose injected field is private: filled for a Base, not for a Derived.
class PrivateBase : public Injection::Injectable {
 public:
  void InjectFields(Injection::FieldFiller& filler) override {
    // The macro in a derived class passes a filler made by ForBase, for which IsOwnClass is false,
    // so secret_ is skipped there while shared is still filled.
    if (filler.IsOwnClass()) filler.Fill(secret_);
    filler.Fill(shared);
  }
  Other* Secret() const { return secret_; }
  std::shared_ptr<IService> shared;

 private:
  Other* secret_ = nullptr;
};
struct DerivedFromPrivate : PrivateBase {
  Journal* journal = nullptr;
  GAME_INJECT(PrivateBase, journal)
};
}  // namespace injector_test

GAME_TYPE_NAME(injector_test::IService, "Game.Tests.IService")
GAME_TYPE_NAME(injector_test::Service, "Game.Tests.Service")
GAME_TYPE_NAME(injector_test::Other, "Game.Tests.Other")
GAME_TYPE_NAME(injector_test::Journal, "Game.Tests.Journal")
GAME_TYPE_NAME(injector_test::Recorder, "Game.Tests.Recorder")

namespace Injection {
namespace {

using namespace injector_test;

// Returns the message of the expected exception. An action that throws nothing fails the test and
// gives an empty text; an exception of another type passes through.
std::string MissMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const InjectorException& e) {
    EXPECT_EQ(e.TypeName(), "Injection.InjectorException");
    return e.Message();
  }
  ADD_FAILURE() << "no InjectorException";
  return {};
}

TEST(Injector, lookups_use_the_exact_bound_type) {
  Injector injector;
  auto service = std::make_shared<Service>();
  injector.Bind<IService>(service);
  EXPECT_EQ(injector.GetInstance<IService>(), service);
  // The instance is a Service, but it was bound as IService, and only that key finds it.
  EXPECT_EQ(MissMessage([&] { injector.GetInstance<Service>(); }),
            "Could not get Game.Tests.Service from injector");

  ClassTyped typed;
  EXPECT_EQ(MissMessage([&] { injector.Inject(typed); }), "Could not get Game.Tests.Service from injector");
}

TEST(Injector, a_later_binding_replaces_the_earlier_and_keeps_its_place) {
  Injector injector;
  Journal journal;
  // The journal lives on the stack, so the deleter does nothing.
  injector.Bind<Journal>(std::shared_ptr<Journal>(&journal, [](Journal*) {}));
  injector.Bind<Recorder>(std::make_shared<Recorder>("first"));
  injector.Bind<IService>(std::make_shared<Service>());
  injector.Bind<Other>(std::make_shared<Other>());
  auto second = std::make_shared<Recorder>("second");
  injector.Bind<Recorder>(second);
  EXPECT_EQ(injector.GetInstance<Recorder>(), second);

  auto third = std::make_shared<Recorder>("third");
  injector.Bind<Recorder>(third);  // still the second binding's position
  struct Tail : Injectable {
    Journal* journal = nullptr;
    void InjectFields(FieldFiller& filler) override {
      filler.Fill(journal);
      journal->entries.push_back("tail");
    }
  };
  injector.Bind<Tail>(std::make_shared<Tail>());
  injector.PostBindings();
  // "first" and "second" are absent because each rebinding replaced the Recorder entry. The
  // Service and Other entries add nothing, as neither type is Injectable.
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"third", "tail"}));
}

TEST(Injector, an_instance_bound_under_two_types_is_injected_once_per_binding) {
  Injector injector;
  Journal journal;
  injector.Bind<Journal>(std::shared_ptr<Journal>(&journal, [](Journal*) {}));
  auto recorder = std::make_shared<Recorder>("twice");
  injector.Bind<Recorder>(recorder);
  // The same object under a second key makes a second entry, and PostBindings goes by entries, not
  // by objects.
  injector.Bind<Injectable>(recorder);
  injector.PostBindings();
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"twice", "twice"}));
}

TEST(Injector, the_parent_answers_what_the_child_lacks_and_the_child_wins_otherwise) {
  Context root;
  // Keeps a pointer to the root's injector, so the root must outlive the child; declaring it first
  // ensures that.
  Context child(&root);
  auto rootService = std::make_shared<Service>();
  auto childOther = std::make_shared<Other>();
  root.Injector.Bind<IService>(rootService);
  root.Injector.Bind<Other>(std::make_shared<Other>());
  child.Injector.Bind<Other>(childOther);

  // Its service is found only in the root, while other is bound in both and must come from the
  // child.
  Holder holder;
  child.Injector.Inject(holder);
  EXPECT_EQ(holder.service, rootService);
  EXPECT_EQ(holder.other, childOther.get());
  // The injector field receives the injector doing the injection, not the root.
  EXPECT_EQ(holder.injector, &child.Injector);
  EXPECT_EQ(child.Injector.ParentInjector(), &root.Injector);
}

TEST(Injector, a_null_binding_is_found_without_asking_the_parent) {
  Context root;
  Context child(&root);
  root.Injector.Bind<IService>(std::make_shared<Service>());
  child.Injector.Bind<IService>(std::shared_ptr<IService>());
  // Holder asks for Other as well; without this binding the injection would throw at that field.
  child.Injector.Bind<Other>(std::shared_ptr<Other>());
  Holder holder;
  // Filled beforehand, so the null checked below can only come from the injection overwriting it.
  holder.service = std::make_shared<Service>();
  child.Injector.Inject(holder);
  EXPECT_EQ(holder.service, nullptr);
}

TEST(Injector, the_first_miss_ends_injection_and_keeps_earlier_fields) {
  Injector injector;
  auto service = std::make_shared<Service>();
  injector.Bind<IService>(service);
  Holder holder;
  // service is filled, then other misses and throws, so injector is never reached although the
  // injector's own binding could have answered it.
  EXPECT_EQ(MissMessage([&] { injector.Inject(holder); }), "Could not get Game.Tests.Other from injector");
  EXPECT_EQ(holder.service, service);
  EXPECT_EQ(holder.injector, nullptr);
}

TEST(Injector, objects_without_declared_fields_need_no_binding) {
  Injector injector;
  Plain plain;
  injector.Inject(plain);
  EXPECT_EQ(plain.untouched, 7);
  Unnamed unrelated;
  // Takes the template overload: Unnamed is neither Injectable nor polymorphic, so no target is
  // found and the call does nothing.
  injector.Inject(unrelated);
}

TEST(Injector, fields_private_to_a_base_are_left_out_for_derived_objects) {
  Injector injector;
  Journal journal;
  auto other = std::make_shared<Other>();
  auto service = std::make_shared<Service>();
  injector.Bind<Other>(other);
  injector.Bind<IService>(service);
  injector.Bind<Journal>(std::shared_ptr<Journal>(&journal, [](Journal*) {}));

  PrivateBase base;
  // The object's own class is PrivateBase here, so the private field is filled.
  injector.Inject(base);
  EXPECT_EQ(base.Secret(), other.get());

  DerivedFromPrivate derived;
  // Fills journal first, then passes to PrivateBase with a base filler, which fills shared and
  // leaves the private field null.
  injector.Inject(derived);
  EXPECT_EQ(derived.journal, &journal);
  EXPECT_EQ(derived.shared, service);
  EXPECT_EQ(derived.Secret(), nullptr);
}

TEST(Injector, services_bound_under_an_interface_are_injected_through_their_class) {
  struct Backend : IService, Injectable {
    Other* other = nullptr;
    GAME_INJECT(Injectable, other)
  };
  Injector injector;
  auto other = std::make_shared<Other>();
  auto backend = std::make_shared<Backend>();
  // Bind sees only an IService pointer, which is unrelated to Injectable; the dynamic_cast in
  // InjectableOf finds the Injectable part through the object's real class.
  injector.Bind<IService>(backend);
  // Bound after the service that needs it, which works because fields are filled only in
  // PostBindings.
  injector.Bind<Other>(other);
  injector.PostBindings();
  EXPECT_EQ(backend->other, other.get());
}

}  // namespace
}  // namespace Injection
