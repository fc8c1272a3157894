// The Basic page's WM_COMMAND: one handler per control and notification,
// found by the whole wParam.
#include <vx/sheet_state.h>

#include <dproc/basic_page.h>

#include "basic_parts.h"

namespace vx::dproc {
namespace {

// TRUE for the handled command; FALSE when a handler ended on a declined question.
using Handler = BOOL (*)(HWND page, const PageContext* context);

// Adapts a handler without a result to the Handler type; the command then counts as handled
// whatever the handler did.
template <void (*handler)(HWND, const PageContext*)>
BOOL Always(HWND page, const PageContext* context) {
  handler(page, context);
  return TRUE;
}

// The control is a template argument because a Handler receives only the page and its context.
// Each switch thus gets a function of its own for the table.
template <int control>
BOOL Switch(HWND page, const PageContext* context) {
  OnSwitch(page, context, control);
  return TRUE;
}

template <int control>
BOOL Orientation(HWND page, const PageContext* context) {
  OnOrientation(page, context, control);
  return TRUE;
}

// Typing into an edit; the page's own writes are not the user's.
template <void (*handler)(HWND, const PageContext*)>
BOOL Typed(HWND page, const PageContext* context) {
  if (!IsFillingEdit()) handler(page, context);
  return TRUE;
}

// Unlike Typed, this passes on the result of OnCopies, so a FALSE from it reaches the caller as 0.
BOOL CopiesTyped(HWND page, const PageContext* context) { return IsFillingEdit() ? TRUE : OnCopies(page, context); }

// Marks a notification as handled without doing anything; without its row it would return 0.
BOOL Nothing(HWND, const PageContext*) { return TRUE; }

struct Command {
  WPARAM wparam;
  Handler handler;
};

// BN_CLICKED is 0, so the key equals the control's number.
constexpr WPARAM Clicked(int control) { return MAKEWPARAM(control, BN_CLICKED); }
// The notification sits in the high word: control 1000 with CBN_SELENDOK (9) gives 0x000903E8. It
// is sent when the user accepts a choice, not on CB_SETCURSEL, so SelectComboValue does not
// trigger these handlers.
constexpr WPARAM Chosen(int control) { return MAKEWPARAM(control, CBN_SELENDOK); }

// Compared as whole values, so a control needs one row for each notification it answers; the rest
// fall through to 0.
const Command kCommands[] = {
    {Clicked(kBasicCollate), OnCollate},
    {Clicked(kBasicJobOffset), Switch<kBasicJobOffset>},
    {Clicked(kBasicPortrait), Orientation<kBasicPortrait>},
    {Clicked(kBasicLandscape), Orientation<kBasicLandscape>},
    {Clicked(kBasicDefault), Always<OnDefault>},
    {Clicked(kBasicPaperOption1), Switch<kBasicPaperOption1>},
    {Clicked(kBasicPaperOption2), Switch<kBasicPaperOption2>},
    {Clicked(kBasicZoomAuto), Always<OnZoomAuto>},
    {Clicked(kBasicZoomManual), Always<OnZoomManual>},
    {Clicked(kBasicUserSetting), Always<OnUserSetting>},
    {Clicked(kBasicPaperSetting), Always<OnPaperSetting>},
    {Clicked(kBasicAutoPaperSetting), Always<OnAutoPaperSetting>},
    {Clicked(kBasicAuthentication), Always<OnAuthentication>},
    {Clicked(kBasicFullBleed), Always<OnFullBleed>},
    {Chosen(kBasicPaperSize), Always<OnPaperSize>},
    {Chosen(kBasicOutPaperSize), Always<OnOutputSize>},
    {Chosen(kBasicTray), Always<OnTray>},
    {Chosen(kBasicMediaType), OnPaperType},
    {Chosen(kBasicStoreJob), Always<OnStoreJob>},
    {MAKEWPARAM(kBasicCopies, EN_CHANGE), CopiesTyped},
    {MAKEWPARAM(kBasicZoom, EN_CHANGE), Typed<OnZoomValue>},
    {MAKEWPARAM(kBasicZoom, EN_KILLFOCUS), Always<OnZoomCheck>},
    {MAKEWPARAM(kBasicCopies, EN_KILLFOCUS), Nothing},
};

}  // namespace

LRESULT BasicPage_OnCommand(HWND page, WPARAM wparam, LPARAM) {
  // Until DWLP_USER is set the page has no context to work with, so early notifications are
  // dropped here.
  if (GetWindowLongPtrW(page, DWLP_USER) == 0) return 0;
  const PageContext* context = GetPageContext(page);
  for (const Command& command : kCommands)
    if (command.wparam == wparam) return command.handler(page, context) ? 1 : 0;
  return 0;
}

}  // namespace vx::dproc
