#include "foundation/json/token_pool.h"

#include <mutex>
#include <new>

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

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  FreeBlock* heads[kClasses];
  std::size_t counts[kClasses];
};

// The lists of threads that ended, taken over whole by the next thread that runs dry.
struct Spares {
  std::mutex mutex;
  Lists lists{};
};

Spares& SharedSpares() {
  // Never destroyed: tokens may still be freed while statics are torn down.
  static Spares* spares = new Spares;
  return *spares;
}

void Append(Lists& into, std::size_t c, FreeBlock* head, std::size_t count) {
  if (!head) return;
  FreeBlock* tail = head;
  while (tail->next) tail = tail->next;
  tail->next = into.heads[c];
  into.heads[c] = head;
  into.counts[c] += count;
}

// Trivially destructible, so that it stays usable after the thread's hand-over below.
thread_local Lists local{};
thread_local bool localEnded = false;

struct HandOver {
  bool registered = false;
  ~HandOver() {
    Spares& spares = SharedSpares();
    std::lock_guard lock(spares.mutex);
    for (std::size_t c = 0; c < kClasses; ++c) {
      Append(spares.lists, c, local.heads[c], local.counts[c]);
      local.heads[c] = nullptr;
      local.counts[c] = 0;
    }
    localEnded = true;
  }
};
thread_local HandOver handOver;

std::size_t ClassOf(std::size_t size) { return (size - 1) / kGranule; }

void* Refill(std::size_t c) {
  if (!handOver.registered) handOver.registered = true;  // makes the hand-over run at thread exit
  {
    Spares& spares = SharedSpares();
    std::lock_guard lock(spares.mutex);
    if (FreeBlock* head = spares.lists.heads[c]) {
      local.heads[c] = head->next;
      local.counts[c] = spares.lists.counts[c] - 1;
      spares.lists.heads[c] = nullptr;
      spares.lists.counts[c] = 0;
      return head;
    }
  }
  const std::size_t blockBytes = (c + 1) * kGranule;
  auto* slab = static_cast<char*>(::operator new(kSlabBytes));
  const std::size_t blocks = kSlabBytes / blockBytes;
  // The first block is handed out; the others are linked in address order.
  FreeBlock* head = nullptr;
  for (std::size_t i = blocks - 1; i >= 1; --i) {
    auto* block = reinterpret_cast<FreeBlock*>(slab + i * blockBytes);
    block->next = head;
    head = block;
  }
  local.heads[c] = head;
  local.counts[c] = blocks - 1;
  return slab;
}

}  // namespace

void* AllocateToken(std::size_t size) {
  if (!GAME_TOKEN_POOL || size == 0 || size > kPooledTokenBytes) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  // A token made while the thread ends: a whole block, since it will be freed into a list.
  if (localEnded) return ::operator new((c + 1) * kGranule);
  if (FreeBlock* block = local.heads[c]) {
    local.heads[c] = block->next;
    --local.counts[c];
    return block;
  }
  return Refill(c);
}

void FreeToken(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!GAME_TOKEN_POOL || size == 0 || size > kPooledTokenBytes) {
    ::operator delete(block, size);
    return;
  }
  // Blocks always come from slabs, whatever thread frees them, so they never go back to
  // the general heap.
  const std::size_t c = ClassOf(size);
  auto* freed = static_cast<FreeBlock*>(block);
  if (localEnded) {
    Spares& spares = SharedSpares();
    std::lock_guard lock(spares.mutex);
    freed->next = nullptr;
    Append(spares.lists, c, freed, 1);
    return;
  }
  freed->next = local.heads[c];
  local.heads[c] = freed;
  ++local.counts[c];
}

std::size_t FreeTokenBlocks(std::size_t size) {
  if (size == 0 || size > kPooledTokenBytes) return 0;
  return local.counts[ClassOf(size)];
}

}  // namespace json_detail
