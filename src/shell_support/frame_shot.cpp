/*
 * Encodes the frame before touching `path`, so a frame that cannot be encoded leaves whatever file
 * was there alone.
 */
#include "shell_support/frame_shot.h"

#include <optional>

#include "platform/files/replace_file.h"
#include "platform/picture/png_file.h"

namespace mervalo {

std::string writeFrameShot(const std::filesystem::path& path, const PixelImage& frame) {
  const std::optional<std::string> png = encodePng(frame);
  if (!png) return "the frame could not be encoded as PNG";
  return replaceFile(path, *png);
}

}  // namespace mervalo
