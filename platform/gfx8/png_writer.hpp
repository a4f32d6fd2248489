// Writes a drawing buffer as a PNG picture through a palette, so a screen can be looked at (tests
// and the screen harness). The picture is true-colour, stored without compression.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/palette_entries.hpp"

namespace gfx8 {

// The PNG file of `width` x `height` palette indices (row after row) shown through `palette`.
std::vector<std::uint8_t> EncodePng(const std::uint8_t* pixels, int width, int height,
                                    const Palette& palette);

// The buffer through the current palette, written atomically. False with the reason in `error`.
bool WriteBufferPng(const std::filesystem::path& path, BufferHandle buffer, std::string* error);

}  // namespace gfx8
