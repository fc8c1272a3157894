// The Other page's own procedure on the document page fixture (template 187
// of VORMEX_S), beside a second page that only lets the sheet switch; the
// model's "ExcelJobCtrl", "EmailNotify" and "RectOutMode" set on the
// module's model before the page opens.
#pragma once

#include <string>

#include <dproc/module_state.h>
#include <dproc/other_page.h>

#include "doc_page_fixture.h"

namespace othertest {

class OtherPageTest : public docpagetest::DocPageTest {
 protected:
  static void Switches(LONG excel, LONG email, LONG rect_out) {
    DeviceModel* model = ModuleDeviceModel();
    model->nExcelJobCtrl = excel;
    model->nEmailNotify = email;
    model->nRectOutMode = rect_out;
  }
  static INT_PTR Pages(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
    if (GetDlgCtrlID(page) == vx::dproc::kOtherPageId) return vx::dproc::OtherPageProc(page, message, wparam, lparam);
    if (message == WM_NOTIFY) SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
    return FALSE;
  }
  bool OpenOther(void (*prepare)(vxtest::SheetStateFixture&) = nullptr) { return OpenWith({187, 105}, Pages, prepare); }
  HWND Other() const { return Page(0); }
  HWND Item(int control) const { return GetDlgItem(Other(), control); }
  // Leaves the page for the second one: TRUE when the sheet switched.
  bool Leave() const {
    plat::ui::SwitchPage(Sheet(), 1);
    return plat::ui::CurrentPage(Sheet()) == Page(1);
  }
  void Notify(UINT code) const {
    NMHDR header{Other(), vx::dproc::kOtherPageId, code};
    SendMessageW(Other(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  }
  RECT ClientRect(int control) const {
    RECT rect{};
    GetWindowRect(Item(control), &rect);
    MapWindowPoints(nullptr, Other(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
};

}  // namespace othertest
