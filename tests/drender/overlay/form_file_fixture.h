// Form files on disk for the reader and writer tests: headers of either
// version, bodies of a chosen size and things that are not regular files;
// and the form page the overlay jobs capture.
#pragma once

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/wingdi.h>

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

// The form page: a light grey band across the first row of page marks.
inline void DrawFormBand(HDC dc) {
  HBRUSH grey = CreateSolidBrush(RGB(200, 200, 200));
  HGDIOBJ old_brush = SelectObject(dc, grey);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 200, 200, 4200, 1100);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(grey);
}
