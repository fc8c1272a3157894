// Helpers of the data-file tests: compile a source text with the data-file
// compiler, build byte fixtures by hand, and open bytes through either read
// path of the reader (whole-file memory copy or reads through the file).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <vx/vpd_file.h>

namespace vpdtest {

enum class ReadPath { kMemoryCopy, kFile };

inline std::string PathName(const testing::TestParamInfo<ReadPath>& info) {
  return info.param == ReadPath::kMemoryCopy ? "MemoryCopy" : "File";
}

// The bytes the compiler makes of `source`; a failure fails the test.
std::vector<uint8_t> Compile(const std::string& source);
std::string ReadText(const std::filesystem::path& path);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
// The source without comment lines and blank lines: what the dumper prints.
std::string Canonical(const std::string& source);

// A folder of its own for the test's files, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// VpdOpen of a file, closed at the end of the scope.
class OpenFile {
 public:
  OpenFile(const std::filesystem::path& path, ReadPath read_path);
  // Writes `bytes` to a file in `folder` first.
  OpenFile(const TempFolder& folder, const std::vector<uint8_t>& bytes, ReadPath read_path);
  ~OpenFile() { VpdClose(file_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  VpdFile* get() const { return file_; }

 private:
  VpdFile* file_ = nullptr;
};

std::u16string WidePath(const std::filesystem::path& path);

// Builds a file image byte by byte, little-endian, without the compiler.
class Bytes {
 public:
  Bytes& U32(uint32_t at, uint32_t value);
  Bytes& Text(uint32_t at, const std::string& text);    // with its NUL
  Bytes& Wide(uint32_t at, const std::u16string& text);  // with its NUL
  Bytes& Size(size_t size) { b_.resize(size, 0); return *this; }
  const std::vector<uint8_t>& get() const { return b_; }

 private:
  void Fit(size_t end) { if (b_.size() < end) b_.resize(end, 0); }
  std::vector<uint8_t> b_;
};

}  // namespace vpdtest
