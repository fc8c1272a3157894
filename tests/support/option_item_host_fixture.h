// A stand-in for an option-item host (an OEM plug-in's pages), beside the
// printer interface's sheet state of sheet_state_fixture.h: a kind-2 host
// with an OEMDEV of its own (the module default) and a DevOption, linked to
// a kind-1 record with the plug-in parameters (the printer, a public DEVMODE,
// the option items of print quality, 5, and ICM method, 10, whose
// selections UpdateOptItemSel sets, and a driver interface that records each
// item it is told to redraw). The page context's lParam is the host. Pages
// open in a modeless sheet like the sheet state's.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include <plat/oemui.h>
#include <plat/sheet_driver.h>
#include <plat/win.h>
#include <vx/option_item_host.h>

#include <vx/default_settings.h>

namespace vxtest {

class OptionItemHostFixture {
 public:
  static constexpr BYTE kPrintQualityItem = 5, kIcmMethodItem = 10, kTrueTypeItem = 8, kIcmIntentItem = 11;
  // The hidden download-mode item, found by its name (resource string 459).
  static constexpr UINT kDownloadItemName = 459;

  // `printer`: the handle the plug-in parameters carry (may be null).
  explicit OptionItemHostFixture(HANDLE printer = nullptr) {
    own_ = std::make_unique<OEMDEV>(vx::ModuleDefaults().oemdev);
    devoption_ = std::make_unique<DevOption>(vx::ModuleDefaults().devoption);
    public_dm_.dmSize = sizeof(DEVMODEW);
    items_[0].DMPubID = kPrintQualityItem;
    items_[1].DMPubID = kIcmMethodItem;
    items_[2].DMPubID = kTrueTypeItem;
    items_[3].DMPubID = kIcmIntentItem;
    items_[4].pName = MAKEINTRESOURCEW(kDownloadItemName);
    for (OPTITEM& item : items_) item.Flags = OPTIF_HIDE;
    cui_.pDrvOptItems = items_;
    cui_.cDrvOptItems = 5;
    ps_.cbSize = sizeof(ps_);
    ps_.hPrinter = printer;
    ps_.pPublicDM = &public_dm_;
    ps_.pOEMDM = own_.get();
    plugin_ = std::make_unique<vx::OptionItemHost>();
    plugin_->byKind = 1;
    plugin_->pCuiParam = &cui_;
    plugin_->pPsParam = &ps_;
    plugin_->pDriverUI = &ui_;
    host_ = std::make_unique<vx::OptionItemHost>();
    host_->byKind = 2;
    host_->pLinked = plugin_.get();
    host_->pOwnSettings = own_.get();
    host_->pDevOption = devoption_.get();
    page_.lParam = reinterpret_cast<LPARAM>(host_.get());
  }
  ~OptionItemHostFixture() {
    if (sheet_ != nullptr) plat::ui::Reset();
  }
  OptionItemHostFixture(const OptionItemHostFixture&) = delete;
  OptionItemHostFixture& operator=(const OptionItemHostFixture&) = delete;

  vx::PageContext* page() { return &page_; }
  vx::OptionItemHost* host() { return host_.get(); }
  OEMDEV& settings() { return *own_; }
  DevOption& devoption() { return *devoption_; }
  DEVMODEW& public_devmode() { return public_dm_; }
  PageWork& work() { return host_->Work; }
  // The option item of `dm_pub_id`, or null.
  OPTITEM* Item(BYTE dm_pub_id) {
    for (OPTITEM& item : items_)
      if (item.DMPubID == dm_pub_id) return &item;
    return nullptr;
  }
  OPTITEM* DownloadItem() { return &items_[4]; }
  // The items the host was told to redraw, in order.
  const std::vector<OPTITEM*>& Redrawn() const { return ui_.redrawn; }

  using PageProc = INT_PTR (*)(HWND page, UINT message, WPARAM wparam, LPARAM lparam);

  // A modeless sheet with one page per template of `templates`, each with
  // this host's page context; FALSE when the sheet did not open.
  bool OpenPages(HMODULE templates, const std::vector<int>& template_ids, PageProc proc) {
    TestProc() = proc;
    std::vector<HPROPSHEETPAGE> handles;
    for (int template_id : template_ids) {
      PROPSHEETPAGEW page{};
      page.dwSize = sizeof(page);
      page.hInstance = templates;
      page.pszTemplate = MAKEINTRESOURCEW(template_id);
      page.pfnDlgProc = ThunkProc;
      page.lParam = reinterpret_cast<LPARAM>(host_.get());
      handles.push_back(CreatePropertySheetPageW(&page));
    }
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_MODELESS;
    header.pszCaption = u"Host";
    header.nPages = UINT(handles.size());
    header.phpage = handles.data();
    sheet_ = plat::ui::OpenSheet(header);
    return sheet_ != nullptr;
  }
  HWND sheet() const { return sheet_; }

 private:
  struct RecordingUI : IPrintOemDriverUI {
    HRESULT DrvUpdateUISetting(PVOID, PVOID item, DWORD, DWORD) override {
      redrawn.push_back(static_cast<OPTITEM*>(item));
      return 0;
    }
    std::vector<OPTITEM*> redrawn;
  };
  static PageProc& TestProc() {
    static PageProc proc = nullptr;
    return proc;
  }
  static INT_PTR CALLBACK ThunkProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrW(page, DWLP_USER, lparam);
    return TestProc() != nullptr ? TestProc()(page, message, wparam, lparam) : message == WM_INITDIALOG;
  }

  std::unique_ptr<OEMDEV> own_;
  std::unique_ptr<DevOption> devoption_;
  DEVMODEW public_dm_{};
  OPTITEM items_[5]{};
  OEMCUIPPARAM cui_{};
  OEMUIPSPARAM ps_{};
  RecordingUI ui_;
  std::unique_ptr<vx::OptionItemHost> plugin_;
  std::unique_ptr<vx::OptionItemHost> host_;
  vx::PageContext page_{};
  HWND sheet_ = nullptr;
};

}  // namespace vxtest
