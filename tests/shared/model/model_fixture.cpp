/*
 * Turns section text into container bytes, builds a device model from them and lets a test read it
 * by byte offset or by list row. Switches writes a section, Compile puts the header line before
 * it, and Model takes the bytes, closing its file once the model is built.
 */
#include "model_fixture.h"

#include <cstring>

#include "vpd_test_support.h"

namespace modeltest {

Model::Model(const std::vector<uint8_t>& bytes, const DeviceModelHost& host) {
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), DWORD(bytes.size()));
  model_ = BuildDeviceModel(file, host);
  VpdClose(file);
}

LONG Model::At(size_t offset) const {
  LONG value = 0;
  // The caller keeps offset + 4 within the record; memcpy needs no alignment.
  std::memcpy(&value, reinterpret_cast<const BYTE*>(model_) + offset, sizeof value);
  return value;
}

std::vector<uint8_t> Compile(const std::string& sections) { return vpdtest::Compile("vpd container\n" + sections); }

std::string Switches(const std::vector<std::pair<std::string, std::string>>& records) {
  std::string out = "section \"FeatureSetting\" records 32 32\n";
  for (const auto& [key, value] : records) out += "  record \"" + key + "\" \"" + value + "\"\n";
  return out;
}

std::vector<std::string> Keywords(const void* list) {
  std::vector<std::string> out;
  for (auto* row = static_cast<const OptionHead*>(list); OptionIsRow(row); row = OptionNext(row))
    out.emplace_back(row->szKeyword);
  return out;
}

}  // namespace modeltest
