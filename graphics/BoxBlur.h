// Box blur of a one-channel image: a (2 * radius + 1)-tap filter with exact integer sums,
// positions beyond an end repeating the end pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gfx {

// Working space of the blur, kept by its user so that repeated blurs allocate nothing.
struct TBoxBlurScratch {
  std::vector<std::uint8_t> Other;
  std::vector<std::uint32_t> Sums;
  std::vector<std::uint8_t> Padded;
};

// Blurs width x height bytes (row after row, width bytes apart) in place: rowPasses passes
// along every row, then columnPasses passes along every column. Each pass gives every
// pixel floor(sum of the 2 * radius + 1 pixels around it / (2 * radius + 1)). The caller
// checks the arguments: radius > 0, pixels.size() == width * height.
void BoxBlurBytes(std::span<std::uint8_t> pixels, int width, int height, int radius, int rowPasses,
                  int columnPasses, TBoxBlurScratch& scratch);

}  // namespace gfx
