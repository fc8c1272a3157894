// CommonPropertySheetUIW: a provider's pages in one modal property sheet.
// Each call keeps a request record whose address is the sheet handle the
// provider and its pages call back with.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <plat/compstui.h>
#include <plat/resources.h>
#include <plat/sheet_driver.h>

#include "sheet_state.h"

namespace plat::sheet {
namespace {

// Lives for one CommonPropertySheetUIW call. The same info goes into every provider call, with
// only Reason changed, so what the provider stores in it at one call is there at the next.
struct Request {
  PROPSHEETUI_INFO info{};
  PFNPROPSHEETUI provider = nullptr;
  std::vector<HPROPSHEETPAGE> pages;
  // Set just before the sheet opens. From then on AddPage refuses pages, as the list has already
  // been handed to the sheet.
  bool shown = false;
};

// Addresses of the requests in progress. The set is allocated once and not freed, so it stays
// usable during program exit.
std::set<Request*>& Requests() {
  static auto* requests = new std::set<Request*>;
  return *requests;
}

// The test driver's refusal: the index of the page the next request refuses.
int& PageToRefuse() {
  static int index = -1;
  return index;
}

void ForgetRefusal() { PageToRefuse() = -1; }

// Compares the address without reading through it, so a null handle or one from a finished call
// simply gives null.
Request* RequestOf(HANDLE sheet) {
  auto* request = static_cast<Request*>(sheet);
  return Requests().count(request) ? request : nullptr;
}

bool OwnsPage(const Request& request, HANDLE page) {
  for (HPROPSHEETPAGE p : request.pages)
    if (reinterpret_cast<HANDLE>(p) == page) return true;
  return false;
}

// Returns the page handle on success and 0 on refusal. Each page must be live and may be added
// once.
LONG_PTR AddPage(Request& request, HPROPSHEETPAGE page) {
  if (request.shown || FindPage(page) == nullptr || OwnsPage(request, page)) return 0;
  // The size before the insertion is the new page's number. With 1 to refuse, the first page (size
  // 0) is accepted and the second (size 1) refused; the reset to -1 then lets a repeated attempt
  // through.
  if (PageToRefuse() == static_cast<int>(request.pages.size())) {
    PageToRefuse() = -1;
    return 0;
  }
  request.pages.push_back(page);
  return reinterpret_cast<LONG_PTR>(page);
}

// Passes a page's result on to the provider and returns the provider's answer. Only pages of this
// request are accepted. The provider is re-entered here, usually while the sheet is open.
LONG_PTR SetResult(Request& request, HANDLE page, LRESULT result) {
  if (!OwnsPage(request, page)) return 0;
  SETRESULT_INFO set{};
  set.cbSize = sizeof set;
  set.hSetResult = page;
  set.Result = result;
  request.info.Reason = PROPSHEETUI_REASON_SET_RESULT;
  return request.provider(&request.info, reinterpret_cast<LPARAM>(&set));
}

LONG_PTR ComPropSheet(HANDLE sheet, UINT function, LPARAM param1, LPARAM param2) {
  Request* request = RequestOf(sheet);
  if (request == nullptr) return 0;
  switch (function) {
    case CPSFUNC_ADD_HPROPSHEETPAGE: return AddPage(*request, reinterpret_cast<HPROPSHEETPAGE>(param1));
    case CPSFUNC_SET_RESULT: return SetResult(*request, reinterpret_cast<HANDLE>(param1), static_cast<LRESULT>(param2));
    default: return 0;
  }
}

// The host's own texts for the title identifiers providers pass.
std::u16string HostTitle(ULONG_PTR id) {
  if (id == IDS_CPSUI_PRINTER_PROPERTIES) return u"Printer";
  return u"";
}

// The title may be absent, a string, or an identifier. An identifier is looked up in the
// provider's module first and among the host's own texts when that finds nothing.
std::u16string TitleOf(const PROPSHEETUI_INFO_HEADER& header) {
  if (header.pTitle == nullptr) return u"";
  if (!IS_INTRESOURCE(header.pTitle)) return header.pTitle;
  const auto id = reinterpret_cast<ULONG_PTR>(header.pTitle);
  WCHAR text[256] = {};
  if (header.hInst != nullptr && LoadStringW(header.hInst, static_cast<UINT>(id), text, 256) > 0) return text;
  return HostTitle(id);
}

// The icon of the header's module, else the host's printer icon (the
// headless system has one icon for it: the application icon).
HICON IconOf(const PROPSHEETUI_INFO_HEADER& header) {
  if (header.Flags & PSUIHDRF_USEHICON) return header.hIcon;
  if (header.IconID != 0 && header.hInst != nullptr) {
    // A failed lookup may change the last error. It is put back so that falling through to the
    // default icon leaves no trace for the provider or caller.
    const DWORD error = GetLastError();
    HICON icon = LoadIconW(header.hInst, MAKEINTRESOURCEW(header.IconID));
    SetLastError(error);
    if (icon != nullptr) return icon;
  }
  return LoadIconW(nullptr, IDI_APPLICATION);
}

// Asks the provider for the header, translates its flags to PSH_ flags and runs the sheet modally.
// Returns what PropertySheetW returns, -1 on failure.
INT_PTR ShowSheet(HWND owner, Request& request) {
  PROPSHEETUI_INFO_HEADER header{};
  header.cbSize = sizeof header;
  header.hWndParent = owner;
  request.info.Reason = PROPSHEETUI_REASON_GET_INFO_HEADER;
  request.provider(&request.info, reinterpret_cast<LPARAM>(&header));
  // Must stay alive until PropertySheetW returns, as pszCaption points into it.
  const std::u16string title = TitleOf(header);
  PROPSHEETHEADERW sheet{};
  sheet.dwSize = sizeof sheet;
  sheet.dwFlags = PSH_USEHICON;
  if (header.Flags & PSUIHDRF_NOAPPLYNOW) sheet.dwFlags |= PSH_NOAPPLYNOW;
  // The sheet appends " Properties" to the caption, so an empty title is left without the flag;
  // otherwise the caption would be that word alone.
  if ((header.Flags & PSUIHDRF_PROPTITLE) && !title.empty()) sheet.dwFlags |= PSH_PROPTITLE;
  sheet.hwndParent = owner;
  sheet.hInstance = header.hInst;
  sheet.hIcon = IconOf(header);
  sheet.pszCaption = title.c_str();
  sheet.nPages = static_cast<UINT>(request.pages.size());
  // PSH_PROPSHEETPAGE is not set, so the sheet reads these as handles and takes the pages over.
  sheet.phpage = request.pages.data();
  request.shown = true;
  return PropertySheetW(&sheet);
}

}  // namespace
}  // namespace plat::sheet

using namespace plat::sheet;

// The provider sees INIT, then GET_INFO_HEADER if it added pages, then DESTROY. DESTROY is sent
// even when INIT failed or no sheet was shown.
extern "C" LONG CommonPropertySheetUIW(HWND owner, PFNPROPSHEETUI provider, LPARAM param, LPDWORD result) {
  if (provider == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERR_CPSUI_GETLASTERROR;
  }
  plat::ui::AddResetHook(ForgetRefusal);
  auto request = std::make_unique<Request>();
  request->provider = provider;
  request->info.cbSize = sizeof request->info;
  request->info.Version = PROPSHEETUI_INFO_VERSION;
  request->info.hComPropSheet = request.get();
  request->info.pfnComPropSheet = ComPropSheet;
  request->info.lParamInit = param;
  // Must come before INIT: the provider adds its pages from inside that call, and ComPropSheet
  // ignores a handle that is not registered.
  Requests().insert(request.get());
  request->info.Reason = PROPSHEETUI_REASON_INIT;
  const LONG init = provider(&request->info, 0);
  // A refusal that INIT did not use up must not carry over to a later request.
  ForgetRefusal();
  // The answer if no sheet is shown: a provider that succeeded but added nothing gets its own
  // error code.
  LONG answer = init > 0 ? ERR_CPSUI_NO_PROPSHEETPAGE : ERR_CPSUI_GETLASTERROR;
  if (init > 0 && !request->pages.empty()) {
    const INT_PTR shown = ShowSheet(owner, *request);
    answer = shown < 0 ? ERR_CPSUI_GETLASTERROR : static_cast<LONG>(shown);
  }
  // Pages the sheet did not take over (none was shown) go unshown.
  for (HPROPSHEETPAGE page : request->pages) DestroyPropertySheetPage(page);
  request->info.Reason = PROPSHEETUI_REASON_DESTROY;
  // The request is still registered here, so the provider can use its sheet handle during DESTROY.
  provider(&request->info, answer >= 0 ? TRUE : FALSE);
  Requests().erase(request.get());
  // Read after DESTROY, so a Result the provider sets in that last call still counts. Cancel
  // answers 0 and therefore also stores it.
  if (answer >= 0 && result != nullptr) *result = static_cast<DWORD>(request->info.Result);
  return answer;
}

namespace plat::ui {

void RefuseSheetPage(int index) {
  AddResetHook(ForgetRefusal);
  PageToRefuse() = index;
}

}  // namespace plat::ui
