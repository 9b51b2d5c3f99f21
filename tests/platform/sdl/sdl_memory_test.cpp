/*
 * Checks that sdlLargeBlocksOnHugePages makes SDL's allocator advise the kernel to use huge pages
 * for large blocks only. The advice is read back from the kernel's own list of this process's
 * mappings, so the test is bound to Linux. SDL's memory functions are global, hence they are saved
 * first and restored last.
 */
#include "platform/sdl/sdl_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace mervalo {
namespace {

// The VmFlags line of the mapping that holds `at`, from /proc/self/smaps; empty when none does.
std::string flagsOfMappingAt(const void* at) {
  const auto address = reinterpret_cast<std::uintptr_t>(at);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    // A mapping starts with a line such as 7f00-7f80 in hex, the end exclusive. Attribute lines
    // fail this parse and belong to the last range read.
    if (range >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= address && address < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return {};
}

TEST(SdlMemory, SdlsLargeBlocksAskForHugePagesAndSmallOnesAreLeftAlone) {
  if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) GTEST_SKIP() << "no huge pages here";
  SDL_malloc_func oldMalloc;
  SDL_calloc_func oldCalloc;
  SDL_realloc_func oldRealloc;
  SDL_free_func oldFree;
  SDL_GetMemoryFunctions(&oldMalloc, &oldCalloc, &oldRealloc, &oldFree);
  void* before = SDL_malloc(16);  // made by the C library before: freed by the new functions all the same
  sdlLargeBlocksOnHugePages();
  const std::size_t screen = 1080 * 1920 * 4;
  void* large = SDL_malloc(screen);
  void* zeroed = SDL_calloc(screen / 4, 4);
  void* small = SDL_malloc(64 * 1024);
  ASSERT_TRUE(large && zeroed && small);
  std::memset(large, 1, screen);
  // The kernel writes hg for a mapping advised to use huge pages; the leading space matches it as
  // a flag of its own.
  EXPECT_NE(flagsOfMappingAt(large).find(" hg"), std::string::npos) << flagsOfMappingAt(large);
  EXPECT_NE(flagsOfMappingAt(zeroed).find(" hg"), std::string::npos) << flagsOfMappingAt(zeroed);
  EXPECT_EQ(flagsOfMappingAt(small).find(" hg"), std::string::npos) << flagsOfMappingAt(small);
  large = SDL_realloc(large, screen * 2);
  ASSERT_TRUE(large);
  // The last byte of the old size must survive the move to the larger block.
  EXPECT_EQ(static_cast<unsigned char*>(large)[screen - 1], 1);
  EXPECT_NE(flagsOfMappingAt(large).find(" hg"), std::string::npos);
  SDL_free(large);
  SDL_free(zeroed);
  SDL_free(small);
  SDL_free(before);
  // Put back only after the blocks are freed, so each goes to the functions that replaced SDL's.
  SDL_SetMemoryFunctions(oldMalloc, oldCalloc, oldRealloc, oldFree);
}

}  // namespace
}  // namespace mervalo
