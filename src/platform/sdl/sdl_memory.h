// Where SDL's own memory comes from.
#pragma once

namespace mervalo {

// SDL's blocks of 2 MB and more (the pixels of full-screen textures and of the window's surface) are marked
// for the kernel's transparent huge pages where it offers them on request: such a block is then faulted in
// a few 2 MB pages instead of thousands of 4 KB ones, which cost a full-screen picture about as much as its
// decoding. Everything is still allocated and freed by the C library; a no-op where there is no such thing.
void sdlLargeBlocksOnHugePages();

}  // namespace mervalo
