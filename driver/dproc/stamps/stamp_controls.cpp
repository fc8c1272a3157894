// The stamp page's enabling after every change, and its rules for
// "Edit / NewAdd", "Create New Overlay" and "Overlay".
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/doc_page.h>
#include <dproc/feature_table.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_page.h>

#include "stamp_parts.h"

namespace vx::dproc {
namespace {

// Disabled without change permission.
constexpr int kPermissionControls[] = {1235, 1123, 1130, 1131, 1132, 1133, 1134, 1326, 1276,
                                       1205, 1032, 1208, 1280, 2113, 2114, 1202, 2116, 1164};

// A control id that the dialog does not contain is skipped, so callers can pass ids without
// testing for the window first. Enabling goes through EnableVisibleWindow, while disabling acts on
// the window directly.
void Enable(HWND page, int control, bool enable) {
  if (HWND window = GetDlgItem(page, control)) {
    if (enable) EnableVisibleWindow(window, TRUE);
    else EnableWindow(window, FALSE);
  }
}

// Without a rule table, or without a matching row, the row index is -1 and the answer is false, so
// a missing rule leaves header and footer usable. A row found at index 4, for example, disables
// them when its nState is 1.
bool HeaderFooterDisabledByRules() {
  const FeatureRecord* rows = ModuleFeatureRecords();
  const LONG row = rows != nullptr ? FindFeatureRow(rows, u"HeaderFooter", nullptr, ModuleDeviceModel()) : -1;
  return row >= 0 && rows[row].nState == 1;
}

// Gathers the inputs of CreateOverlayAllowed and OverlayAllowed in one place, so that those two
// stay plain functions of their argument. EMF spooling counts as on when both the model and the
// page's option say so; if either pointer is null it counts as off.
OverlayRuleFacts OverlayFacts(const PageContext* context, const OEMDEV& s) {
  const DeviceModel* model = ModuleDeviceModel();
  const DevOption* options = GetPageDevOption(context);
  OverlayRuleFacts facts;
  facts.nt6 = IsNtVersion6OrLater() != FALSE;
  facts.connection = IsPrinterConnection(GetPageHPrinter(context)) != FALSE;
  facts.interface_sheet = IsSheetStateHost(context) != FALSE;
  facts.emf_spooling = model != nullptr && model->nEMFSpool != 0 && options != nullptr && options->EMFSpool != 0;
  facts.watermark = s.bWmk != 0;
  facts.separator = s.CoverPrinter.bSeparator != 0;
  return facts;
}

// The Edit button starts from the watermark switch and is narrowed further when a row is selected
// and carries an entry. With no selection, or with null item data, the button simply follows bWmk.
void UpdateWatermark(HWND page, const OEMDEV& s) {
  bool edit = s.bWmk != 0;
  HWND list = GetDlgItem(page, kStampWatermarkList);
  if (edit && list != nullptr) {
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // LB_ERR is passed along instead of being used as a row index, and is turned into a null entry
    // on the next line. Item data of -1 must not be read as a pointer.
    const LRESULT data = selected == LB_ERR ? LB_ERR : SendMessageW(list, LB_GETITEMDATA, WPARAM(selected), 0);
    const auto* entry = data == LB_ERR ? nullptr : reinterpret_cast<const WmkDisplayRow*>(data);
    if (entry != nullptr)
      edit = WatermarkEditAllowed(StampState().admin != FALSE, LONG(selected), StampState().built_in_count,
                                  entry->bShared != 0);
  }
  Enable(page, kStampWatermarkList, s.bWmk != 0);
  Enable(page, kStampWatermarkEdit, edit);
}

// The box states are read from the page and the switches in the settings are not used for them, so
// the boxes must be set before this runs. Overlay and Create New Overlay exclude each other:
// checking one disables the other.
void UpdateOverlay(HWND page, const PageContext* context, const OEMDEV& s) {
  const OverlayRuleFacts facts = OverlayFacts(context, s);
  const bool create_allowed = CreateOverlayAllowed(facts), overlay_allowed = OverlayAllowed(facts);
  HWND list = GetDlgItem(page, kStampOverlayList);
  // A missing list and a failed count (-1) are both treated as an empty list.
  const bool empty = list == nullptr || SendMessageW(list, LB_GETCOUNT, 0, 0) <= 0;
  const bool overlay_checked = StampIsChecked(page, kStampOverlay) != FALSE;
  const bool create_checked = StampIsChecked(page, kStampCreateForm) != FALSE;
  Enable(page, kStampOverlayList, s.bOverlay != 0);
  Enable(page, kStampCreateForm, create_allowed);
  Enable(page, kStampOverlay, overlay_allowed);
  // The box is refined only where the rule allows it; otherwise the disabling above would be
  // undone. With create_allowed false it stays disabled even when the Overlay box is unchecked.
  if (create_allowed) Enable(page, kStampCreateForm, !overlay_checked);
  // With no forms in the list there is nothing to overlay, so an empty list disables the box just
  // as a checked Create New Overlay does.
  if (overlay_allowed) Enable(page, kStampOverlay, !(create_checked || empty));
  // This call settles the list's state, because it comes after the earlier one: the list is
  // enabled while the Overlay box is checked or the list has no rows.
  Enable(page, kStampOverlayList, overlay_checked || empty);
  Enable(page, kStampOverlayInfo, !create_checked);
}

}  // namespace

// Any one of three conditions is enough: administer access, a built-in row, or a row that is not
// shared. Positions are zero-based and built-in rows are taken to come first. With built_in_count
// 5, position 4 may be edited by anyone, while a shared row at position 5 needs administer access.
bool WatermarkEditAllowed(bool admin, LONG position, LONG built_in_count, bool shared) {
  return admin || position < built_in_count || !shared;
}

// Refused only when all four conditions meet: a system before NT 6, a printer connection, the
// interface sheet and EMF spooling. If any one of them is missing, creating is allowed.
bool CreateOverlayAllowed(const OverlayRuleFacts& f) {
  return !(!f.nt6 && f.connection && f.interface_sheet && f.emf_spooling);
}

// Both a connection and the interface sheet are needed for a refusal, plus EMF spooling on any
// system, or a watermark or separator on NT 6 and later. A connection on NT 6 with a watermark is
// refused without spooling; the same case on an older system is allowed.
bool OverlayAllowed(const OverlayRuleFacts& f) {
  return !(f.connection && f.interface_sheet && (f.emf_spooling || (f.nt6 && (f.watermark || f.separator))));
}

// Works from the current settings and box states and changes neither, so it can be called again
// after any change. Without settings it leaves every control as it was.
void StampPage_UpdateControls(HWND page, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  if (HeaderFooterDisabledByRules()) {
    for (int control : {kStampHeaderFooter, kStampDevSetting, kStampHeaderFooterSetting}) Enable(page, control, false);
  } else {
    Enable(page, kStampDevSetting, s->bHeadFooter != 0);
    Enable(page, kStampHeaderFooterSetting, s->bHeadFooter != 0);
  }
  Enable(page, kStampCopyProtectSetting, s->bCopyProtect != 0);
  UpdateDeviceWebButton(page, context);
  UpdateWatermark(page, *s);
  UpdateOverlay(page, context, *s);
  Enable(page, kStampHeaderFooterSetting, s->bHeadFooter != 0);
  Enable(page, kStampCopyProtectSetting, s->bCopyProtect != 0);
  // One Setting button serves both date/time and page number, so either switch enables it.
  Enable(page, kStampDateTimeSetting, s->DateTimePageNo.bDateTime != 0 || s->DateTimePageNo.bPageNo != 0);
  const DeviceModel* model = ModuleDeviceModel();
  // The numbering button is left untouched on models without numbering.
  if (model != nullptr && model->nHeaderFooterNumberNum != 0) Enable(page, kStampNumberingSetting, s->bNumbering != 0);
  // Must stay last: the steps above may enable controls that are also in kPermissionControls, such
  // as 1205, 1276, 1280 and 1326, and an earlier call would have its disabling undone.
  DisableWithoutPermission(page, context, kPermissionControls);
}

}  // namespace vx::dproc
