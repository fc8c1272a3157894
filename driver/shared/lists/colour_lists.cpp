// The built colour lists: rebuilt from their section when it exists.
#include <cstring>
#include <functional>

#include <vx/vpd_reader.h>

#include <vx/colour_lists.h>
#include <vx/static_choice_lists.h>

#include "model/list_build.h"
#include "colour_value_table.h"

namespace vx {
namespace {

// Gives each list the rows of a static list first, then replaces them with the items of its
// section when the file has that section. ResetColourLists sets the static state, and
// ModuleColourLists runs it once for the shared instance. The section builders work through Build
// and ForEachItem, which gather rows in a local array and copy it over only when the section was
// found, so an absent section normally leaves the earlier rows in force. Values come from the
// colour key tables or from the item's position. LoadColorDestinationList takes them from the rows
// already there, so those must be filled before it runs.
template <size_t N>
void FromStatic(OptionEntry (&list)[N], const char16_t* feature) {
  // The rows after the last copied one stay zero. An unknown feature name leaves the list empty,
  // and a static list longer than N is cut.
  std::memset(list, 0, sizeof(list));
  const OptionEntry* rows = FindStaticChoiceList(feature);
  for (size_t i = 0; i < N && rows != nullptr && OptionIsRow(&rows[i].head); ++i) list[i] = rows[i];
}

// The entry is cleared first, so an item without display text gets an empty szDisplay rather than
// an old one.
void FillEntry(VpdFile* file, const VpdStringItem& item, LPCSTR key, LONG value, OptionEntry* entry) {
  std::memset(entry, 0, sizeof(*entry));
  entry->head.nSize = sizeof(OptionEntry);
  model::CopyText(entry->head.szKeyword, key);
  entry->head.nValue = value;
  entry->head.sIcon = kOptionDefaultIcon;
  if (item.dwDisplay != 0) VpdReadShortWideText(file, item.dwDisplay, entry->szDisplay, 48);
}

// Each item of the section in index order with its position and key; false
// when the section is absent.
using ItemVisitor = std::function<void(DWORD i, const VpdStringItem& item, LPCSTR key)>;
// A section that is present but has no items still returns true, so Build then empties the list
// instead of keeping the old rows.
bool ForEachItem(VpdFile* file, LPCSTR section, const ItemVisitor& visit) {
  const DWORD entry_offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  if (entry_offset == 0 || !VpdReadSectionHeader(file, entry_offset, &entry)) return false;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  DWORD i = 0;
  VpdWalkIndex(file, descriptor, [&](DWORD offset) {
    VpdStringItem item{};
    CHAR key[kVpdKeyTextCapacity];
    VpdReadStringItem(file, offset, &item);
    VpdReadKeyText(file, item.dwKey, key);
    visit(i++, item, key);
  });
  return true;
}

// A key its table does not know gets 0, which is also the value of a real key. With kPosition the
// key is ignored, so the third item gets 2.
LONG ValueOf(ColourSource source, ColourColumn column, DWORD position, LPCSTR key) {
  return source == ColourSource::kPosition ? LONG(position) : ColourKeyValue(source, column, key);
}

// `end_rows` rows at the end of the list stay empty.
template <size_t N>
bool Build(VpdFile* file, LPCSTR section, OptionEntry (&list)[N], ColourSource source, ColourColumn column,
           DWORD end_rows) {
  // Rows are gathered here so that a missing section leaves `list` untouched. When the section is
  // found all N rows are copied, and the zero ones wipe out what a longer earlier list held.
  OptionEntry built[N] = {};
  const bool found = ForEachItem(file, section, [&](DWORD i, const VpdStringItem& item, LPCSTR key) {
    // With N = 17 and end_rows = 1, items 0 to 15 are stored and item 16 is dropped, because 16 +
    // 1 is not below 17. With end_rows = 0 a full section takes every row and no empty one ends
    // the list.
    if (i + end_rows < N) FillEntry(file, item, key, ValueOf(source, column, i, key), &built[i]);
  });
  if (found) std::memcpy(list, built, sizeof(list));
  return found;
}

// Items 0 and 1 go to the short list too.
void BuildProfile(VpdFile* file, LPCSTR section, ColourColumn column, ColourLists* lists, DWORD end_rows) {
  OptionEntry (&shortList)[3] = lists->profShort[column];
  OptionEntry (&longList)[17] = lists->profLong[column];
  if (!Build(file, section, longList, ColourSource::kProfile, column, end_rows)) {
    // Without their section the text and image columns keep both earlier lists, while the graphics
    // column ends up with two empty ones.
    if (column == kGraphicsColumn) {
      std::memset(shortList, 0, sizeof(shortList));
      std::memset(longList, 0, sizeof(longList));
    }
    return;
  }
  std::memset(shortList, 0, sizeof(shortList));
  // Copying stops at two rows, so the third row of the short list stays zero and ends it. A long
  // list with a single row gives a short list with one.
  for (int i = 0; i < 2 && OptionIsRow(&longList[i].head); ++i) shortList[i] = longList[i];
}

}  // namespace

void ResetColourLists(ColourLists* l) {
  // This has to come before the other steps, since it wipes the whole record, including whatever
  // ResetWatermarkLists fills at the end.
  std::memset(l, 0, sizeof(*l));
  FromStatic(l->colorSetting, u"ColorSetting");
  FromStatic(l->rgbProf, u"RGBProf");
  const char16_t* profiles[] = {u"Text_RGBProf", u"Img_RGBProf", u"Graph_RGBProf"};
  const char16_t* matches[] = {u"Text_RGBColorMatch", u"Img_RGBColorMatch", u"Graph_RGBColorMatch"};
  const char16_t* grays[] = {u"Text_RGBGray", u"Img_RGBGray", u"Graph_RGBGray"};
  const char16_t* destinations[] = {u"Text_Destination", u"Img_Destination", u"Graph_Destination"};
  for (int c = 0; c < 3; ++c) {
    // The short and long lists start from the same static rows; FromStatic cuts them to at most 3
    // here and 17 below.
    FromStatic(l->profShort[c], profiles[c]);
    FromStatic(l->profLong[c], profiles[c]);
    FromStatic(l->colorMatch[c], matches[c]);
    FromStatic(l->gray[c], grays[c]);
    FromStatic(l->colourDestination[c], destinations[c]);
  }
  FromStatic(l->textHalftone, u"Text_Halftone");
  FromStatic(l->imgHalftone, u"Img_Halftone");
  FromStatic(l->graphHalftone, u"Graph_Halftone");
  FromStatic(l->simulation, u"SimulationProf");
  FromStatic(l->destination, u"DestinationProf");
  FromStatic(l->simuGray, u"Simu_CMYKGray");
  ResetWatermarkLists(l);
}

ColourLists& ModuleColourLists() {
  // The static lists are set on the first call only. Later calls return the same object, so what a
  // builder writes through the reference stays for every user in the module.
  static ColourLists lists = [] {
    ColourLists l;
    ResetColourLists(&l);
    return l;
  }();
  return lists;
}

void BuildColorSettingList(VpdFile* file, ColourLists* l) {
  // The column makes no difference here: the "Color_" keys lack the "Text_" prefix that would be
  // swapped. One row is always held back as the end row.
  Build(file, "ColorSetting", l->colorSetting, ColourSource::kColorSetting, kTextColumn, 1);
}

// Fills the long profile lists from the key table alone, without a file, so the rows have no
// display text. The short lists are not touched.
void FillEveryProfile(ColourLists* l) {
  for (int c = 0; c < 3; ++c) {
    OptionEntry (&list)[17] = l->profLong[c];
    std::memset(list, 0, sizeof(list));
    DWORD i = 0;
    ForEachColourKey(ColourSource::kProfile, ColourColumn(c), [&](LPCSTR key, LONG value) {
      // The 16 profile keys take rows 0 to 15, and this test keeps row 16 zero as the end row. A
      // key added to the table beyond those would be left out silently.
      if (i + 1 >= std::size(list)) return;
      OptionEntry& row = list[i++];
      row.head.nSize = sizeof(OptionEntry);
      model::CopyText(row.head.szKeyword, key);
      row.head.nValue = value;
      row.head.sIcon = kOptionDefaultIcon;
    });
  }
}

// Each section stands alone: one that is missing does not stop the others from being rebuilt. The
// colour setting and destination lists are not part of this pass.
void BuildColourProfileLists(VpdFile* file, ColourLists* l, DWORD end_rows) {
  const DWORD e = end_rows;
  // With kPosition the value is the item's index in the section, so the order of items in the file
  // decides the values and the column argument is unused.
  Build(file, "RGBProf", l->rgbProf, ColourSource::kPosition, kTextColumn, e);
  BuildProfile(file, "Text_RGBProf", kTextColumn, l, e);
  BuildProfile(file, "Img_RGBProf", kImageColumn, l, e);
  BuildProfile(file, "Graph_RGBProf", kGraphicsColumn, l, e);
  const LPCSTR matches[] = {"Text_RGBColorMatch", "Img_RGBColorMatch", "Graph_RGBColorMatch"};
  const LPCSTR grays[] = {"Text_RGBGray", "Img_RGBGray", "Graph_RGBGray"};
  for (int c = 0; c < 3; ++c) {
    Build(file, matches[c], l->colorMatch[c], ColourSource::kColorMatch, ColourColumn(c), e);
    Build(file, grays[c], l->gray[c], ColourSource::kGray, ColourColumn(c), e);
  }
  Build(file, "Text_Halftone", l->textHalftone, ColourSource::kHalftone, kTextColumn, e);
  Build(file, "Img_Halftone", l->imgHalftone, ColourSource::kHalftone, kImageColumn, e);
  Build(file, "Graph_Halftone", l->graphHalftone, ColourSource::kHalftone, kGraphicsColumn, e);
  Build(file, "SimulationProf", l->simulation, ColourSource::kPosition, kTextColumn, e);
  Build(file, "DestinationProf", l->destination, ColourSource::kPosition, kTextColumn, e);
  Build(file, "Simu_CMYKGray", l->simuGray, ColourSource::kPosition, kTextColumn, e);
}

BOOL LoadColorDestinationList(VpdFile* file, LONG kind, ColourLists* l, DWORD end_rows) {
  // Only 1, 2 and 4 name a column. Any other kind, 3 included, gives -1 and returns FALSE before
  // the file is read.
  const int column = kind == 1 ? 0 : kind == 2 ? 1 : kind == 4 ? 2 : -1;
  if (column < 0) return FALSE;
  const LPCSTR sections[] = {"Text_Destination", "Img_Destination", "Graph_Destination"};
  OptionEntry (&list)[2] = l->colourDestination[column];
  OptionEntry copy[2];
  std::memcpy(copy, list, sizeof(copy));
  OptionEntry built[2] = {};
  const bool found = ForEachItem(file, sections[column], [&](DWORD i, const VpdStringItem& item, LPCSTR key) {
    // With end_rows = 1 only item 0 passes; with 0 both items do.
    if (i + end_rows >= 2) return;
    for (const OptionEntry& old : copy) {
      // Empty old rows are skipped so that they cannot match an empty key. An item that matches
      // neither old row leaves its slot zeroed.
      if (old.head.szKeyword[0] == 0 || !VpdKeyEquals(old.head.szKeyword, key)) continue;
      // Keyword spelling and value come from the old row, so the file decides only which
      // destinations appear, in what order and with what text.
      FillEntry(file, item, old.head.szKeyword, old.head.nValue, &built[i]);
      // FillEntry has left the text empty in this case, so the old display text is put back.
      if (item.dwDisplay == 0) std::memcpy(built[i].szDisplay, old.szDisplay, sizeof(old.szDisplay));
      break;
    }
  });
  if (!found) return FALSE;
  std::memcpy(list, built, sizeof(built));
  return TRUE;
}

}  // namespace vx
