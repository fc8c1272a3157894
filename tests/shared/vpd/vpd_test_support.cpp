/*
 * Turns test input into real files and open data files. Bytes assembles an image in memory,
 * TempFolder writes it under a randomly numbered folder, and OpenFile opens it by path, so both
 * read paths start from the same kind of file on disk. The text helpers serve tests that begin
 * with a source text or an existing file instead.
 */
#include "vpd_test_support.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include <plat/text.h>

#include "vpd_compile.h"

namespace vpdtest {

std::vector<uint8_t> Compile(const std::string& source) { return vx_test::CompileVpdSource(source); }

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only spaces count as indentation, so a line that holds just a tab is kept. A '#' after other
// text stays, and each kept line ends in a newline even if the source's last line had none.
std::string Canonical(const std::string& source) {
  std::istringstream in(source);
  std::string line, out;
  while (std::getline(in, line)) {
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '#') continue;
    out += line + "\n";
  }
  return out;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::string text = ReadText(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

TempFolder::TempFolder() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() / ("vpd_test_" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // The error_code overload reports a failed removal without throwing; an exception leaving a
  // destructor would end the whole test program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::filesystem::path file = path_ / name;
  // The stream is flushed and closed on return, so the caller can open the path at once. A second
  // write under the same name replaces the first.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return file;
}

std::u16string WidePath(const std::filesystem::path& path) { return plat::FromUtf8(path.string()); }

OpenFile::OpenFile(const std::filesystem::path& path, ReadPath read_path) {
  file_ = VpdOpen(WidePath(path).c_str(),
                  read_path == ReadPath::kMemoryCopy ? VPD_OPEN_WHOLE_FILE : VPD_OPEN_FROM_FILE);
  // A constructor cannot use the fatal ASSERT macros, which return from the function. After this
  // failure get() gives null.
  if (file_ == nullptr) {
    ADD_FAILURE() << "cannot open " << path;
    return;
  }
  // Checks the path really taken; a quiet fallback would make both parameters test the same
  // reader.
  EXPECT_EQ(file_->pCopy != nullptr, read_path == ReadPath::kMemoryCopy);
}

OpenFile::OpenFile(const TempFolder& folder, const std::vector<uint8_t>& bytes, ReadPath read_path)
    : OpenFile(folder.Write("fixture.VPD", bytes), read_path) {}

Bytes& Bytes::U32(uint32_t at, uint32_t value) {
  // Fit only grows the image and fills with zeros, so fields may be set in any order.
  Fit(at + 4);
  // Low byte first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) b_[at + i] = uint8_t(value >> (8 * i));
  return *this;
}

Bytes& Bytes::Text(uint32_t at, const std::string& text) {
  Fit(at + text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) b_[at + i] = uint8_t(text[i]);
  b_[at + text.size()] = 0;
  return *this;
}

Bytes& Bytes::Wide(uint32_t at, const std::u16string& text) {
  Fit(at + 2 * (text.size() + 1));
  // The extra pass at i == text.size() writes the terminating zero unit.
  for (size_t i = 0; i <= text.size(); ++i) {
    char16_t u = i < text.size() ? text[i] : 0;
    b_[at + 2 * i] = uint8_t(u);
    b_[at + 2 * i + 1] = uint8_t(u >> 8);
  }
  return *this;
}

}  // namespace vpdtest
