// The watermark faces, the default watermarks and the new-watermark
// template: built in, and replaced by the device description's sections.
#include <cstring>

#include <vx/vpd_reader.h>

#include <vx/colour_lists.h>

#include "defaults/watermark_item.h"
#include "model/list_build.h"

namespace vx {
namespace {

// Red sits in the low byte, the COLORREF order, so 0x0000FF is red and not blue.
constexpr LONG kRed = 0x0000FF;

// A row of the built-in watermark table.
struct BuiltInWatermark {
  const char* key;
  const char16_t* title;
  const char16_t* text;
  SHORT style;
  WORD size;
  SHORT angle;
  LONG x, y;
  WORD frame;
};

// The shipped watermarks; the seventh row has no name and ends the list.
constexpr BuiltInWatermark kBuiltInWatermarks[] = {
    {"WM_001", u"CONFIDENTIAL", u"Confidential", 1, 200, 0, 0, 0, 2},
    {"WM_002", u"TOP SECRET", u"Top Secret", 3, 48, 0, 28, -36, 3},
    {"WM_003", u"COPY", u"Copy", 3, 48, 0, 28, -36, 3},
    {"WM_004", u"DO NOT COPY", u"Do Not Copy", 3, 48, -45, 50, -50, 3},
    {"WM_005", u"DRAFT", u"Draft", 1, 114, 45, 0, 0, 1},
    {"WM_006", u"FINAL", u"Final", 1, 88, 45, 0, 0, 1},
    {"", u"", u"", 1, 72, 0, 0, 0, 1},
};

// Copies at most N - 1 characters and writes no terminator, so the target must already be zeroed.
// Both users see to that: MakeWatermark starts from an empty record, and ResetWatermarkLists
// clears the label first.
template <size_t N>
void CopyWide(WCHAR (&to)[N], const char16_t* from) {
  for (size_t i = 0; i + 1 < N && from[i] != 0; ++i) to[i] = from[i];
}

// Fields that the row lacks, such as bBkGrnd, bFstPg and bMultiStamp, keep the zero of the empty
// record. That zero also ends szKey, since strncpy is given one byte less than the array.
WmkInfo MakeWatermark(const BuiltInWatermark& row, const char16_t* face) {
  WmkInfo record{};
  std::strncpy(record.szKey, row.key, sizeof(record.szKey) - 1);
  CopyWide(record.szWmkTitle, row.title);
  CopyWide(record.szWmkStr, row.text);
  CopyWide(record.szFontName, face);
  record.nStyle = row.style;
  record.wSize = row.size;
  record.crColor = kRed;
  record.nAngle = row.angle;
  record.ptWmkPos = {row.x, row.y};
  record.wFrame = row.frame;
  return record;
}

// False means the section is absent or its header can't be read; the descriptor is then untouched
// and the callers keep the lists they had.
bool ReadSection(VpdFile* file, LPCSTR name, VpdSectionDescriptor* descriptor) {
  const DWORD entry_offset = VpdFindSection(file, name);
  VpdDirectoryEntry entry{};
  if (entry_offset == 0 || !VpdReadSectionHeader(file, entry_offset, &entry)) return false;
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, descriptor);
  return true;
}

}  // namespace

// Must run before the two loaders, because it overwrites everything they replace.
void ResetWatermarkLists(ColourLists* l) {
  std::memset(l->defaultWatermarks, 0, sizeof(l->defaultWatermarks));
  DWORD slot = 0;
  // The nameless end row gets an empty font name too, while the new-watermark template below has
  // the same values but keeps Arial.
  for (const BuiltInWatermark& row : kBuiltInWatermarks)
    l->defaultWatermarks[slot++] = MakeWatermark(row, row.title[0] != 0 ? u"Arial" : u"");
  l->newWatermark = MakeWatermark({"", u"", u"", 1, 72, 0, 0, 0, 1}, u"Arial");
  std::memset(l->noWatermarkLabel, 0, sizeof(l->noWatermarkLabel));
  CopyWide(l->noWatermarkLabel, u"<None>");
}

void LoadWatermarkFonts(VpdFile* file, ColourLists* l) {
  VpdSectionDescriptor descriptor{};
  if (!ReadSection(file, "WM_Font", &descriptor)) return;
  std::memset(l->wmFonts, 0, sizeof(l->wmFonts));
  CHAR default_key[kVpdKeyTextCapacity] = {};
  VpdGetFirstString(file, "WM_Font", default_key, sizeof(default_key));
  DWORD i = 0;
  // Each item takes a row, even one without display text, whose row stays zeroed. Items past
  // kWatermarkFonts are ignored.
  VpdWalkIndex(file, descriptor, [&](DWORD offset) {
    if (i >= kWatermarkFonts) return;
    VpdStringItem item{};
    CHAR key[kVpdKeyTextCapacity];
    VpdReadStringItem(file, offset, &item);
    VpdReadKeyText(file, item.dwKey, key);
    if (item.dwDisplay != 0) VpdReadShortWideText(file, item.dwDisplay, l->wmFonts[i], 32);
    // The section's first string names the default font by key. If it is empty or matches no item,
    // the template keeps its present font.
    if (default_key[0] != 0 && VpdKeyEquals(key, default_key))
      std::memcpy(l->newWatermark.szFontName, l->wmFonts[i], sizeof(l->newWatermark.szFontName));
    ++i;
  });
}

void LoadDefaultWatermarks(VpdFile* file, bool colour_device, ColourLists* l) {
  VpdSectionDescriptor descriptor{};
  if (ReadSection(file, "Watermark", &descriptor)) {
    std::memset(l->defaultWatermarks, 0, sizeof(l->defaultWatermarks));
    DWORD counted = 0;
    DWORD stored = 0;
    VpdWalkIndex(file, descriptor, [&](DWORD offset) {
      WatermarkItem item{};
      // Every item counts towards the limit, including WM_None and unreadable ones, but only kept
      // ones advance stored. With WM_None first and WM_001 second, counted reaches 2 and WM_001
      // lands in slot 0. As stored never passes counted, the index stays within
      // kDefaultWatermarks.
      if (counted++ >= kDefaultWatermarks || !ReadWatermarkItem(file, offset, &item)) return;
      CHAR key[kVpdKeyTextCapacity];
      VpdReadKeyText(file, item.dwKey, key);
      if (VpdKeyEquals(key, "WM_None")) {
        if (item.dwTitle != 0) VpdReadShortWideText(file, item.dwTitle, l->noWatermarkLabel, 32);
        return;
      }
      WmkInfo& record = l->defaultWatermarks[stored++];
      model::CopyText(record.szKey, key);
      CopyWatermarkTexts(file, item, &record);
      CopyWatermarkLook(item, &record);
      record.bBkGrnd = item.bBkGrnd;
      record.bFstPg = item.bFstPg;
      record.bMultiStamp = item.bMultiStamp;
      // Comes after the look is copied, so that grey is the colour that stays.
      if (!colour_device) record.crColor = kNoColourGrey;
    });
  }
  // Stands outside the section test: the template turns grey even when the description has no
  // watermarks.
  if (!colour_device) l->newWatermark.crColor = kNoColourGrey;
}

}  // namespace vx
