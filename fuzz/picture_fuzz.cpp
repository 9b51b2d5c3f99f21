// A picture as the renderer reads it: its size from the header, decoded whole, decoded into a texture's
// padded rows, and written back as a screenshot would be.
#include <cstring>
#include <vector>

#include "fuzz_target.h"
#include "platform/picture/png_file.h"

using namespace mervalo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const auto header = pictureSize(bytes);
  // Our pictures are at most a screen; a header may promise 16384 x 16384, which the game would try to
  // hold. The fuzzer's memory limit is not the game's concern.
  if (header && static_cast<long>(header->width) * header->height > 1 << 20) return 0;
  const auto image = decodePicture(bytes);
  if (!image) return 0;
  MERVALO_FUZZ_CHECK(header && header->width == image->width && header->height == image->height);
  MERVALO_FUZZ_CHECK(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4);

  const int pitch = image->width * 4 + 8;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(pitch) * image->height);
  MERVALO_FUZZ_CHECK(decodePictureInto(bytes, *header, ByteOrder::RGBA, rows.data(), pitch));
  for (int y = 0; y < image->height; ++y) {
    MERVALO_FUZZ_CHECK(std::memcmp(&rows[static_cast<std::size_t>(y) * pitch],
                                   &image->rgba[static_cast<std::size_t>(y) * image->width * 4],
                                   static_cast<std::size_t>(image->width) * 4) == 0);
  }

  const auto png = encodePng(*image);
  MERVALO_FUZZ_CHECK(png);
  const auto back = decodePicture(*png);
  MERVALO_FUZZ_CHECK(back && back->rgba == image->rgba);
  return 0;
}
