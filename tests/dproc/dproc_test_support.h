// Fixtures of the VORMEX_U tests: data files compiled from source text, and
// temporary driver directories with VORMEX_U (or a bare stand-in) and chosen
// siblings.
#pragma once

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/vpd_file.h>

namespace dproctest {

// The data file compiled from `source` (the data-file compiler's text form).
std::vector<uint8_t> Compile(const std::string& source);

// A data file compiled from source and open from memory; closed at the end.
class Fixture {
 public:
  explicit Fixture(const std::string& source);
  ~Fixture();
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;
  VpdFile* get() const { return file_; }

 private:
  std::vector<uint8_t> bytes_;
  VpdFile* file_ = nullptr;
};

// A fresh folder standing in for the driver directory; removed at the end.
// The sibling log (VX_DPROC_SIBLING_LOG) is a file in it.
class DriverDir {
 public:
  DriverDir();
  ~DriverDir();
  const std::filesystem::path& path() const { return path_; }
  // Copies a file into the folder under its own name.
  void Add(const std::filesystem::path& file) const;
  // The stand-in folders of standins/: "resources", "device_full",
  // "device_some", "instance".
  void AddStandins(const std::string& folder) const;
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
  std::u16string Wide(const std::string& name) const;
  // The lines the stand-ins wrote, in order.
  std::vector<std::string> Log() const;

 private:
  std::filesystem::path path_;
};

std::filesystem::path Dist(const std::string& name);

// The UTF-16 text as 8-bit for messages (ASCII only).
std::string Narrow(const char16_t* text);

// Sets a text field of a record to `text`, the rest of it zero.
template <size_t N>
void SetText(WCHAR (&field)[N], const char16_t* text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text, std::min(std::char_traits<char16_t>::length(text), N - 1) * sizeof(WCHAR));
}

}  // namespace dproctest
