// Fuzz target of the PJL template file reader: the bytes are a VORMEX_M.VPD.
// The three template sections are loaded, every entry up to the end entry is
// looked at (names and texts must stay terminated), variants are looked up by
// name, and "PJL_Encryption" is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pjl/pjl_encryption_setting.h"
#include "pjl/pjl_templates.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void Walk(PjlTemplateItem* items) {
  for (const PjlTemplateItem* item = items; item != nullptr && item->szName[0] != 0; ++item) {
    Check(strnlen(item->szName, kPjlNameCapacity) < kPjlNameCapacity);
    if (item->pVariants == nullptr) continue;
    for (const PjlTemplateVariant* v = item->pVariants; v->szName[0] != 0; ++v) {
      Check(strnlen(v->szName, kPjlNameCapacity) < kPjlNameCapacity);
      Check(strnlen(v->szText, kPjlTextCapacity) < kPjlTextCapacity);
      Check(TemplateVariantText(*item, v->szName)[0] == item->pVariants[FindTemplateVariant(item->pVariants, v->szName)].szText[0]);
    }
    const DWORD other = FindTemplateVariant(item->pVariants, "SomeVariant");
    Check(item->pVariants[other].szName[0] == 0 || std::strcmp(item->pVariants[other].szName, "SomeVariant") == 0);
  }
  FreePjlTemplateItems(items);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  VpdFile* file = VpdOpenMemoryCopyForTest(data, static_cast<DWORD>(size));
  if (file == nullptr) return 0;
  Walk(LoadPjlTemplateSection(file, kPjlSectionBeginPage));
  Walk(LoadPjlTemplateSection(file, kPjlSectionStart));
  Walk(LoadPjlTemplateSection(file, kPjlSectionEnd));
  ReadPjlEncryptionSetting(file);
  VpdClose(file);
  return 0;
}
