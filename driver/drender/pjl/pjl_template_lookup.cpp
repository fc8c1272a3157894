// Looking a variant up in an item's variant array.
#include <cstring>

#include "pjl/pjl_templates.h"

DWORD FindTemplateVariant(const PjlTemplateVariant* variants, LPCSTR name) {
  DWORD i = 0;
  if (variants == nullptr || name == nullptr) return 0;
  for (; variants[i].szName[0] != 0; ++i) {
    if (std::strcmp(variants[i].szName, name) == 0) break;
  }
  // With variants "A" and "B", looking for "C" gives 2, the end entry.
  return i;
}

LPCSTR TemplateVariantText(const PjlTemplateItem& item, LPCSTR name) {
  // A null array has no end entry, so index 0 could not be read.
  if (item.pVariants == nullptr) return "";
  return item.pVariants[FindTemplateVariant(item.pVariants, name)].szText;
}
