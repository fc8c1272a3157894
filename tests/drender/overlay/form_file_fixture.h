// Form files on disk for the reader and writer tests: headers of either
// version, bodies of a chosen size and things that are not regular files.
#pragma once

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/kernel.h>

inline std::vector<BYTE> FormHeader(WORD version, WORD size, const char* magic = "VFO1") {
  std::vector<BYTE> header(size);
  std::memcpy(header.data(), magic, 4);
  header[4] = BYTE(version), header[5] = BYTE(version >> 8);
  header[6] = BYTE(size), header[7] = BYTE(size >> 8);
  return header;
}

inline std::vector<BYTE> FormBody(size_t length) {
  std::vector<BYTE> body(length);
  for (size_t i = 0; i < length; ++i) body[i] = BYTE(i * 7 + (i >> 16));
  return body;
}

inline void WriteHostFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<BYTE> ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::vector<BYTE> Joined(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
