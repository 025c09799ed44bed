/*
 * Implements an object token as a container whose children are properties with unique names.
 * Lookups by name go through properties_, while inserts pass through InsertItem and ValidateToken,
 * which keep out comments, other token types and duplicate names. The node-typed overloads convert
 * or cast and then use the token-typed ones. Change handlers live in a separate block that is
 * created on first subscription and guarded by its own mutex.
 */
#include "foundation/json/s_object.h"

// Change handlers are not copied; the new object starts with none.
SObject::SObject(const SObject& other) : SContainer(), JSONObject() { CopyChildrenFrom(other); }

SObject::~SObject() {
  DestroyChildren();
  std::unique_ptr<Handlers> owned(propertyChanged_.load());
}

SToken* SObject::Item(const SKey& key) {
  switch (key.GetKind()) {
    case SKey::Kind::Name:
      return (*this)[key.Name()];
    case SKey::Kind::None:
      throw engine::ArgumentNullException("o");
    // Positions end up here too, so indexing an object with 0 throws, with "0" in the message.
    // GetItem and PairAt are the access by position.
    default:
      throw engine::ArgumentException("Accessed SObject values with invalid key value: " + key.Text() +
                                      ". Object property name expected.");
  }
}

SToken* SObject::operator[](std::string_view propertyName) const {
  SProperty* property = Property(propertyName);
  return property ? property->Value() : nullptr;
}

void SObject::Set(std::string_view propertyName, std::unique_ptr<JSONNode> value) {
  // The converted token selects the template overload of Set, so this does not call itself again.
  Set(propertyName, FromNode(std::move(value)));
}

void SObject::Add(std::string_view key, std::unique_ptr<JSONNode> value) { Add(key, FromNode(std::move(value))); }

std::vector<SProperty*> SObject::Properties() const {
  std::vector<SProperty*> out;
  out.reserve(properties_.Count());
  for (int i = 0; i < properties_.Count(); ++i) out.push_back(properties_.PropertyAt(i));
  return out;
}

std::vector<SToken*> SObject::PropertyValues() const {
  std::vector<SToken*> out;
  out.reserve(properties_.Count());
  for (int i = 0; i < properties_.Count(); ++i) out.push_back(properties_.PropertyAt(i)->Value());
  return out;
}

bool SObject::Remove(std::string_view propertyName) {
  SProperty* property = Property(propertyName);
  if (!property) return false;
  property->Remove();
  return true;
}

bool SObject::TryGetValue(std::string_view key, SToken*& value) const {
  SProperty* property = Property(key);
  value = property ? property->Value() : nullptr;
  // The result reports whether the property exists, independent of its value; on a miss value is
  // set to null.
  return property != nullptr;
}

bool SObject::TryGetValue(std::string_view key, JSONNode*& value) {
  // A separate variable is needed because a JSONNode pointer cannot be bound to an SToken pointer
  // reference; the assignment below converts it.
  SToken* token = nullptr;
  bool found = static_cast<const SObject*>(this)->TryGetValue(key, token);
  value = token;
  return found;
}

std::vector<SToken*> SObject::TokenValues() const { throw engine::NotImplementedException(); }

SObject::Handlers& SObject::EnsureHandlers() {
  Handlers* current = propertyChanged_.load(std::memory_order_acquire);
  if (current) return *current;
  auto made = std::make_unique<Handlers>();
  // If another thread installed its block first, the exchange fails, current receives that block
  // and the one made here is freed.
  if (propertyChanged_.compare_exchange_strong(current, made.get(), std::memory_order_acq_rel)) return *made.release();
  return *current;
}

std::uint64_t SObject::AddPropertyChanged(PropertyChangedHandler handler) {
  Handlers& h = EnsureHandlers();
  std::lock_guard lock(h.mutex);
  // Ids start at 1 and are not reused: after adding 1 and 2 and removing 1, the next handler gets
  // 3.
  std::uint64_t id = h.nextId++;
  h.list.emplace_back(id, std::move(handler));
  return id;
}

bool SObject::RemovePropertyChanged(std::uint64_t handlerId) {
  Handlers* h = propertyChanged_.load(std::memory_order_acquire);
  if (!h) return false;
  std::lock_guard lock(h->mutex);
  for (auto it = h->list.begin(); it != h->list.end(); ++it) {
    if (it->first == handlerId) {
      h->list.erase(it);
      return true;
    }
  }
  return false;
}

void SObject::OnPropertyChanged(const std::string& propertyName) {
  Handlers* h = propertyChanged_.load(std::memory_order_acquire);
  if (!h) return;
  std::vector<PropertyChangedHandler> handlers;
  {
    std::lock_guard lock(h->mutex);
    // The handlers are copied under the lock and called after it is released, so a handler may
    // subscribe or unsubscribe without deadlocking. One removed during a notification can still be
    // called by it.
    for (const auto& [id, handler] : h->list) handlers.push_back(handler);
  }
  for (const auto& handler : handlers) handler(*this, propertyName);
}

std::vector<std::string> SObject::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(properties_.Count());
  for (int i = 0; i < properties_.Count(); ++i) keys.push_back(properties_.PropertyAt(i)->Name());
  return keys;
}

std::vector<JSONNode*> SObject::Values() {
  std::vector<JSONNode*> values;
  values.reserve(properties_.Count());
  for (int i = 0; i < properties_.Count(); ++i) values.push_back(properties_.PropertyAt(i)->Value());
  return values;
}

bool SObject::Contains(const JSONNodePair& item) const {
  SProperty* property = Property(item.first);
  // The values are compared by address, so an equal but separate token does not match. Remove with
  // a pair depends on this as well.
  return property && static_cast<JSONNode*>(property->Value()) == item.second;
}

bool SObject::Remove(const JSONNodePair& item) {
  if (!Contains(item)) return false;
  return Remove(item.first);
}

void SObject::CopyTo(std::span<JSONNodePair> array, int arrayIndex) const {
  if (array.data() == nullptr) throw engine::ArgumentNullException("array");
  if (arrayIndex < 0) throw engine::ArgumentOutOfRangeException("arrayIndex", "arrayIndex is less than 0.");
  // Offset 0 is let through even for a zero-length array, so that an empty object can be copied
  // into it.
  if (arrayIndex >= static_cast<int>(array.size()) && arrayIndex != 0)
    throw engine::ArgumentException("arrayIndex is equal to or greater than the length of array.");
  // An array of 5 with offset 3 has room for 2, so three properties fail here, before anything is
  // written.
  if (Count() > static_cast<int>(array.size()) - arrayIndex)
    throw engine::ArgumentException(
        "The number of elements in the source SObject is greater than the available space from arrayIndex to the "
        "end of the destination array.");
  for (int i = 0; i < properties_.Count(); ++i) {
    SProperty* p = properties_.PropertyAt(i);
    array[arrayIndex + i] = JSONNodePair(p->Name(), p->Value());
  }
}

JSONNodePair SObject::PairAt(int index) {
  // The cast relies on ValidateToken admitting nothing but properties.
  SProperty* p = static_cast<SProperty*>(GetItem(index));
  return JSONNodePair(p->Name(), p->Value());
}

void SObject::InsertItem(int index, std::unique_ptr<SToken> item) {
  // A comment is destroyed without an error, and its index is not checked.
  if (item && item->Type() == STokenType::Comment) return;
  ContainerInsertItem(index, std::move(item));
}

void SObject::ValidateToken(const SToken* o, const SToken* existing) const {
  if (!o) throw engine::ArgumentNullException("o");
  if (o->Type() != STokenType::Property)
    throw engine::ArgumentException("Can not add " + std::string(o->TypeName()) + " to " + std::string(TypeName()) +
                                    ".");
  const auto* property = static_cast<const SProperty*>(o);
  // The old property is still in the collection at this point, so the duplicate test would reject
  // a replacement that keeps its name. Replacing "a" by another "a" passes here; replacing it by
  // "b" fails if "b" exists.
  if (existing && static_cast<const SProperty*>(existing)->Name() == property->Name()) return;
  if (properties_.Contains(property->Name()))
    throw engine::ArgumentException("Can not add property " + property->Name() + " to " + std::string(TypeName()) +
                                    ". Property with the same name already exists on object.");
}
