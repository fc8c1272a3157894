// Variants of the sample's device description for the copy-protect dialog
// types: the sample is type 1; type 2 (reduced pattern page, no distribution
// or job number), type 3 (the simple dialog, its stamp texts chosen and
// ordered by the data file) and a model without the type (0).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace copyprotecttest {

// The stamp texts a type-3 model offers, in its order: two fixed texts and
// the first two registered ones, the registered first.
inline constexpr const char* kType3StampTexts =
    "section \"CPE_StringTYPE3_op\" strings\n"
    "  item \"CPE_MachineSetting1\" display=\"Box Text 1\"\n"
    "  item \"CPE_MachineSetting2\" display=\"Box Text 2\"\n"
    "  item \"CPE_Confidential\" display=\"Confidential\"\n"
    "  item \"CPE_COPY\" display=\"COPY\"\n\n";

// The source with the model's "CopyProtect_DlgType" set to "TYPE<type>", or
// removed for type 0; type 3 also gets its stamp-text list.
inline void SetCopyProtectType(std::string& source, int type) {
  const std::string record = "  record \"CopyProtect_DlgType\" \"TYPE1\"\n";
  const size_t at = source.find(record);
  ASSERT_NE(at, std::string::npos);
  source.replace(at, record.size(),
                 type == 0 ? std::string() : "  record \"CopyProtect_DlgType\" \"TYPE" + std::to_string(type) + "\"\n");
  if (type != 3) return;
  const std::string anchor = "section \"CPE_String\" strings\n";
  const size_t list = source.find(anchor);
  ASSERT_NE(list, std::string::npos);
  source.insert(list, kType3StampTexts);
}

}  // namespace copyprotecttest
