#include "dproc_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include <plat/text.h>

#include "vpd_compile.h"

namespace dproctest {

std::vector<uint8_t> Compile(const std::string& source) { return vx_test::CompileVpdSource(source); }

// bytes_ is a member so that the data outlives the open file, which the destructor closes first.
Fixture::Fixture(const std::string& source) : bytes_(Compile(source)) {
  file_ = VpdOpenMemoryCopyForTest(bytes_.data(), DWORD(bytes_.size()));
}

Fixture::~Fixture() { VpdClose(file_); }

DriverDir::DriverDir() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() / ("dproc_test_" + std::to_string(random()));
  std::filesystem::create_directories(path_);
  // The variable belongs to the whole process, so keep one DriverDir alive at a time.
  setenv("VX_DPROC_SIBLING_LOG", (path_ / "siblings.log").c_str(), 1);
}

DriverDir::~DriverDir() {
  unsetenv("VX_DPROC_SIBLING_LOG");
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void DriverDir::Add(const std::filesystem::path& file) const {
  std::filesystem::copy_file(file, path_ / file.filename(), std::filesystem::copy_options::overwrite_existing);
  // The copy takes over the source's mode; owner write lets a read-only file be replaced later.
  std::filesystem::permissions(path_ / file.filename(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

void DriverDir::AddStandins(const std::string& folder) const {
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VX_DPROC_STANDINS) / folder))
    Add(entry.path());
}

void DriverDir::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::u16string DriverDir::Wide(const std::string& name) const { return plat::FromUtf8((path_ / name).string()); }

std::vector<std::string> DriverDir::Log() const {
  // If no log was written, the result is empty.
  std::ifstream in(path_ / "siblings.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::filesystem::path Dist(const std::string& name) { return std::filesystem::path(VX_DIST_DIR) / name; }

// Null gives an empty string.
std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out += *text < 128 ? char(*text) : '?';
  return out;
}

}  // namespace dproctest
