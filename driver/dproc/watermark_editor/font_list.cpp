// The sheet's list of TrueType faces: a chain of nodes keyed by full name,
// in the order the faces were added.
#include <cstring>

#include <plat/memory.h>
#include <plat/text.h>

#include <dproc/watermark_editor.h>

namespace vx::dproc {
namespace {

// Gathers the TrueType faces of a device context into a linked list without duplicate names. The
// enumeration callback returns 1 even for fonts it skips, since 0 would end the enumeration. List
// and nodes are LocalAlloc blocks and go back through LocalFree.
int CALLBACK AddTrueTypeFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM param) {
  if ((type & TRUETYPE_FONTTYPE) == 0 || (type & DEVICE_FONTTYPE) != 0) return 1;
  const WCHAR first = font->lfFaceName[0];
  if (first == u'@' || first == u'&' || first == u'$') return 1;
  const auto* full = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
  FontList_Add(reinterpret_cast<FontList*>(param), full->elfFullName, font);
  return 1;
}

}  // namespace

FontList* FontList_Create() {
  void* block = LocalAlloc(LPTR, sizeof(FontList));
  return block == nullptr ? nullptr : new (block) FontList;
}

void FontList_Add(FontList* list, LPCWSTR full_name, const LOGFONTW* font) {
  if (list == nullptr || full_name == nullptr || font == nullptr) return;
  // `tail` is the link to write, pHead or the last pNext, so an empty list needs no case of its
  // own. LPTR zeroes the new node, which therefore ends the chain.
  FontNode** tail = &list->pHead;
  for (; *tail != nullptr; tail = &(*tail)->pNext)
    if (lstrcmpW((*tail)->szFullName, full_name) == 0) return;
  auto* node = static_cast<FontNode*>(LocalAlloc(LPTR, sizeof(FontNode)));
  if (node == nullptr) return;
  lstrcpynW(node->szFullName, full_name, kFontFullNameChars);
  std::memcpy(&node->lf, font, sizeof node->lf);
  *tail = node;
}

void FontList_Destroy(FontList* list) {
  if (list == nullptr) return;
  while (FontNode* node = list->pHead) {
    // The head moves on before the node is freed, as pNext cannot be read afterwards; the list
    // ends empty and reusable.
    list->pHead = node->pNext;
    LocalFree(node);
  }
}

void FontList_Delete(FontList* list) {
  if (list == nullptr) return;
  FontList_Destroy(list);
  LocalFree(list);
}

void FillTrueTypeFontList(HDC dc, FontList* list) {
  if (dc == nullptr || list == nullptr) return;
  LOGFONTW request{};
  request.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &request, AddTrueTypeFamily, reinterpret_cast<LPARAM>(list), 0);
}

}  // namespace vx::dproc
