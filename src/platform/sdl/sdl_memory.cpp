#include "platform/sdl/sdl_memory.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#define MERVALO_HUGE_PAGES 1
#endif

namespace mervalo {

#ifdef MERVALO_HUGE_PAGES
namespace {

constexpr std::size_t kHugePage = 2u << 20;

// Before the block is first written: the kernel picks the page size when a page is first touched.
void adviseHuge(void* block, std::size_t size) {
  if (block == nullptr || size < kHugePage) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t start = at & ~(page - 1);
  madvise(reinterpret_cast<void*>(start), size + (at - start), MADV_HUGEPAGE);
}

void* hugeMalloc(std::size_t size) {
  void* block = std::malloc(size);
  adviseHuge(block, size);
  return block;
}

void* hugeCalloc(std::size_t count, std::size_t size) {
  void* block = std::calloc(count, size);
  if (count != 0 && size <= SIZE_MAX / count) adviseHuge(block, count * size);
  return block;
}

void* hugeRealloc(void* old, std::size_t size) {
  void* block = std::realloc(old, size);
  adviseHuge(block, size);
  return block;
}

void plainFree(void* block) { std::free(block); }

}  // namespace

// The C library's own allocator behind each: what SDL allocated before this is freed just the same.
void sdlLargeBlocksOnHugePages() { SDL_SetMemoryFunctions(hugeMalloc, hugeCalloc, hugeRealloc, plainFree); }
#else
void sdlLargeBlocksOnHugePages() {}
#endif

}  // namespace mervalo
