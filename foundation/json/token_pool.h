#pragma once
// Storage for tree tokens. A document of small objects is mostly tokens of under 128
// bytes, made and destroyed by the hundred thousand; taking them from the general heap
// made every load pay for its bookkeeping (and, when the tree went, for handing its
// pages back and faulting them in again on the next load). Tokens of up to
// kPooledTokenBytes come from 64 KB slabs of equal blocks instead, handed out in address
// order by the thread that makes them; a slab is made new once every token in it is
// gone, whichever thread frees them. A few empty slabs are kept, the rest released.
// Sanitizer builds use the general heap so that its checks still see every token.
#include <cstddef>
#include <memory>
#include <vector>

namespace json_detail {

inline constexpr std::size_t kPooledTokenBytes = 128;

void* AllocateToken(std::size_t size);
void FreeToken(void* block, std::size_t size) noexcept;

// Whether tokens are pooled (not in sanitizer builds), and the blocks of one size left in
// the calling thread's current slab; for tests.
bool TokenPoolActive();
std::size_t FreeTokenBlocks(std::size_t size);

// An allocator over the pool, for the short child lists of containers (an object's few
// members fit one block; longer lists go to the general heap).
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
