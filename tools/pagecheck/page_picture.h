// A page picture as top-down RGB rows, read from a PNG file by libpng.
#pragma once

#include <filesystem>
#include <vector>

namespace pagecheck {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // three bytes a pixel
};

// false when the file cannot be read.
bool ReadPng(const std::filesystem::path& file, Picture& picture);

}  // namespace pagecheck
