// The texts of the paper view's caption, which the presets' paper texts use
// too: scaled numbers, paper display names, paper sizes from the page's
// lists and text cut to a width with "..."; see dproc/setting_views.h.
#include <algorithm>
#include <cstring>
#include <iterator>

#include <plat/text.h>
#include <vx/custom_paper.h>
#include <vx/device_model.h>
#include <vx/paper_lookup.h>

#include <dproc/setting_views.h>

namespace vx::dproc {
namespace {

// Turns numbers, paper codes and overlong lines into caption text, and finds a paper's size and
// margins. Codes that IsStoredPaperCode accepts are looked up in the page's lists through
// FindListRow, while other names come from the device model's tables through CopyModelName.
// Results go into the caller's buffers, whose capacity counts the terminator, and nothing is kept
// between calls.
constexpr int kClearedChars = 64;
constexpr WCHAR kEllipsis[] = u"...";
constexpr int kEllipsisLength = 3;

// The digits a fraction of `scale` takes: the least n with 10^n >= scale.
int FractionDigits(LONG scale) {
  int digits = 0;
  // The power is a long long because a scale above 1,000,000,000 takes it past the range of LONG.
  // Scale 10 gives 1 digit, 1000 gives 3.
  for (long long power = 1; power < scale; power *= 10) ++digits;
  return digits;
}

const PaperListEntry* FindListRow(const void* list, LONG count, LONG paper) {
  const auto* rows = static_cast<const PaperListEntry*>(list);
  for (LONG i = 0; rows != nullptr && i < count; ++i)
    if (rows[i].nPaperCode == paper) return &rows[i];
  return nullptr;
}

// The name of the kind of a model table row; the walk ends at an empty one.
template <typename Entry>
bool CopyModelName(const Entry* rows, LONG paper, bool second, LPWSTR out, int capacity) {
  for (const Entry* row = rows; row != nullptr; ++row) {
    const WCHAR* name = second ? row->szDisplay2 : row->szDisplay;
    // Tested before the code, so the closing row's nValue is not taken for a match.
    if (name[0] == 0) return false;
    if (row->head.nValue != paper) continue;
    lstrcpynW(out, name, capacity);
    return true;
  }
  return false;
}

}  // namespace

void FormatScaledNumber(LONG value, LONG scale, LPWSTR out, int capacity) {
  if (out == nullptr || capacity <= 0) return;
  std::fill_n(out, std::min(capacity, kClearedChars), WCHAR(0));
  const size_t room = size_t(std::min(capacity, kClearedChars));
  // Such a scale has no fraction, and leaving here keeps zero out of the divisions below.
  if (scale < 2) {
    _snwprintf(out, room, u"%d", value);
    return;
  }
  WCHAR format[16], fraction[32];
  // The leading zeros carry value: 8050 at scale 1000 leaves 50, written "050", cut to "05" and
  // printed as "8.05".
  _snwprintf(format, 16, u"%%0%dd", FractionDigits(scale));
  _snwprintf(fraction, 32, format, value % scale);
  int end = lstrlenW(fraction);
  while (end > 0 && fraction[end - 1] == u'0') fraction[--end] = 0;
  if (end == 0) _snwprintf(out, room, u"%d", value / scale);
  else _snwprintf(out, room, u"%d.%s", value / scale, fraction);
}

void GetPaperDisplayName(LONG paper, const PageContext* context, LPWSTR out, int capacity, int kind, BYTE* unit) {
  if (out == nullptr || capacity <= 0) return;
  // Stays empty when no row matches; the caption tests for that to fall back to the input name of
  // a user-defined paper.
  out[0] = 0;
  const OEMDEV* live = GetPageSettings(context);
  const bool output_kind = kind == kPaperNameOutput || kind == kPaperNameOutputLong;
  BYTE unit_byte = 0;
  if (live != nullptr) unit_byte = output_kind ? live->byUnitOutUserDefPaper : live->byUnitInUserDefPaper;
  if (IsStoredPaperCode(paper)) {
    const PageWork* work = GetPageWork(context);
    const PaperListEntry* row = work ? FindListRow(work->pInPaperList, work->nInPaperCount, paper) : nullptr;
    unit_byte = row != nullptr ? BYTE(row->wUnit) : 0;
    if (row != nullptr) lstrcpynW(out, row->szDisplay, std::min<int>(capacity, std::size(row->szDisplay)));
  } else if (const DeviceModel* model = ModuleDeviceModel()) {
    if (output_kind) CopyModelName(model->pOutPaperSize, paper, kind == kPaperNameOutputLong, out, capacity);
    else CopyModelName(model->pPaperSize, paper, kind == kPaperNameInputLong, out, capacity);
  }
  if (unit != nullptr) *unit = unit_byte;
}

BOOL GetPagePaperSize(const PageContext* context, const OEMDEV* settings, LONG paper, BOOL output, SIZE* size,
                      RECT* margins) {
  const PageWork* work = GetPageWork(context);
  const DeviceModel* model = ModuleDeviceModel();
  if (work == nullptr || settings == nullptr || size == nullptr || margins == nullptr || model == nullptr) return FALSE;
  const void* list = output ? work->pOutPaperList : work->pInPaperList;
  const LONG count = output ? work->nOutPaperCount : work->nInPaperCount;
  if (list == nullptr || count <= 0) return FALSE;
  *margins = RECT{model->nUserPaperMargin[0], model->nUserPaperMargin[1], model->nUserPaperMargin[2],
                  model->nUserPaperMargin[3]};
  if (IsStoredPaperCode(paper)) {
    // A code missing from the list still gives TRUE and leaves size as it was, so callers set it
    // beforehand, as the caption does with zeros.
    if (const PaperListEntry* row = FindListRow(list, count, paper)) *size = SIZE{row->nWidth, row->nLength};
    return TRUE;
  }
  if (paper == kUserDefinedPaper) {
    const OemSize16& user = output ? settings->sizOutUserDefPaperMM : settings->sizInUserDefPaperMM;
    *size = SIZE{user.cx, user.cy};
    return TRUE;
  }
  // The user margins set above stay in place unless a row matches here.
  for (const PaperSizeEntry* row = model->pPaperSize; row != nullptr && row->head.szKeyword[0] != 0; ++row) {
    if (row->head.nValue != paper) continue;
    *size = SIZE{row->nWidth, row->nLength};
    *margins = RECT{row->nMargin[0], row->nMargin[1], row->nMargin[2], row->nMargin[3]};
    return TRUE;
  }
  return FALSE;
}

void FitTextWithEllipsis(HDC dc, LPWSTR text, int count, int text_width, int available, int capacity) {
  if (text == nullptr || capacity <= kEllipsisLength) return;
  SIZE ellipsis{};
  GetTextExtentPoint32W(dc, kEllipsis, kEllipsisLength, &ellipsis);
  const int room = available - ellipsis.cx;
  // Characters of the average width that fit; none without a width to go by.
  const int average = count > 0 ? text_width * 100 / count : 0;
  // A first guess, with the average in hundredths: 40 characters 320 wide average 800, so a room
  // of 200 keeps 25. Without room, just the dots remain.
  int kept = average > 0 && room > 0 ? std::min(room * 100 / average, count) : 0;
  // Leaves space for the dots and the terminator: a capacity of 260 keeps at most 256 characters.
  kept = std::min(kept, capacity - 1 - kEllipsisLength);
  // Wide letters at the start can make the guess too long, so it is measured and shortened one
  // character at a time; a failed measurement counts as too wide.
  for (; kept > 0; --kept) {
    SIZE extent{};
    if (GetTextExtentPoint32W(dc, text, kept, &extent) && extent.cx <= room) break;
  }
  // The copied size includes the terminator, so this also ends the string.
  std::memcpy(text + kept, kEllipsis, sizeof kEllipsis);
}

}  // namespace vx::dproc
