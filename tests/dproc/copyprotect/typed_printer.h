// A printer of the sample model whose copy-protect dialog type is the test's
// parameter (copy_protect_variants.h), with its settings transfers bound,
// and the document properties' answer for a DEVMODE on it. Shared by the
// tests of what each dialog type keeps, imports and prints.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <plat/text.h>

#include "copy_protect_variants.h"
#include "page_journey.h"
#include "variant_transfers.h"

namespace copyprotecttest {

class TypedPrinter : public vxtest::VariantTransfers, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    VariantTransfers::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    const int type = GetParam();
    Install(u"Copy Protect Type " + plat::FromUtf8(std::to_string(type)),
            [type](std::string& source) { SetCopyProtectType(source, type); });
  }

  // What the document properties give back for `in`, without a prompt.
  OEMDEV Door(std::vector<BYTE> in) {
    std::vector<BYTE> out(in.size());
    std::u16string name = printer_;
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, name.data(), reinterpret_cast<DEVMODEW*>(out.data()),
                                  reinterpret_cast<DEVMODEW*>(in.data()), DM_IN_BUFFER | DM_OUT_BUFFER),
              IDOK);
    return vxtest::PageJourney::Record(out).oem;
  }
};

// The words of the job's CPPATTERN2 line; none without the line.
inline std::vector<std::string> PatternWords(const std::vector<std::string>& lines) {
  const std::string setting = "@PJL SET CPPATTERN2=\"";
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    const size_t at = line.find(setting);
    if (at == std::string::npos) continue;
    std::istringstream value(
        line.substr(at + setting.size(), line.find('"', at + setting.size()) - at - setting.size()));
    for (std::string word; std::getline(value, word, ',');) words.push_back(word);
  }
  return words;
}

inline bool Has(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The parameter's name: "Type1", "Type2", "Type3".
inline std::string TypeName(const ::testing::TestParamInfo<int>& info) { return "Type" + std::to_string(info.param); }

}  // namespace copyprotecttest
