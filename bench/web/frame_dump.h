// One frame's SDL drawing calls, as the game's renderer made them, written to a folder (draw.txt and a PNG
// per texture) by dump_board and replayed by the bare page B, so that both draw the very same quads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bareweb {

struct DumpTexture {
  int id = 0;
  int width = 0, height = 0;
  int blend = 0, scale = 0;  // SDL_BlendMode, SDL_ScaleMode
  std::string file;          // PNG beside draw.txt
};

struct DumpVertex {
  float x = 0, y = 0;
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  float u = 0, v = 0;
};

// One call: SDL_SetRenderDrawColor, SDL_SetRenderDrawBlendMode, SDL_RenderClear, SDL_RenderFillRect,
// SDL_RenderSetClipRect (none: w < 0) or SDL_RenderGeometry (texture 0: none).
struct DumpCall {
  enum Kind { Color, Blend, Clear, Fill, Clip, Geometry } kind = Clear;
  int value[4] = {0, 0, 0, 0};  // the colour, the blend mode, or the rectangle
  int texture = 0;
  std::vector<DumpVertex> vertices;
};

struct FrameDump {
  int outputWidth = 0, outputHeight = 0;
  std::vector<DumpTexture> textures;
  std::vector<DumpCall> calls;
};

// draw.txt in `folder`; false (and `error`) when it cannot be read or written whole.
bool readFrameDump(const std::string& folder, FrameDump& dump, std::string& error);
bool writeFrameDump(const std::string& folder, const FrameDump& dump, std::string& error);

}  // namespace bareweb
