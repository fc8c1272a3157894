// The colour control catalogue and the RGB source table selectors.
#include <cstddef>
#include <cstring>

#include <ddproc/colour_controls.h>
#include <ddproc/colour_tables.h>

#include "colour_catalogue.h"

namespace vx::ddproc {
namespace {

// Maps a control id to the place of its setting in OEMDEV, its choice table and its profile list,
// so the dialog steps can treat different controls alike. Find returns a row of kControls; the
// row's function supplies the table, ReadField and WriteField move the value by byte position and
// width, and ReferenceAt gives the profile reference that goes with it. Tables come from the
// module-wide ColourTables, profile lists from the page's work area. The three numbers here index
// the per-object arrays of ColourTables.
constexpr int kText = 0, kImage = 1, kGraphics = 2;

// The printer interface's sheet offers only the first two choices.
const OptionEntry* RgbSourceTable(const vx::PageContext* page, int object) {
  ColourTables& tables = ModuleColourTables();
  return vx::IsSheetStateHost(page) ? tables.profShort[object] : tables.profLong[object];
}

}  // namespace

const OptionEntry* GetImgRgbSourceTable(const vx::PageContext* page) { return RgbSourceTable(page, kImage); }
const OptionEntry* GetTextRgbSourceTable(const vx::PageContext* page) { return RgbSourceTable(page, kText); }
const OptionEntry* GetGraphRgbSourceTable(const vx::PageContext* page) { return RgbSourceTable(page, kGraphics); }

namespace catalogue {
namespace {

// The module's table of a control, whatever the page.
#define VX_TABLE(name, expr) \
  const OptionEntry* name(const vx::PageContext*) { return ModuleColourTables().expr; }
// Each use defines a function that looks the table up at every call, so the constant kControls
// holds no table pointer that could go stale.
VX_TABLE(CommonRgbTable, rgbProf)
VX_TABLE(ImageMatchTable, colorMatch[kImage])
VX_TABLE(TextMatchTable, colorMatch[kText])
VX_TABLE(GraphMatchTable, colorMatch[kGraphics])
VX_TABLE(ImageGrayTable, gray[kImage])
VX_TABLE(TextGrayTable, gray[kText])
VX_TABLE(GraphGrayTable, gray[kGraphics])
VX_TABLE(ImageHalftoneTable, imgHalftone)
VX_TABLE(TextHalftoneTable, textHalftone)
VX_TABLE(GraphHalftoneTable, graphHalftone)
VX_TABLE(ImageDestinationTable, colourDestination[kImage])
VX_TABLE(TextDestinationTable, colourDestination[kText])
VX_TABLE(GraphDestinationTable, colourDestination[kGraphics])
VX_TABLE(DestinationTable, destination)
VX_TABLE(SimulationTable, simulation)
VX_TABLE(SimulationGrayTable, simuGray)
#undef VX_TABLE

constexpr WORD At(size_t position) { return WORD(position); }
// Position of a member inside an embedded colour object: a group at byte 100 and a member at byte
// 4 give 104.
constexpr WORD Object(size_t group, size_t member) { return WORD(group + member); }

// The three groups must share the OemColorObject layout, because the member positions below are
// added to any of them; three groups and three members give nine fields.
constexpr size_t kImg = offsetof(OEMDEV, ColorImage), kChar = offsetof(OEMDEV, ColorChar),
                 kGraph = offsetof(OEMDEV, ColorGraphics);
constexpr size_t kChg = offsetof(OemColorObject, nColorChg), kScreen = offsetof(OemColorObject, nScreen),
                 kBlack = offsetof(OemColorObject, nMkBlack);

// The width in a row must equal the size of its OEMDEV field: ReadField and WriteField copy raw
// bytes, so the compiler can't catch a mismatch. Ids have to be unique, since Find stops at the
// first match. Rows 1477 and 1475 share nColorGraphics because they are the two sides of one
// choice.
const Control kControls[] = {
    {1634, Kind::kTableCombo, 2, At(offsetof(OEMDEV, nCommonRGBColor)), 0, CommonRgbTable, true},
    {1504, Kind::kRgbSource, 2, At(offsetof(OEMDEV, nImageRGBColor)), At(offsetof(OEMDEV, ImageRGBSc)),
     GetImgRgbSourceTable, true},
    {1509, Kind::kRgbSource, 2, At(offsetof(OEMDEV, nCharRGBColor)), At(offsetof(OEMDEV, CharRGBSc)),
     GetTextRgbSourceTable, true},
    {1513, Kind::kRgbSource, 2, At(offsetof(OEMDEV, nGraphicsRGBColor)), At(offsetof(OEMDEV, GraphRGBSc)),
     GetGraphRgbSourceTable, true},
    {1354, Kind::kTableCombo, 1, Object(kImg, kChg), 0, ImageMatchTable, false},
    {1353, Kind::kTableCombo, 1, Object(kChar, kChg), 0, TextMatchTable, false},
    {1516, Kind::kTableCombo, 1, Object(kGraph, kChg), 0, GraphMatchTable, false},
    {1335, Kind::kTableCombo, 1, Object(kImg, kBlack), 0, ImageGrayTable, false},
    {1334, Kind::kTableCombo, 1, Object(kChar, kBlack), 0, TextGrayTable, false},
    {1519, Kind::kTableCombo, 1, Object(kGraph, kBlack), 0, GraphGrayTable, false},
    {1332, Kind::kTableCombo, 1, Object(kImg, kScreen), 0, ImageHalftoneTable, false},
    {1330, Kind::kTableCombo, 1, Object(kChar, kScreen), 0, TextHalftoneTable, false},
    {1522, Kind::kTableCombo, 1, Object(kGraph, kScreen), 0, GraphHalftoneTable, false},
    {1599, Kind::kDestination, 2, At(offsetof(OEMDEV, nImageDestColor)), At(offsetof(OEMDEV, ImageDestSc)),
     ImageDestinationTable, true},
    {1592, Kind::kDestination, 2, At(offsetof(OEMDEV, nCharDestColor)), At(offsetof(OEMDEV, CharDestSc)),
     TextDestinationTable, true},
    {1584, Kind::kDestination, 2, At(offsetof(OEMDEV, nGraphDestColor)), At(offsetof(OEMDEV, GraphDestSc)),
     GraphDestinationTable, true},
    {1525, Kind::kDestination, 2, At(offsetof(OEMDEV, nDestProfileMode)), At(offsetof(OEMDEV, DestProfile)),
     DestinationTable, true},
    {1524, Kind::kSimulation, 2, At(offsetof(OEMDEV, nSimProfileMode)), At(offsetof(OEMDEV, SimProfile)),
     SimulationTable, true},
    {1627, Kind::kTableCombo, 2, At(offsetof(OEMDEV, nSimCMYKGray)), 0, SimulationGrayTable, true},
    {1526, Kind::kCheckBox, 1, At(offsetof(OEMDEV, bMatchPaperColor)), 0, nullptr, false},
    {1477, Kind::kSameAs, 1, At(offsetof(OEMDEV, nColorGraphics)), 0, nullptr, false},
    {1475, Kind::kSameAs, 1, At(offsetof(OEMDEV, nColorGraphics)), 0, nullptr, false},
    {2509, Kind::kCheckBox, 1, At(offsetof(OEMDEV, nImgEdge)), 0, nullptr, false},
    {2510, Kind::kCheckBox, 1, At(offsetof(OEMDEV, nTextEdge)), 0, nullptr, false},
    {2511, Kind::kCheckBox, 1, At(offsetof(OEMDEV, nGraphEdge)), 0, nullptr, false},
};

// The work area is packed: its pointers are read by their byte positions.
ProfileList ListOf(const vx::PageContext* page, size_t entries, size_t count) {
  const PageWork* work = vx::GetPageWork(page);
  // An empty list makes At return null for every index and lets the append loop run zero times, so
  // callers need no check of their own for a page without a work area.
  if (work == nullptr) return {};
  const BYTE* bytes = reinterpret_cast<const BYTE*>(work);
  ProfileList list;
  // Both positions must belong to the same list; memcpy is used because a packed pointer may be
  // unaligned.
  std::memcpy(&list.entries, bytes + entries, sizeof(list.entries));
  std::memcpy(&list.count, bytes + count, sizeof(list.count));
  return list;
}

}  // namespace

const Control* Find(int id) {
  for (const Control& control : kControls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

ProfileList RgbSourceProfiles(const vx::PageContext* page) {
  return ListOf(page, offsetof(PageWork, pRgbSourceProfiles), offsetof(PageWork, nRgbSourceProfiles));
}
ProfileList SimulationProfiles(const vx::PageContext* page) {
  return ListOf(page, offsetof(PageWork, pSimulationProfiles), offsetof(PageWork, nSimulationProfiles));
}
ProfileList DestinationProfiles(const vx::PageContext* page) {
  return ListOf(page, offsetof(PageWork, pDestinationProfiles), offsetof(PageWork, nDestinationProfiles));
}

ProfileList ProfilesOf(Kind kind, const vx::PageContext* page) {
  switch (kind) {
    case Kind::kRgbSource: return RgbSourceProfiles(page);
    case Kind::kSimulation: return SimulationProfiles(page);
    case Kind::kDestination: return DestinationProfiles(page);
    // Table combos, check boxes and same-as controls have no profiles; with the empty list, any
    // lookup in it finds nothing.
    default: return {};
  }
}

// Item data below the base is a table value; from the base on it is base plus the profile's index,
// so base + 3 means profile 3. Filling, drawing and storing must use the same base for a kind.
LONG ProfileBase(Kind kind) { return kind == Kind::kRgbSource ? kRgbSourceProfileBase : kResidentProfileBase; }

const OptionEntry* RowOfValue(const OptionEntry* table, LONG value) {
  // A null table is treated as one without rows, and if two rows share a value the first one wins.
  for (LONG i = 0; table != nullptr && table[i].head.szKeyword[0] != 0; ++i) {
    if (table[i].head.nValue == value) return &table[i];
  }
  return nullptr;
}

// This is also the combo position of the first profile of a destination or simulation combo, since
// the fill puts profiles directly behind the table's rows.
LONG RowCount(const OptionEntry* table) {
  LONG count = 0;
  while (table != nullptr && table[count].head.szKeyword[0] != 0) ++count;
  return count;
}

LONG ReadField(const OEMDEV& record, WORD position, BYTE width) {
  const BYTE* at = reinterpret_cast<const BYTE*>(&record) + position;
  // The byte 0xFF reads as 255, while the 16-bit value 0xFFFF reads as -1; any width other than 1
  // is taken as two bytes.
  if (width == 1) return *at;  // bytes read unsigned
  SHORT value;
  std::memcpy(&value, at, sizeof value);
  return value;                // 16-bit fields signed
}

void WriteField(OEMDEV* record, WORD position, BYTE width, LONG value) {
  BYTE* at = reinterpret_cast<BYTE*>(record) + position;
  if (width == 1) {
    *at = BYTE(value);
    return;
  }
  // The value is cut to the field's size, so it must fit: 300 written with width 1 would be kept
  // as 44.
  const SHORT narrow = SHORT(value);
  std::memcpy(at, &narrow, sizeof narrow);
}

ColorProfileRef* ReferenceAt(OEMDEV* record, WORD position) {
  // Zero means the control has no reference, so it gives null and not the start of the record.
  // Otherwise the result points into the record and lives only as long as the record does.
  return position == 0 ? nullptr : reinterpret_cast<ColorProfileRef*>(reinterpret_cast<BYTE*>(record) + position);
}

}  // namespace catalogue
}  // namespace vx::ddproc
