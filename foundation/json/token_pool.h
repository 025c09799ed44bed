#pragma once
// Storage for tree tokens. A document of small objects is mostly tokens of under 128
// bytes, made and destroyed by the hundred thousand; taking them from the general heap
// made every load pay for its bookkeeping (and, when the tree went, for handing its
// pages back and faulting them in again on the next load). Tokens of up to
// kPooledTokenBytes come from per-thread free lists of equal blocks carved from 64 KB
// slabs instead; a block freed on another thread joins that thread's lists. Slabs are
// kept for reuse, never returned: the pool holds at most the most tokens ever alive at
// once. Sanitizer builds use the general heap so that its checks still see every token.
#include <cstddef>
#include <memory>
#include <vector>

namespace json_detail {

inline constexpr std::size_t kPooledTokenBytes = 128;

void* AllocateToken(std::size_t size);
void FreeToken(void* block, std::size_t size) noexcept;

// Whether tokens are pooled (not in sanitizer builds), and the free blocks of one size
// held by the calling thread; for tests.
bool TokenPoolActive();
std::size_t FreeTokenBlocks(std::size_t size);

// An allocator over the pool, for the short child lists of containers (an object's few
// members fit one block; longer lists go to the general heap as before).
template <class T>
struct TokenAllocator {
  using value_type = T;
  TokenAllocator() = default;
  template <class U>
  TokenAllocator(const TokenAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateToken(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreeToken(p, n * sizeof(T)); }
  friend bool operator==(const TokenAllocator&, const TokenAllocator&) { return true; }
};

}  // namespace json_detail

class SToken;
// A container's children.
using TokenList = std::vector<std::unique_ptr<SToken>, json_detail::TokenAllocator<std::unique_ptr<SToken>>>;
