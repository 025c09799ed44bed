#include "foundation/json/token_pool.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define GAME_TOKEN_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define GAME_TOKEN_POOL 0
#endif
#endif
#ifndef GAME_TOKEN_POOL
#define GAME_TOKEN_POOL 1
#endif

namespace json_detail {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = kPooledTokenBytes / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kHeaderBytes = 64;
constexpr std::size_t kKeptSlabs = 64;  // empty slabs kept for reuse (4 MB); the rest are released

// A slab holds blocks of one size, handed out in address order and never singly reused:
// a tree laid out in the order it was made is read fastest, and a tree's tokens go
// together, so a slab is made new once every block in it is freed. `live` counts the
// blocks in use plus one while a thread still hands blocks out of it.
struct alignas(kHeaderBytes) Slab {
  std::atomic<std::size_t> live{1};
};

Slab* SlabOf(void* block) {
  return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1));
}

struct EmptySlabs {
  std::mutex mutex;
  std::vector<Slab*> slabs;
};

EmptySlabs& SharedEmptySlabs() {
  // Never destroyed: tokens may still be freed while statics are torn down.
  static EmptySlabs* empty = new EmptySlabs;
  return *empty;
}

void Release(Slab* slab) {
  {
    EmptySlabs& empty = SharedEmptySlabs();
    std::lock_guard lock(empty.mutex);
    if (empty.slabs.size() < kKeptSlabs) {
      empty.slabs.push_back(slab);
      return;
    }
  }
  slab->~Slab();
  ::operator delete(slab, std::align_val_t(kSlabBytes));
}

void Unref(Slab* slab) {
  if (slab->live.fetch_sub(1, std::memory_order_acq_rel) == 1) Release(slab);
}

Slab* NewSlab() {
  {
    EmptySlabs& empty = SharedEmptySlabs();
    std::lock_guard lock(empty.mutex);
    if (!empty.slabs.empty()) {
      Slab* slab = empty.slabs.back();
      empty.slabs.pop_back();
      slab->live.store(1, std::memory_order_relaxed);
      return slab;
    }
  }
  return new (::operator new(kSlabBytes, std::align_val_t(kSlabBytes))) Slab;
}

// The slab a thread hands blocks out of, per size; trivially destructible so that it is
// still readable after the thread's clean-up below.
struct Cursor {
  Slab* slab;
  std::size_t next;  // offset of the next block
};
thread_local Cursor cursors[kClasses];
thread_local bool cursorsEnded = false;

struct CursorRelease {
  bool registered = false;
  ~CursorRelease() {
    for (Cursor& cursor : cursors)
      if (cursor.slab) Unref(std::exchange(cursor.slab, nullptr));
    cursorsEnded = true;
  }
};
thread_local CursorRelease cursorRelease;

std::size_t ClassOf(std::size_t size) { return (size - 1) / kGranule; }

}  // namespace

void* AllocateToken(std::size_t size) {
  if (!GAME_TOKEN_POOL || size == 0 || size > kPooledTokenBytes) return ::operator new(size);
  if (cursorsEnded) {
    // A token made while its thread ends: a slab of its own, gone with the token.
    Slab* slab = NewSlab();
    slab->live.fetch_add(1, std::memory_order_relaxed);
    Unref(slab);
    return reinterpret_cast<char*>(slab) + kHeaderBytes;
  }
  const std::size_t blockBytes = (ClassOf(size) + 1) * kGranule;
  Cursor& cursor = cursors[ClassOf(size)];
  if (!cursor.slab || cursor.next + blockBytes > kSlabBytes) {
    cursorRelease.registered = true;  // makes the clean-up run at thread exit
    if (cursor.slab) Unref(cursor.slab);
    cursor.slab = NewSlab();
    cursor.next = kHeaderBytes;
  }
  cursor.slab->live.fetch_add(1, std::memory_order_relaxed);
  void* block = reinterpret_cast<char*>(cursor.slab) + cursor.next;
  cursor.next += blockBytes;
  return block;
}

void FreeToken(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!GAME_TOKEN_POOL || size == 0 || size > kPooledTokenBytes) {
    ::operator delete(block);
    return;
  }
  Unref(SlabOf(block));
}

bool TokenPoolActive() { return GAME_TOKEN_POOL; }

std::size_t FreeTokenBlocks(std::size_t size) {
  if (!GAME_TOKEN_POOL || size == 0 || size > kPooledTokenBytes) return 0;
  const Cursor& cursor = cursors[ClassOf(size)];
  if (!cursor.slab) return 0;
  return (kSlabBytes - cursor.next) / ((ClassOf(size) + 1) * kGranule);
}

}  // namespace json_detail
