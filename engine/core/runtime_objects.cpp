// The world's object side: creation, activation (Awake/OnEnable/OnDisable), hierarchy,
// copies, and destruction. Destroyed objects stay in memory until no game callback is on
// the stack, so code that destroyed its own object can still return safely.
#include <algorithm>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/runtime.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace engine {

// The scene comes from creationParent_ if set, else from the scene being built, else from the
// active one. The new object is owned by objects_ from here on, not by the returned reference
// alone.
Ref<GameObject> Runtime::CreateGameObject(std::string name) {
  auto go = std::make_shared<GameObject>(GameObject::Key{}, std::move(name));
  go->sceneHandle_ = buildingScene_ ? buildingScene_ : activeScene_;
  objects_.push_back(go);
  bool parentActive = true;
  if (creationParent_) {
    go->transform_.parent_ = creationParent_;
    creationParent_->children_.push_back(&go->transform_);
    go->sceneHandle_ = creationParent_->gameObject().sceneHandle_;
    parentActive = creationParent_->gameObject().activeInHierarchy_;
  }
  go->activeInHierarchy_ = parentActive && go->activeSelf_;
  return Ref<GameObject>(go);
}

void Runtime::AttachComponent(GameObject& owner, std::shared_ptr<Component> component) {
  if (!component) throw ArgumentNullException("component");
  if (owner.destroyed_) throw MissingReferenceException();
  // Ownership goes to a single object, so a component that has an owner or was destroyed cannot be
  // attached again.
  if (component->gameObject_ || component->destroyed_)
    throw InvalidOperationException("The component is already attached to an object.");
  if (component->instanceId_ == 0) component->instanceId_ = NextInstanceId();
  Component& c = *component;
  c.gameObject_ = &owner;
  owner.components_.push_back(std::move(component));
  // The slot is the index the component is about to take. components_ and frameFlags_ grow
  // together, so the one number addresses both.
  c.slot_ = components_.size();
  components_.push_back(&c);
  frameFlags_.push_back(0);
  // May run Awake and OnEnable right away, so the owner, slot and flag entry must be in place
  // before it.
  RefreshComponent(c);
  FlushIfIdle();
}

// Brings a component in line with its object and its own enabled switch. Awake runs once, the
// first time the object is active, even if the component is disabled; after that, OnEnable or
// OnDisable runs only when live_ has to flip. While activation is suspended nothing happens, and a
// later refresh catches up.
void Runtime::RefreshComponent(Component& c) {
  if (suspendActivation_ > 0 || c.destroyed_ || !c.gameObject_) return;
  GameObject& go = *c.gameObject_;
  if (go.activeInHierarchy_ && !c.awoken_) {
    // Set before the call, so a refresh triggered from inside Awake does not call it again.
    c.awoken_ = true;
    Guarded([&c] { c.Awake(); });
    if (c.destroyed_) return;
  }
  // Worked out after Awake, which may have disabled the component or deactivated its object.
  const bool shouldLive = c.awoken_ && c.enabled_ && go.activeInHierarchy_ && !go.destroyed_;
  if (shouldLive && !c.live_) {
    c.live_ = true;
    SyncFrameFlags(c);
    Guarded([&c] { c.OnEnable(); });
    // startEntry_ keeps a component in the queue at most once, even if it is disabled and enabled
    // again before its Start.
    if (!c.started_ && !c.destroyed_ && c.startEntry_ == Component::kNotQueued) {
      c.startEntry_ = startQueue_.size();
      startQueue_.push_back(&c);
    }
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    SyncFrameFlags(c);
    Guarded([&c] { c.OnDisable(); });
  }
}

void Runtime::RefreshActivation(GameObject& go) {
  if (go.destroyed_) return;
  const Transform* parent = go.transform_.parent_;
  RefreshTree(go, parent ? parent->gameObject().activeInHierarchy_ : true);
  FlushIfIdle();
}

// Passes activity down the tree: an object is active only if its parent is and its own switch is
// on. Under an active root, a switched-off child makes its switched-on grandchild inactive too.
void Runtime::RefreshTree(GameObject& go, bool parentActive) {
  const bool active = parentActive && go.activeSelf_;
  const bool was = go.activeInHierarchy_;
  go.activeInHierarchy_ = active;
  // Routines stop when the object turns inactive; disabling just the component goes through
  // RefreshComponent, which leaves them running.
  if (was && !active)
    for (const auto& c : go.components_) routines_.StopAll(*c);
  if (suspendActivation_ == 0) {
    // Indexed because callbacks can attach components or children during the loop, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
      Component* c = go.components_[i].get();
      RefreshComponent(*c);
      if (go.destroyed_) return;
    }
  }
  for (std::size_t i = 0; i < go.transform_.children_.size(); ++i) {
    // Reads the member again instead of the local value, since a callback may have switched this
    // object in the meantime.
    RefreshTree(go.transform_.children_[i]->gameObject(), go.activeInHierarchy_);
    if (go.destroyed_) return;
  }
}

void Runtime::SetSceneRecursive(GameObject& go, int handle) {
  go.sceneHandle_ = handle;
  for (Transform* child : go.transform_.children_) SetSceneRecursive(child->gameObject(), handle);
}

void Runtime::SetParent(Transform& child, Transform* parent, bool worldPositionStays) {
  GameObject& go = child.gameObject();
  if (go.destroyed_) throw MissingReferenceException();
  if (parent) {
    if (parent->gameObject().destroyed_) throw MissingReferenceException();
    // Checked before anything is changed, so a refused move leaves the hierarchy as it was. A
    // cycle would make the recursive walks over children endless.
    if (parent->IsChildOf(child))
      throw InvalidOperationException("A transform cannot become a child of itself or of its own children.");
  }
  // The world pose depends on the old parent, so it has to be read before Detach.
  const Vector3 position = child.position();
  const Quaternion rotation = child.rotation();
  const Vector3 scale = child.lossyScale();
  if (child.parent_ != parent) {
    child.Detach();
    if (parent) {
      parent->children_.push_back(&child);
      child.parent_ = parent;
      // The whole subtree follows the new parent's scene. An object that becomes a root keeps the
      // scene it had.
      SetSceneRecursive(go, parent->gameObject().sceneHandle_);
    }
  }
  if (worldPositionStays) {
    child.SetPosition(position);
    child.SetRotation(rotation);
    child.localScale = parent ? Vector3::InverseScale(scale, parent->lossyScale()) : scale;
  }
  // The new parent may differ in activity from the old one, which can enable or disable the whole
  // subtree.
  RefreshActivation(go);
}

void Runtime::DontDestroyOnLoad(Object* object) {
  if (!object) throw ArgumentNullException("target");
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject_;
  if (!go || go->destroyed_ || object->destroyed_) throw MissingReferenceException();
  if (go->transform_.parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects.");
    return;
  }
  SetSceneRecursive(*go, kKeptScene);
}

// --- copies ---

Ref<GameObject> Runtime::Instantiate(const GameObject& original, Transform* parent) {
  if (original.destroyed_) throw MissingReferenceException();
  if (parent && parent->gameObject().destroyed_) throw MissingReferenceException();
  // A counter rather than a flag, so suspensions can nest. While it is above zero, attached clones
  // get no Awake or OnEnable and cannot see a half-built copy.
  ++suspendActivation_;
  Ref<GameObject> copy;
  try {
    std::vector<CopyPair> pairs;
    CopyTree(original, parent, copy, pairs);
    RedirectReferences(pairs);
  } catch (...) {
    --suspendActivation_;
    // Takes back whatever part of the tree was built. The reference is still empty if creating the
    // first object failed.
    if (copy) DestroyObjectNow(*copy);
    FlushIfIdle();
    throw;
  }
  --suspendActivation_;
  // Woken and enabled only once the whole copy exists, parents first.
  RefreshActivation(*copy);
  return copy;
}

// Copies one object with its components, then its children, depth first. Each source and copy goes
// into pairs, which RedirectReferences needs complete, since a reference may point to something
// copied later. Activity in the hierarchy is not settled here but by the refresh at the end of
// Instantiate.
void Runtime::CopyTree(const GameObject& source, Transform* parent, Ref<GameObject>& rootOut,
                       std::vector<CopyPair>& pairs) {
  Ref<GameObject> copy = CreateGameObject(source.name_);
  if (!rootOut) rootOut = copy;  // known at once, so a failed copy can be taken back
  GameObject& go = *copy;
  pairs.push_back({&source, &go});
  go.tag_ = source.tag_;
  go.layer_ = source.layer_;
  go.activeSelf_ = source.activeSelf_;
  go.transform_.localPosition = source.transform_.localPosition;
  go.transform_.localRotation = source.transform_.localRotation;
  go.transform_.localScale = source.transform_.localScale;
  if (parent) {
    // CreateGameObject may have placed the copy under creationParent_, so that link is undone
    // before the requested parent is set.
    go.transform_.Detach();
    parent->children_.push_back(&go.transform_);
    go.transform_.parent_ = parent;
    go.sceneHandle_ = parent->gameObject().sceneHandle_;
  }
  for (const auto& component : source.components_) {
    auto clone = component->Clone();
    if (!clone)
      throw NotSupportedException("A component of '" + source.name_ + "' cannot be copied: its type has no Clone.");
    Component* made = clone.get();
    AttachComponent(go, std::move(clone));
    pairs.push_back({component.get(), made});
  }
  for (const Transform* child : source.transform_.children_)
    CopyTree(child->gameObject(), &go.transform_, rootOut, pairs);
}

namespace {

// Points each reference at the copy of what it held, when that lies inside the copied tree.
class CopyRedirect final : public ReferenceVisitor {
 public:
  // The lists run in parallel, with sources in address order and each copy at its source's index.
  // Only references are kept, so both lists must outlive the visitor.
  CopyRedirect(const std::vector<const Object*>& sources, const std::vector<Object*>& copies)
      : sources_(sources), copies_(copies) {}

 protected:
  const Object* Visit(const ReferenceSlot& slot) override {
    if (!slot.target) return nullptr;
    const auto at = std::lower_bound(sources_.begin(), sources_.end(), slot.target, std::less<const Object*>());
    // lower_bound gives the first address not below the target, so equality still has to be
    // checked. With sources A, C, F in address order, C gives index 1 and its copy, while D stops
    // at F and counts as outside the tree.
    if (at == sources_.end() || *at != slot.target) return nullptr;
    return copies_[static_cast<std::size_t>(at - sources_.begin())];
  }

 private:
  const std::vector<const Object*>& sources_;
  const std::vector<Object*>& copies_;
};

}  // namespace

void Runtime::RedirectReferences(const std::vector<CopyPair>& pairs) {
  std::vector<CopyPair> sorted = pairs;
  // std::less orders unrelated pointers consistently, which a plain < does not guarantee; Visit
  // must search with the same ordering.
  std::sort(sorted.begin(), sorted.end(), [](const CopyPair& a, const CopyPair& b) { return std::less<const Object*>()(a.source, b.source); });
  std::vector<const Object*> sources;
  std::vector<Object*> copies;
  sources.reserve(sorted.size());
  copies.reserve(sorted.size());
  for (const CopyPair& p : sorted) {
    sources.push_back(p.source);
    copies.push_back(p.copy);
  }
  CopyRedirect redirect(sources, copies);
  for (const CopyPair& p : pairs)
    if (auto* component = dynamic_cast<Component*>(p.copy)) component->VisitReferences(redirect);
}

// --- destruction ---

void Runtime::Destroy(Object* object) {
  // A repeated request is ignored, so an object is queued only once.
  if (!object || object->destroyed_ || object->destroyRequested_) return;
  auto owner = object->weak_from_this().lock();
  if (!owner) return;
  object->destroyRequested_ = true;
  // The queue shares ownership until the end of the running or next frame; until then the object
  // stays live and keeps getting its callbacks.
  destroyQueue_.push_back(std::move(owner));
}

void Runtime::DestroyImmediate(Object* object) {
  if (!object || object->destroyed_) return;
  NoteChange();
  if (auto* go = dynamic_cast<GameObject*>(object))
    DestroyObjectNow(*go);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponentNow(*c);
  FlushIfIdle();
}

// Works in passes over the whole subtree: OnDisable everywhere, then OnDestroy everywhere, and
// only then removal. An OnDestroy can therefore still reach the object's other components and
// children.
void Runtime::DestroyObjectNow(GameObject& go) {
  if (go.destroyed_) return;
  DisableForDestroy(go);
  CallOnDestroy(go);
  // A callback may have destroyed this same object through DestroyImmediate, in which case the
  // removal is already done.
  if (go.destroyed_) return;
  go.transform_.Detach();
  Unregister(go);
}

void Runtime::DisableForDestroy(GameObject& go) {
  // Cleared first, so a refresh from inside a callback cannot bring a component back to life.
  go.activeInHierarchy_ = false;
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    routines_.StopAll(*c);
    if (c->live_) {
      c->live_ = false;
      SyncFrameFlags(*c);
      Guarded([c] { c->OnDisable(); });
    }
  }
  // Walks a copy, since OnDisable may reparent children. The pointers stay valid because memory is
  // released only in FlushIfIdle.
  auto children = go.transform_.children_;
  for (Transform* child : children)
    if (!child->gameObject().destroyed_) DisableForDestroy(child->gameObject());
}

void Runtime::CallOnDestroy(GameObject& go) {
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    if (c->awoken_ && !c->destroyed_) {
      c->awoken_ = false;  // once only
      Guarded([c] { c->OnDestroy(); });
    }
    // OnDestroy may have started a routine, so they are stopped once more.
    routines_.StopAll(*c);
  }
  auto children = go.transform_.children_;
  for (Transform* child : children)
    if (!child->gameObject().destroyed_) CallOnDestroy(child->gameObject());
}

// Leaves nulls instead of erasing, so loops further up the stack keep valid indices. The hole
// counters tell FlushIfIdle that there is something to close up.
void Runtime::ForgetComponent(Component& c) {
  if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
    components_[c.slot_] = nullptr;
    frameFlags_[c.slot_] = 0;
    ++componentHoles_;
  }
  if (c.startEntry_ < startQueue_.size() && startQueue_[c.startEntry_] == &c) {
    startQueue_[c.startEntry_] = nullptr;
    ++startQueueHoles_;
  }
  c.startEntry_ = Component::kNotQueued;
  c.destroyed_ = true;
  c.live_ = false;
  c.gameObject_ = nullptr;
}

void Runtime::Unregister(GameObject& go) {
  for (Transform* child : go.transform_.children_)
    if (!child->gameObject().destroyed_) Unregister(child->gameObject());
  for (const auto& c : go.components_) {
    routines_.StopAll(*c);
    ForgetComponent(*c);
  }
  go.destroyed_ = true;
  go.activeInHierarchy_ = false;
  // The object stays in objects_, still owning its components, until FlushIfIdle acts on this
  // flag.
  deadObjects_ = true;
}

void Runtime::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  routines_.StopAll(c);
  if (c.live_) {
    c.live_ = false;
    SyncFrameFlags(c);
    Guarded([&c] { c.OnDisable(); });
    if (c.destroyed_) return;
  }
  if (c.awoken_) {
    c.awoken_ = false;
    Guarded([&c] { c.OnDestroy(); });
    if (c.destroyed_) return;
  }
  routines_.StopAll(c);
  // Read before ForgetComponent clears it.
  GameObject* go = c.gameObject_;
  ForgetComponent(c);
  if (!go) return;
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      // Ownership moves to the graveyard, so a component that destroys itself from its own method
      // is not freed under it.
      graveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

// Has to follow every change to live_, started_ or slot_ of a registered component, because the
// frame loops look only at the flags. The slot check makes it do nothing for a component that was
// already forgotten.
void Runtime::SyncFrameFlags(Component& c) {
  if (c.slot_ < frameFlags_.size() && components_[c.slot_] == &c)
    frameFlags_[c.slot_] = static_cast<unsigned char>(c.live_ && c.started_ ? c.usedCallbacks_ : 0u);
}

void Runtime::CompactComponents() {
  if (componentHoles_ == 0) return;
  componentHoles_ = 0;
  std::erase(components_, nullptr);
  frameFlags_.resize(components_.size());
  // Erasing keeps the creation order but shifts indices: slots A, null, C become A, C, and C moves
  // from slot 2 to 1. The resize only cut the flags at the end, so each one is written anew.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    components_[i]->slot_ = i;
    SyncFrameFlags(*components_[i]);
  }
}

void Runtime::FlushIfIdle() {
  // Inside a frame or callback, loops may hold slot indices and destroyed objects may still be
  // executing, so the cleanup waits for a later call.
  if (inFrame_ || callbackDepth_ > 0) return;
  CompactComponents();
  if (startQueueHoles_ > 0) {
    // Only when components left the queue: building a screen adds thousands without one.
    startQueueHoles_ = 0;
    std::erase(startQueue_, nullptr);
    for (std::size_t i = 0; i < startQueue_.size(); ++i) startQueue_[i]->startEntry_ = i;
  }
  if (deadObjects_) {
    deadObjects_ = false;
    for (auto& go : objects_)
      if (go->destroyed_) graveyard_.push_back(std::move(go));
    std::erase(objects_, nullptr);
  }
  // One at a time: a destructor may destroy more.
  while (!graveyard_.empty()) {
    // Taken out and popped before the release, so the vector is consistent if the destructor adds
    // entries.
    auto last = std::move(graveyard_.back());
    graveyard_.pop_back();
    last.reset();
  }
}

}  // namespace engine
