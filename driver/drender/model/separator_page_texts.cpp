// The separator-page text table: built-in rows, replaced by the data file's
// "SeparatorPage" block when there is one. The block (at the descriptor's
// second word) is 8 bytes, then six 20-byte records {value, not read; key
// text offset; wide label offset; face-name text offset; point size}.
#include <algorithm>

#include <vx/vpd_reader.h>

#include "model/job_vpd_tables.h"

namespace {

constexpr DWORD kBlockHead = 8;
constexpr DWORD kRecordSize = 20;

const struct {
  const char16_t* label;
  DWORD size;
} kDefaults[kSeparatorPageRows] = {
    {u"SeparatorPage(Start)", 48}, {u"SeparatorPage(End)", 48}, {u"User Name", 10},
    {u"Host Name", 10},            {u"Access Number", 10},       {u"Sheet Number", 10},
};

SeparatorPageText g_texts[kSeparatorPageRows + 1];

template <size_t N>
void CopyCut(const char* text, CHAR (&out)[N]) {
  size_t n = 0;
  for (; n + 1 < N && text[n]; ++n) out[n] = text[n];
  out[n] = 0;
}

template <size_t N>
void CopyCut(const char16_t* text, WCHAR (&out)[N]) {
  size_t n = 0;
  for (; n + 1 < N && text[n]; ++n) out[n] = text[n];
  out[n] = 0;
}

void ResetOnce() {
  static bool done = (ResetSeparatorPageTexts(), true);
  (void)done;
}

}  // namespace

void ResetSeparatorPageTexts() {
  std::fill(std::begin(g_texts), std::end(g_texts), SeparatorPageText{});
  for (int i = 0; i < kSeparatorPageRows; ++i) {
    SeparatorPageText& row = g_texts[i];
    CopyCut(kDefaults[i].label, row.szLabel);
    for (size_t c = 0; kDefaults[i].label[c] && c + 1 < sizeof row.szKey; ++c)
      row.szKey[c] = static_cast<CHAR>(kDefaults[i].label[c]);
    CopyCut("Times New Roman", row.szFaceName);
    row.dwPointSize = kDefaults[i].size;
  }
}

SeparatorPageText* SeparatorPageTexts() {
  ResetOnce();
  return g_texts;
}

// Reads the six records of the "SeparatorPage" block; false when the
// section is missing.
bool ReadSeparatorPageTexts(VpdFile* file) {
  DWORD entry = VpdFindSection(file, "SeparatorPage");
  VpdSectionDescriptor descriptor{};
  if (entry == 0 || !VpdReadDescriptor(file, entry + kVpdDescriptorOffset, &descriptor)) return false;
  SeparatorPageText* texts = SeparatorPageTexts();
  std::fill(texts, texts + kSeparatorPageRows + 1, SeparatorPageText{});
  for (int i = 0; i < kSeparatorPageRows; ++i) {
    const DWORD at = descriptor.dwDefaultItem + kBlockHead + i * kRecordSize;
    DWORD key = 0, label = 0, face = 0, size = 0;
    if (!VpdReadU32(file, at + 4, &key) || !VpdReadU32(file, at + 8, &label) || !VpdReadU32(file, at + 12, &face) ||
        !VpdReadU32(file, at + 16, &size))
      break;  // a cut block leaves the remaining rows empty
    CHAR text[kVpdTextCapacity] = {};
    WCHAR wide[kVpdTextCapacity] = {};
    if (VpdReadString(file, key, text)) CopyCut(text, texts[i].szKey);
    if (VpdReadWideString(file, label, wide)) CopyCut(wide, texts[i].szLabel);
    text[0] = 0;
    if (VpdReadString(file, face, text)) CopyCut(text, texts[i].szFaceName);
    texts[i].dwPointSize = size;
  }
  return true;
}
