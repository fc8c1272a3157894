// Fixtures of the PJL tests: template files compiled from source text or
// written byte by byte, opened through either read path, and a PDEV.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <vx/pdev.h>

#include "pjl/pjl_templates.h"
#include "vpd_test_support.h"

namespace pjltest {

// An item table that frees itself.
struct ItemsDeleter {
  void operator()(PjlTemplateItem* items) const { FreePjlTemplateItems(items); }
};
using Items = std::unique_ptr<PjlTemplateItem, ItemsDeleter>;

// Names of the items before the first empty name, in order.
inline std::vector<std::string> ItemNames(const PjlTemplateItem* items) {
  std::vector<std::string> names;
  for (; items != nullptr && items->szName[0] != 0; ++items) names.push_back(items->szName);
  return names;
}

inline size_t VariantCount(const PjlTemplateItem& item) {
  size_t n = 0;
  while (item.pVariants != nullptr && item.pVariants[n].szName[0] != 0) ++n;
  return n;
}

// A zero-filled PDEV whose template tables are freed at the end.
class PdevWithTemplates {
 public:
  PdevWithTemplates() : pdev_(std::make_unique<PDEV>()) {}
  ~PdevWithTemplates() { FreePjlCommandTemplates(pdev_.get()); }
  PDEV* get() const { return pdev_.get(); }
  PDEV* operator->() const { return pdev_.get(); }

 private:
  std::unique_ptr<PDEV> pdev_;
};

// The header of a command file with one 40-byte section header at 8 whose
// body lies at 48: count and index offset. Items and variants are added by
// the test with Bytes.
inline vpdtest::Bytes CommandFile(const std::string& section, uint32_t count, uint32_t index) {
  vpdtest::Bytes b;
  b.U32(0, 0).U32(4, 9).Text(8, section).U32(44, 0).U32(48, count).U32(52, index);
  return b;
}

}  // namespace pjltest
