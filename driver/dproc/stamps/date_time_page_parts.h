// What the parts of the Date / Time / Page Edit dialog share: its controls,
// the quiet scope of the dialog's own writes into its edits, the showing of
// the settings and the refresh.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

namespace vx::dproc {

enum DateTimePageControl : int {
  kDtpDateCheck = 2237,
  kDtpDatePreview = 2059,
  kDtpDateEdit = 2060,
  kDtpDatePages = 2238,
  kDtpDateColour = 2064,
  kDtpDatePlace = 2066,
  kDtpPageCheck = 2239,
  kDtpStartPage = 2240,
  kDtpStartPageSpin = 1376,
  kDtpStartNumber = 2241,
  kDtpStartNumberSpin = 1378,
  kDtpCoverCheck = 2077,
  kDtpCovers = 1051,
  kDtpPageColour = 2080,
  kDtpPagePlace = 2082,
  kDtpDefault = 1032,
};

inline constexpr LONG kDtpMinStart = 1, kDtpMaxStart = 99'999;
inline constexpr int kDtpStartChars = 5;

// The dialog's tooltip window, handed to the constraint engine.
HWND& DtpTooltip();

// While one lives, the edits' change notifications come from the dialog's
// own writes and are not handled.
class DtpQuiet {
 public:
  DtpQuiet();
  ~DtpQuiet();
  DtpQuiet(const DtpQuiet&) = delete;
  DtpQuiet& operator=(const DtpQuiet&) = delete;
  static bool Active();
};

// Every control set from the eleven fields (quietly); a value no row
// carries leaves its combo without a selection.
void DtpShowSettings(HWND dialog, const OemDateTimePageNo& fields);
// The date preview, the enable states and the permission rule.
void DtpRefresh(HWND dialog, const PageContext* context);

// The commands; TRUE when handled.
BOOL DtpOnCommand(HWND dialog, WPARAM wparam);

}  // namespace vx::dproc
