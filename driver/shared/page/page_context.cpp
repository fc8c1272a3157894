// The accessors of the page context over the two host forms.
#include <cstring>

#include <plat/winuser.h>

#include <vx/option_item_host.h>
#include <vx/page_context.h>

namespace vx {
namespace {

// Lets callers work on a page without knowing which host its lParam points to. The host's first
// byte decides: zero means a SheetState, anything else an OptionItemHost, provided the second byte
// is 1 or 2. The accessors try the sheet state first and the option item host next, and a host of
// kind 2 reaches the plug-in parameters through its linked host. Returned pointers lead into the
// host or what it refers to, so they must not outlive it.
const BYTE* HostBytes(const PageContext* page) {
  return page == nullptr ? nullptr : reinterpret_cast<const BYTE*>(page->lParam);
}

const OEMUIPSPARAM* PluginParams(const OptionItemHost* host) {
  const OptionItemHost* plugin = PluginHostOf(host);
  return plugin == nullptr ? nullptr : plugin->pPsParam;
}

// Missing parameters read as no flags set, which the permission tests below take as permission
// granted.
DWORD PluginFlags(const OptionItemHost* host) {
  const OEMUIPSPARAM* params = PluginParams(host);
  return params == nullptr ? 0 : params->dwFlags;
}

}  // namespace

PageContext* GetPageContext(HWND dialog) {
  // A dialog keeps its context in DWLP_USER. A null window or an unfilled slot falls through to
  // the shared default, so the result is never null.
  PageContext* kept = dialog == nullptr ? nullptr : reinterpret_cast<PageContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (kept != nullptr) return kept;
  // One shared default, zeroed again at every return: its host is a zeroed
  // sheet state of full size, so every accessor reads inside it.
  static PageContext fallback;
  static SheetState fallback_host;
  // The zero first byte makes GetSheetState accept this host, so it acts as a sheet with no
  // settings, a null printer and no permission to change. Whatever was written through an earlier
  // fallback is lost here.
  std::memset(&fallback_host, 0, sizeof fallback_host);
  std::memset(&fallback, 0, sizeof fallback);
  fallback.lParam = reinterpret_cast<LPARAM>(&fallback_host);
  return &fallback;
}

SheetState* GetSheetState(const PageContext* page) {
  const BYTE* host = HostBytes(page);
  // The const covers the context only; the host behind lParam is handed out writable.
  return host != nullptr && host[0] == 0 ? reinterpret_cast<SheetState*>(page->lParam) : nullptr;
}

BOOL IsSheetStateHost(const PageContext* page) { return GetSheetState(page) != nullptr; }

OptionItemHost* GetOptionItemHost(const PageContext* page) {
  const BYTE* host = HostBytes(page);
  // The second byte is read only once the first has ruled out a sheet state.
  if (host == nullptr || host[0] == 0 || (host[1] != 1 && host[1] != 2)) return nullptr;
  return reinterpret_cast<OptionItemHost*>(page->lParam);
}

const OptionItemHost* PluginHostOf(const OptionItemHost* host) {
  if (host == nullptr) return nullptr;
  // The link is followed for one step and only to a host of kind 1; a kind 2 host linked to
  // another of kind 2 gives null.
  if (host->byKind == 2) return host->pLinked != nullptr && host->pLinked->byKind == 1 ? host->pLinked : nullptr;
  return host;
}

OEMDEV* GetPageSettings(const PageContext* page) {
  if (SheetState* s = GetSheetState(page)) return s->pWorkDevMode == nullptr ? nullptr : &s->pWorkDevMode->devmode.oem;
  const OptionItemHost* host = GetOptionItemHost(page);
  if (host == nullptr) return nullptr;
  // A kind 2 host brings its own settings record, while its printer and public DEVMODE still come
  // from the linked host.
  if (host->byKind == 2) return host->pOwnSettings;
  const OEMUIPSPARAM* params = PluginParams(host);
  return params == nullptr ? nullptr : static_cast<OEMDEV*>(params->pOEMDM);
}

HANDLE GetPageHPrinter(const PageContext* page) {
  // The sheet's handle is passed on as it is, null included, while the other form reports
  // INVALID_HANDLE_VALUE when it has no parameters. Callers therefore have to test for both.
  if (SheetState* s = GetSheetState(page)) return s->hPrinter;
  const OEMUIPSPARAM* params = PluginParams(GetOptionItemHost(page));
  return params == nullptr ? INVALID_HANDLE_VALUE : params->hPrinter;
}

DEVMODEW* GetPageDevMode(const PageContext* page) {
  if (SheetState* s = GetSheetState(page)) return s->pWorkDevMode == nullptr ? nullptr : &s->pWorkDevMode->devmode.dm;
  const OEMUIPSPARAM* params = PluginParams(GetOptionItemHost(page));
  return params == nullptr ? nullptr : params->pPublicDM;
}

DevOption* GetPageDevOption(const PageContext* page) {
  if (SheetState* s = GetSheetState(page))
    return s->pWorkDevMode == nullptr ? nullptr : &s->pWorkDevMode->DevDMode.DevOption;
  OptionItemHost* host = GetOptionItemHost(page);
  return host == nullptr ? nullptr : host->pDevOption;
}

PageWork* GetPageWork(const PageContext* page) {
  if (SheetState* s = GetSheetState(page)) return &s->Work;
  OptionItemHost* host = GetOptionItemHost(page);
  return host == nullptr ? nullptr : &host->Work;
}

OEMDEV* GetPageSettingsBackup(const PageContext* page) {
  if (SheetState* s = GetSheetState(page)) return &s->BackupOemDev;
  OptionItemHost* host = GetOptionItemHost(page);
  return host == nullptr ? nullptr : &host->Backup;
}

OEMDEV* GetPageSettingsSnapshot(const PageContext* page) {
  if (SheetState* s = GetSheetState(page)) return &s->SnapshotOemDev;
  OptionItemHost* host = GetOptionItemHost(page);
  return host == nullptr ? nullptr : &host->Snapshot;
}

BYTE* GetAcquiredDeviceInfo(const PageContext* page) {
  if (SheetState* s = GetSheetState(page)) return s->AcquiredDeviceInfo;
  OptionItemHost* host = GetOptionItemHost(page);
  return host == nullptr ? nullptr : host->AcquiredDeviceInfo;
}

LONG* GetPageHostOption(const PageContext* page) {
  if (SheetState* s = GetSheetState(page)) return &s->nHostOption;
  OptionItemHost* host = GetOptionItemHost(page);
  return host == nullptr ? nullptr : &host->nHostOption;
}

// A sheet state has no plug-in flags: GetOptionItemHost refuses it and the result is 0.
DWORD GetPageHostFlags(const PageContext* page) { return PluginFlags(GetOptionItemHost(page)); }

BOOL HasChangePermission(const PageContext* page) {
  if (SheetState* s = GetSheetState(page)) return s->bMayChange;
  const OptionItemHost* host = GetOptionItemHost(page);
  return host != nullptr && (PluginFlags(host) & DM_NOPERMISSION) == 0;
}

BOOL HasDevicePermission(const PageContext* page) {
  if (SheetState* s = GetSheetState(page)) return s->bMayChange;
  const OptionItemHost* host = GetOptionItemHost(page);
  // This differs from HasChangePermission in the flag it tests, and only for an option item host;
  // a sheet state answers both from the same field.
  return host != nullptr && (PluginFlags(host) & DPS_NOPERMISSION) == 0;
}

BOOL IsDocumentPropertiesSheet(const PageContext* page) {
  if (SheetState* s = GetSheetState(page))
    return s->nSheetMode == SHEET_MODE_DOCUMENT || s->nSheetMode == SHEET_MODE_ADVANCED_DOCUMENT;
  const OptionItemHost* host = GetOptionItemHost(page);
  if (host == nullptr) return FALSE;
  const DWORD flags = PluginFlags(host);
  // No flags at all gives TRUE. DM_USER_DEFAULT alone gives FALSE, but together with DM_ADVANCED
  // it gives TRUE again.
  return (flags & DM_ADVANCED) != 0 || (flags & DM_USER_DEFAULT) == 0;
}

void SetSubDialogActive(const PageContext* page, LONG active) {
  LONG* flag = nullptr;
  if (SheetState* s = GetSheetState(page)) flag = &s->bSubDialogActive;
  else if (OptionItemHost* host = GetOptionItemHost(page)) flag = &host->bSubDialogActive;
  if (flag == nullptr) return;
  *flag = active;
  // Closing the sub-dialog leaves the snapshot alone, so it still holds the settings as they were
  // at opening.
  if (active == 0) return;
  OEMDEV* live = GetPageSettings(page);
  OEMDEV* snapshot = GetPageSettingsSnapshot(page);
  // The flag is already set by now, so a page without live settings is marked active with its
  // snapshot unchanged.
  if (live != nullptr && snapshot != nullptr) std::memcpy(snapshot, live, sizeof(OEMDEV));
}

BOOL IsSubDialogActive(const PageContext* page) {
  if (SheetState* s = GetSheetState(page)) return s->bSubDialogActive;
  const OptionItemHost* host = GetOptionItemHost(page);
  return host == nullptr ? FALSE : host->bSubDialogActive;
}

}  // namespace vx
