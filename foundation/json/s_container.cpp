/*
 * Implements the editing, copying and teardown that container tokens share, on top of the storage
 * hooks each subclass supplies. An insert or replacement checks the position, settles who owns the
 * token, validates it, and only then sets the parent and sibling links and calls the storage hook.
 * Sibling links and stored order describe the same sequence, so both must change together. Copying
 * and destruction recurse through child tokens, and per-thread counters bound that recursion.
 */
#include "foundation/json/s_container.h"

#include "foundation/json_stream/json_exception.h"

namespace {

// Copies count containers (properties aside) so that a hostile tree cannot exhaust the
// stack; the limit matches the reader's.
thread_local int copyDepth = 0;

struct CopyDepthGuard {
  bool counted;
  explicit CopyDepthGuard(bool count) : counted(count) {
    if (counted && ++copyDepth > JsonMaxDepth) {
      // A constructor that throws gets no destructor call, so the count is taken back here;
      // otherwise later copies on this thread would start with too high a depth.
      --copyDepth;
      throw JsonException("The tree is nested deeper than " + std::to_string(JsonMaxDepth) +
                          " containers and cannot be copied.");
    }
  }
  ~CopyDepthGuard() {
    if (counted) --copyDepth;
  }
};

// Destruction recurses this deep, then walks the rest of the tree iteratively.
thread_local int destroyDepth = 0;
constexpr int kRecursiveDestroyDepth = 64;

}  // namespace

const SContainer::JTokenReferenceEqualityComparer SContainer::JTokenReferenceEqualityComparer::Instance{};

SToken* SContainer::First() { return ChildCount() ? ChildAt(0) : nullptr; }

SToken* SContainer::Last() {
  int n = ChildCount();
  return n ? ChildAt(n - 1) : nullptr;
}

std::mutex& SContainer::SyncRoot() const {
  std::mutex* current = syncRoot_.load(std::memory_order_acquire);
  if (current) return *current;
  auto made = std::make_unique<std::mutex>();
  // Two threads may both build a mutex, but only one exchange succeeds. The loser finds the
  // winner's pointer in current, returns that, and its own mutex is freed by made.
  if (syncRoot_.compare_exchange_strong(current, made.get(), std::memory_order_acq_rel)) return *made.release();
  return *current;
}

void SContainer::CopyChildrenFrom(const SContainer& other) {
  // Properties are not counted, so an object inside a property of another object adds two levels,
  // not three.
  CopyDepthGuard guard(other.Type() != STokenType::Property);
  // Each clone is appended at this container's own count, not at i, so the index stays valid even
  // when an override of InsertItem drops an item.
  for (int i = 0, n = other.ChildCount(); i < n; ++i) InsertItem(ChildCount(), other.ChildAt(i)->CloneToken());
}

std::unique_ptr<SToken> SContainer::EnsureParentToken(std::unique_ptr<SToken> item) {
  if (!item) return SValue::CreateNull();
  // A token owned elsewhere, this container or its own root: the caller's pointer does
  // not really own it, so keep it alive where it is and use a copy.
  if (item->parent_ || item.get() == this || (item->HasValues() && item.get() == Root())) {
    auto copy = item->CloneToken();
    (void)item.release();
    return copy;
  }
  return item;
}

void SContainer::LinkInsert(int index, std::unique_ptr<SToken> item) {
  // Both neighbours are read before the child is stored, since storing shifts the positions.
  // Inserting at 1 into [a, b] finds a as previous and b as next; at 2 it finds b and none.
  SToken* previous = index > 0 ? ChildAt(index - 1) : nullptr;
  SToken* next = index < ChildCount() ? ChildAt(index) : nullptr;
  item->parent_ = this;
  item->previous_ = previous;
  item->next_ = next;
  if (previous) previous->next_ = item.get();
  if (next) next->previous_ = item.get();
  InsertChild(index, std::move(item));
}

std::unique_ptr<SToken> SContainer::UnlinkAt(int index) {
  SToken* item = ChildAt(index);
  if (item->previous_) item->previous_->next_ = item->next_;
  if (item->next_) item->next_->previous_ = item->previous_;
  // With the parent cleared, the token counts as free, and a later insert can take it as it is
  // instead of copying it.
  item->parent_ = nullptr;
  item->previous_ = nullptr;
  item->next_ = nullptr;
  return TakeChild(index);
}

std::unique_ptr<SToken> SContainer::LinkReplace(int index, std::unique_ptr<SToken> item) {
  SToken* existing = ChildAt(index);
  SToken* previous = existing->previous_;
  SToken* next = existing->next_;
  item->parent_ = this;
  item->previous_ = previous;
  item->next_ = next;
  if (previous) previous->next_ = item.get();
  if (next) next->previous_ = item.get();
  auto old = ExchangeChild(index, std::move(item));
  old->parent_ = nullptr;
  old->previous_ = nullptr;
  old->next_ = nullptr;
  return old;
}

void SContainer::InsertItem(int index, std::unique_ptr<SToken> item) { ContainerInsertItem(index, std::move(item)); }

void SContainer::ContainerInsertItem(int index, std::unique_ptr<SToken> item) {
  // An index equal to the count is valid here and means append, unlike in CheckPosition, where a
  // count of 3 allows only 0 to 2.
  if (index < 0 || index > ChildCount())
    throw engine::ArgumentOutOfRangeException("index", "Index must be within the bounds of the List.");
  item = EnsureParentToken(std::move(item));
  ValidateToken(item.get(), nullptr);
  LinkInsert(index, std::move(item));
}

namespace {
void CheckPosition(int index, int count) {
  if (index < 0) throw engine::ArgumentOutOfRangeException("index", "Index is less than 0.");
  if (index >= count) throw engine::ArgumentOutOfRangeException("index", "Index is equal to or greater than Count.");
}
}  // namespace

bool SContainer::IsTokenUnchanged(const SToken* current, const SToken* replacement) {
  // Only scalar values are compared. A container or property is replaced even when the new token
  // has equal content.
  if (!dynamic_cast<const SValue*>(current)) return false;
  if (!replacement) return current->Type() == STokenType::Null;
  return current->Equals(replacement);
}

std::unique_ptr<SToken> SContainer::RemoveItemAt(int index) {
  CheckPosition(index, ChildCount());
  return UnlinkAt(index);
}

bool SContainer::RemoveItem(const SToken* item) {
  int index = IndexOfItem(item);
  if (index < 0) return false;
  // The returned owner is discarded, which destroys the token, so the caller's item pointer must
  // not be used after a true result.
  RemoveItemAt(index);
  return true;
}

SToken* SContainer::GetItem(int index) const {
  if (index < 0 || index >= ChildCount())
    throw engine::ArgumentOutOfRangeException(
        "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
  return ChildAt(index);
}

std::unique_ptr<SToken> SContainer::SetItem(int index, std::unique_ptr<SToken> item) {
  return ContainerSetItem(index, std::move(item));
}

std::unique_ptr<SToken> SContainer::ContainerSetItem(int index, std::unique_ptr<SToken> item) {
  CheckPosition(index, ChildCount());
  SToken* existing = ChildAt(index);
  // Nothing is linked in this case; the new item is destroyed and the old child stays, so pointers
  // to it remain valid.
  if (IsTokenUnchanged(existing, item.get())) return nullptr;
  item = EnsureParentToken(std::move(item));
  // The token about to leave is passed along so that a subclass can allow a clash with it, as
  // SObject does for a property of the same name.
  ValidateToken(item.get(), existing);
  return LinkReplace(index, std::move(item));
}

void SContainer::ClearItems() {
  std::vector<std::unique_ptr<SToken>> children;
  TakeAllChildren(children);
  for (auto& child : children) {
    // The children are already out of storage and are unlinked before the vector destroys them, so
    // none still points to this container or to a sibling.
    child->parent_ = nullptr;
    child->previous_ = nullptr;
    child->next_ = nullptr;
  }
}

std::unique_ptr<SToken> SContainer::ReplaceItem(const SToken* existing, std::unique_ptr<SToken> replacement) {
  // The parent test guarantees that the index lookup succeeds. A null result means either that
  // existing is no child here or that the value was unchanged.
  if (!existing || existing->parent_ != this) return nullptr;
  return SetItem(IndexOfItem(existing), std::move(replacement));
}

bool SContainer::ContainsItem(const SToken* item) const { return IndexOfItem(item) != -1; }

int SContainer::IndexOfItem(const SToken* item) const {
  if (!item) return -1;
  for (int i = 0, n = ChildCount(); i < n; ++i)
    if (ChildAt(i) == item) return i;
  return -1;
}

void SContainer::ValidateToken(const SToken* o, const SToken*) const {
  if (!o) throw engine::ArgumentNullException("o");
  if (o->Type() == STokenType::Property)
    throw engine::ArgumentException("Can not add " + std::string(o->TypeName()) + " to " + std::string(TypeName()) +
                                    ".");
}

void SContainer::DestroyChildren() {
  if (destroyDepth < kRecursiveDestroyDepth) {
    ++destroyDepth;
    DropChildren();
    --destroyDepth;
    return;
  }
  // Deep below: the rest of the tree is taken apart level by level.
  std::vector<std::unique_ptr<SToken>> work;
  TakeAllChildren(work);
  while (!work.empty()) {
    auto token = std::move(work.back());
    work.pop_back();
    // Emptying the container first leaves its destructor nothing to descend into when token goes
    // out of scope. The loop relies on TakeAllChildren appending to work.
    if (auto* container = dynamic_cast<SContainer*>(token.get())) container->TakeAllChildren(work);
  }
}
