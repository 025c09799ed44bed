#pragma once
// A token that holds other tokens. Every edit keeps the parent and sibling links right
// and runs all its checks before it changes a link, so a failing edit leaves the tree
// as it was. Content added by value follows one rule: a token is used as it is (an
// attached one is copied), a sequence adds its items one by one (nested sequences
// flatten), anything else becomes an SValue of that scalar (none gives a null value).
#include <atomic>
#include <iterator>
#include <memory>
#include <mutex>
#include <ranges>
#include <type_traits>
#include <vector>

#include "foundation/json/s_enumerable.h"
#include "foundation/json/s_token.h"
#include "foundation/json/s_value.h"

class SContainer : public SToken {
 public:
  ~SContainer() override { std::unique_ptr<std::mutex> owned(syncRoot_.load()); }

  bool HasValues() const override { return ChildCount() > 0; }
  SToken* First() override;
  SToken* Last() override;
  SEnumerable<SToken> Children() const override { return SEnumerable<SToken>(this); }
  int Count() const { return ChildCount(); }

  // Appends content (a token, a sequence or a scalar) by the content rule.
  template <class T>
  void Add(T&& content) {
    AddAt(ChildCount(), std::forward<T>(content));
  }

  // The editing operations.
  virtual void InsertItem(int index, std::unique_ptr<SToken> item);
  virtual std::unique_ptr<SToken> RemoveItemAt(int index);
  virtual bool RemoveItem(const SToken* item);
  virtual SToken* GetItem(int index) const;
  // Returns the replaced child, or none when the new item equals it (nothing changes).
  virtual std::unique_ptr<SToken> SetItem(int index, std::unique_ptr<SToken> item);
  virtual void ClearItems();
  // Puts replacement where existing is, when existing is a child of this container;
  // returns the replaced token.
  virtual std::unique_ptr<SToken> ReplaceItem(const SToken* existing, std::unique_ptr<SToken> replacement);
  virtual bool ContainsItem(const SToken* item) const;
  virtual int IndexOfItem(const SToken* item) const;
  // Fails when o may not be put here (existing is the token it would replace).
  virtual void ValidateToken(const SToken* o, const SToken* existing) const;

  // The lock object of the untyped collection view, made on first request.
  std::mutex& SyncRoot() const;

  // Compares tokens by identity and hashes them by their own hash (0 for none).
  struct JTokenReferenceEqualityComparer {
    bool operator()(const SToken* a, const SToken* b) const { return a == b; }
    std::size_t operator()(const SToken* t) const { return t ? t->GetHashCode() : 0; }
    static const JTokenReferenceEqualityComparer Instance;
  };

 protected:
  SContainer() = default;
  // Copies the children of another container through the normal add path.
  void CopyChildrenFrom(const SContainer& other);

  // The child storage each container supplies.
  virtual int ChildCount() const = 0;
  virtual SToken* ChildAt(int index) const = 0;
  virtual void InsertChild(int index, std::unique_ptr<SToken> child) = 0;
  virtual std::unique_ptr<SToken> TakeChild(int index) = 0;
  virtual std::unique_ptr<SToken> ExchangeChild(int index, std::unique_ptr<SToken> child) = 0;
  virtual void TakeAllChildren(std::vector<std::unique_ptr<SToken>>& into) = 0;
  // Destroys the children where they are.
  virtual void DropChildren() = 0;

  // The parent check: none becomes a null value; the container itself or its root is
  // copied (an attached token cannot arrive here: it is owned by its parent).
  std::unique_ptr<SToken> EnsureParentToken(std::unique_ptr<SToken> item);
  // Link and unlink without checks.
  void LinkInsert(int index, std::unique_ptr<SToken> item);
  std::unique_ptr<SToken> UnlinkAt(int index);
  std::unique_ptr<SToken> LinkReplace(int index, std::unique_ptr<SToken> item);
  // The base editing operations, for subclasses that replace them and still need them.
  void ContainerInsertItem(int index, std::unique_ptr<SToken> item);
  std::unique_ptr<SToken> ContainerSetItem(int index, std::unique_ptr<SToken> item);
  // Whether setting replacement over current changes nothing (equal values).
  static bool IsTokenUnchanged(const SToken* current, const SToken* replacement);
  // Destroys children without recursing deeply, whatever the tree's depth.
  void DestroyChildren();

  template <class T>
  int AddAt(int index, T&& content);

 private:
  mutable std::atomic<std::mutex*> syncRoot_{nullptr};
  friend SToken* SFirstChildOf(const SContainer*);
};

GAME_TYPE_NAME(SContainer, "SContainer")

namespace stoken_detail {

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {
  using element = T;
};

// A pointer to a node that is not statically a tree token.
template <class T>
constexpr bool IsForeignNodePtr = [] {
  if constexpr (IsUniquePtr<T>::value)
    return !std::is_base_of_v<SToken, typename IsUniquePtr<T>::element>;
  else
    return false;
}();

template <class T>
constexpr bool IsTextLike = std::is_convertible_v<T, std::string_view> || std::is_same_v<std::decay_t<T>, char*> ||
                            std::is_same_v<std::decay_t<T>, const char*>;

template <class T>
concept ContentSequence =
    std::ranges::input_range<T> && !IsTextLike<T> && !std::is_same_v<std::remove_cvref_t<T>, JsonBytes> &&
    !std::is_base_of_v<SToken, std::remove_cvref_t<T>>;

}  // namespace stoken_detail

template <class T>
int SContainer::AddAt(int index, T&& content) {
  using D = std::remove_cvref_t<T>;
  if constexpr (stoken_detail::IsUniquePtr<D>::value) {
    using E = typename stoken_detail::IsUniquePtr<D>::element;
    static_assert(std::is_base_of_v<JSONNode, E>, "only tree tokens can be added");
    if constexpr (std::is_base_of_v<SToken, E>) {
      InsertItem(index, std::unique_ptr<SToken>(std::move(content)));
    } else {
      InsertItem(index, SToken::FromNode(std::move(content)));
    }
    return index + 1;
  } else if constexpr (std::is_base_of_v<SToken, D>) {
    InsertItem(index, content.CloneToken());
    return index + 1;
  } else if constexpr (stoken_detail::ContentSequence<T>) {
    for (auto&& item : content) {
      if constexpr (std::is_rvalue_reference_v<T&&>)
        index = AddAt(index, std::move(item));
      else
        index = AddAt(index, item);
    }
    return index;
  } else {
    InsertItem(index, std::make_unique<SValue>(std::forward<T>(content)));
    return index + 1;
  }
}

// The first child, for walking the children through the sibling links.
inline SToken* SFirstChildOf(const SContainer* container) {
  return container->ChildCount() ? container->ChildAt(0) : nullptr;
}
