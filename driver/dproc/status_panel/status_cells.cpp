// The composite cells of the panel: output method, finishing, covers,
// separator pages, watermark with overlay, and colour; see
// dproc/status_panel.h.
#include <vx/device_model.h>

#include <dproc/status_panel.h>

#include "panel_cell.h"

namespace vx::dproc {
namespace {

// Turns the settings into picture layers and hint ids for the panel's composite cells. Each draw
// function picks its numbers from a table or a switch, collects them in a CellContent and hands
// that to DrawPanelCell, which paints the layers and registers the tooltip. Layers are painted in
// the order they are added, so a later one lies on top. Values outside the known modes mostly fall
// back to a default picture.
struct FoldingRow {
  BYTE mode;
  PicturePair pair;
  LONG hint;
};

// Mode 15 shows 855/856 instead when trimming is set; any mode not listed
// shows 845/846 with hint 51.
constexpr FoldingRow kFolding[] = {
    {1, {861, 862}, 53},  {2, {861, 862}, 54},  {4, {847, 848}, 52},  {5, {849, 850}, 55},  {6, {851, 852}, 56},
    {7, {863, 864}, 57},  {8, {865, 866}, 58},  {9, {829, 830}, 59},  {10, {831, 832}, 60}, {11, {841, 842}, 61},
    {12, {843, 844}, 62}, {13, {857, 858}, 63}, {14, {859, 860}, 64}, {15, {853, 854}, 65}};
// The mode 0 here is never compared: FoldingOf returns this row when its search finds nothing.
constexpr FoldingRow kOtherFolding{0, {845, 846}, 51};

// One colour match value in two versions; nColorMode decides which pair and hint are shown.
struct ColourRow {
  PicturePair colour;
  LONG colourHint;
  PicturePair grey;
  LONG greyHint;
};

// Rows by nColorMatch 1 to 9; row 0 for 0 and any other value.
constexpr ColourRow kColour[] = {
    {{910, 911}, 160, {930, 931}, 180}, {{910, 911}, 161, {930, 931}, 181}, {{922, 923}, 162, {940, 941}, 182},
    {{924, 925}, 163, {942, 943}, 183}, {{918, 919}, 164, {938, 939}, 184}, {{928, 929}, 165, {946, 947}, 185},
    {{912, 913}, 166, {932, 933}, 186}, {{920, 921}, 167, {930, 931}, 187}, {{914, 915}, 168, {934, 935}, 188},
    {{916, 917}, 169, {936, 937}, 189}};

struct OverlayRow {
  PicturePair pair;
  LONG hint;
};

// Rows: form creation, an overlay, neither; columns: watermark off, on.
constexpr OverlayRow kOverlay[3][2] = {{{{11116, 11117}, 221}, {{11122, 11123}, 224}},
                                       {{{11114, 11115}, 222}, {{11120, 11121}, 225}},
                                       {{{11112, 11113}, 220}, {{11118, 11119}, 223}}};

// Each id must name the grid position at which the panel draws the cell. The next paint removes
// tools by the same row and column, so an id outside the grid would be left behind.
constexpr UINT_PTR kOutputMethodTool = PanelCellToolId(0, 0), kFinishingTool = PanelCellToolId(0, 4),
                   kCoverTool = PanelCellToolId(1, 0), kSeparatorTool = PanelCellToolId(1, 1),
                   kWatermarkTool = PanelCellToolId(1, 3), kColourTool = PanelCellToolId(2, 0);

// Methods 3 and 9 lay a second picture over the base 803/804; values not listed, such as 0, 5 or
// 6, show the base alone with hint 1. With the tandem layer that makes three layers at most,
// within the capacity of four.
void AddOutputMethod(BYTE method, CellContent& cell) {
  switch (method) {
    case 1: case 7: cell.Layer(807, 808); return cell.Hint(2);
    case 2: case 8: cell.Layer(809, 810); return cell.Hint(3);
    case 3: cell.Layer(803, 804); cell.Layer(811, 812); return cell.Hint(4);
    case 4: case 10: cell.Layer(805, 806); return cell.Hint(5);
    case 9: cell.Layer(803, 804); cell.Layer(815, 816); return cell.Hint(6);
    case 11: cell.Layer(1086, 1087); return cell.Hint(9);
    default: cell.Layer(803, 804); return cell.Hint(1);
  }
}

// Mode 3 has no row, for example, and gets 845/846 with hint 51.
const FoldingRow& FoldingOf(BYTE mode) {
  for (const FoldingRow& row : kFolding)
    if (row.mode == mode) return row;
  return kOtherFolding;
}

PicturePair FinishingPicture(const OEMDEV& s, bool folding, bool centre, bool trim) {
  // Folding takes precedence over centre stapling. Trimming changes the folding picture for mode
  // 15 only: with trim, mode 15 gives 855/856 while mode 4 keeps 847/848.
  if (folding) return s.nFoldingMode == 15 && trim ? PicturePair{855, 856} : FoldingOf(s.nFoldingMode).pair;
  // With neither folding nor centre stapling the plain picture is used, even when trimming is on;
  // trimming then shows in the hints only.
  if (!centre) return {833, 834};
  return trim ? PicturePair{839, 840} : PicturePair{837, 838};
}

// The cover layer of a mode: 1 and 4 one picture, 2, 3 and 5 the other.
bool CoverLayer(BYTE mode, PicturePair first, PicturePair second, CellContent& cell) {
  // A mode outside 1 to 5 adds no layer and returns false.
  if (mode == 1 || mode == 4) cell.Layer(first.picture, first.mask);
  else if (mode == 2 || mode == 3 || mode == 5) cell.Layer(second.picture, second.mask);
  else return false;
  return true;
}

// Hints of a cover: `off` when it is not set, else by mode 1 or 4, 2, 3, 5.
void CoverHint(BYTE set, BYTE mode, LONG off, CellContent& cell) {
  // The front cover starts at 103 and the back cover at 108, so their ranges meet without overlap.
  // Front modes 1, 5, 2 and 3 give 104, 105, 106 and 107; a set cover with an unlisted mode adds
  // no hint.
  if (set == 0) return cell.Hint(off);
  switch (mode) {
    case 1: case 4: return cell.Hint(off + 1);
    case 2: return cell.Hint(off + 3);
    case 3: return cell.Hint(off + 4);
    case 5: return cell.Hint(off + 2);
    default: return;
  }
}

}  // namespace

void DrawOutputMethodCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings) {
  if (rect == nullptr || settings == nullptr) return;
  CellContent cell;
  // Form creation replaces the whole content: neither output method nor tandem is shown with it.
  if (settings->bCreateForm != 0) {
    cell.Layer(801, 802);
    cell.Hint(8);
  } else {
    const bool tandem = ModelSwitch(&DeviceModel::nTandem) && settings->bTandem != 0;
    // The tandem picture goes in first to lie beneath the output method, while its hint is added
    // last to follow the method's.
    if (tandem) cell.Layer(813, 814);
    AddOutputMethod(settings->nOutputMethod, cell);
    if (tandem) cell.Hint(7);
  }
  DrawPanelCell(dc, *rect, page, tooltip, kOutputMethodTool, cell);
}

void DrawFinishingCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings) {
  if (rect == nullptr || settings == nullptr) return;
  // A flag counts only if the model has the function, so a setting carried over from another model
  // neither changes the picture nor adds a hint.
  const bool has_folding = ModelSwitch(&DeviceModel::nFolding), has_centre = ModelSwitch(&DeviceModel::nCenterStaple),
             has_trim = ModelSwitch(&DeviceModel::nTrim);
  const bool folding = has_folding && settings->bFolding != 0;
  const bool centre = has_centre && settings->bCenterStapleFold != 0;
  const bool trim = has_trim && settings->bTrim != 0;
  CellContent cell;
  const PicturePair picture = FinishingPicture(*settings, folding, centre, trim);
  cell.Layer(picture.picture, picture.mask);
  // Every function the model has adds a hint, on or off: with all three present, folding mode 4,
  // no centre staple and trim on, the hints are 52, 80 and 91.
  if (has_folding) cell.Hint(folding ? FoldingOf(settings->nFoldingMode).hint : 50);
  if (has_centre) cell.Hint(centre ? 81 : 80);
  if (has_trim) cell.Hint(trim ? 91 : 90);
  DrawPanelCell(dc, *rect, page, tooltip, kFinishingTool, cell);
}

void DrawCoverCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings) {
  if (rect == nullptr || settings == nullptr) return;
  const OEMDEV& s = *settings;
  CellContent cell;
  // Back cover, then the middle picture, then front cover, so the front lies on top. A front cover
  // alone in mode 2 gives layers 873 and 879 and hints 106 and 108.
  if (s.bBackCover != 0) CoverLayer(s.nBackCoverMode, {867, 868}, {869, 870}, cell);
  if (s.bFrontCover != 0 || s.bBackCover != 0) cell.Layer(873, 874);
  else cell.Layer(871, 872);
  if (s.bFrontCover != 0) CoverLayer(s.nFrontCoverMode, {877, 878}, {879, 880}, cell);
  CoverHint(s.bFrontCover, s.nFrontCoverMode, 103, cell);
  CoverHint(s.bBackCover, s.nBackCoverMode, 108, cell);
  DrawPanelCell(dc, *rect, page, tooltip, kCoverTool, cell);
}

void DrawSeparatorCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings) {
  if (rect == nullptr || settings == nullptr) return;
  const OemCoverPrinter& separator = settings->CoverPrinter;
  CellContent cell;
  // Any mode other than 1, 2 and 3 shares the last picture with hint 123.
  if (separator.bSeparator == 0) cell.Single(885, 886, 120);
  else if (separator.nSeparatorMode == 1) cell.Single(891, 892, 121);
  else if (separator.nSeparatorMode == 2) cell.Single(893, 894, 122);
  else if (separator.nSeparatorMode == 3) cell.Single(889, 890, 124);
  else cell.Single(887, 888, 123);
  DrawPanelCell(dc, *rect, page, tooltip, kSeparatorTool, cell);
}

void DrawWatermarkOverlayCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings) {
  if (rect == nullptr || settings == nullptr) return;
  // Form creation wins over an overlay. An overlay with the watermark on is row 1, column 1:
  // 11120/11121 with hint 225.
  const int row = settings->bCreateForm != 0 ? 0 : settings->bOverlay != 0 ? 1 : 2;
  const OverlayRow& chosen = kOverlay[row][WatermarkCountsOn(page, *settings) ? 1 : 0];
  CellContent cell;
  cell.Single(chosen.pair.picture, chosen.pair.mask, chosen.hint);
  DrawPanelCell(dc, *rect, page, tooltip, kWatermarkTool, cell);
}

void DrawColorCell(HDC dc, const RECT* rect, HWND page, HWND tooltip, const OEMDEV* settings) {
  if (rect == nullptr || settings == nullptr) return;
  const BYTE match = settings->nColorMatch;
  // The range test keeps the index within the ten rows, whatever byte the settings hold.
  const ColourRow& row = kColour[match >= 1 && match <= 9 ? match : 0];
  // Modes 0 and 2 count as colour, all others as grey: match 7 in mode 1 gives 930/931 with hint
  // 187.
  const bool colour = settings->nColorMode == 0 || settings->nColorMode == 2;
  CellContent cell;
  const PicturePair picture = colour ? row.colour : row.grey;
  cell.Layer(picture.picture, picture.mask);
  cell.Hint(colour ? row.colourHint : row.greyHint);
  DrawPanelCell(dc, *rect, page, tooltip, kColourTool, cell);
}

}  // namespace vx::dproc
