// Operations that write back into the option items of an option-item host.
#include <plat/registry.h>
#include <plat/resources.h>
#include <plat/text.h>
#include <plat/winspool.h>

#include <dproc/module_state.h>
#include <vx/option_item_host.h>

namespace vx {
namespace {

// Finds option items in the host's array, by their DMPubID or by their resource name, and changes
// them in place. Most setters follow one path: find the item, set its selection or check flag,
// then let Redraw pass the change to the driver UI. The items belong to the host, so the pointers
// found here are used within the call and not kept. Setters answer 1 when the item was found and
// handled and 0 otherwise.
constexpr DWORD kRedrawMode = OEMCUIP_DOCPROP;

OEMCUIPPARAM* CuiParam(const OptionItemHost* host) {
  const OptionItemHost* plugin = PluginHostOf(host);
  return plugin == nullptr ? nullptr : plugin->pCuiParam;
}

OPTITEM* FindItem(const OptionItemHost* host, BYTE dm_pub_id) {
  OEMCUIPPARAM* cui = CuiParam(host);
  if (cui == nullptr || cui->pDrvOptItems == nullptr) return nullptr;
  for (DWORD i = 0; i < cui->cDrvOptItems; ++i)
    if (cui->pDrvOptItems[i].DMPubID == dm_pub_id) return &cui->pDrvOptItems[i];
  return nullptr;
}

// A name given as a text or as a resource id against the wanted one.
bool NameMatches(LPCWSTR name, LPCWSTR wanted) {
  if (name == nullptr || wanted == nullptr) return false;
  // A resource id is a small number in pointer form, so it can only be compared as a number;
  // lstrcmpW would read it as an address.
  if (IS_INTRESOURCE(name) || IS_INTRESOURCE(wanted)) return name == wanted;
  return lstrcmpW(name, wanted) == 0;
}

// The item whose name is resource string `id` (its text, or the id itself).
OPTITEM* FindNamedItem(const OptionItemHost* host, UINT id) {
  OEMCUIPPARAM* cui = CuiParam(host);
  if (cui == nullptr || cui->pDrvOptItems == nullptr) return nullptr;
  WCHAR text[256] = {};
  LoadStringW(dproc::Module().hImageResources, id, text, 256);
  for (DWORD i = 0; i < cui->cDrvOptItems; ++i) {
    LPCWSTR name = cui->pDrvOptItems[i].pName;
    // The item may carry the id itself or the loaded text. If the string does not load, `text`
    // stays empty, and the check keeps it from matching items with an empty name.
    if (name == MAKEINTRESOURCEW(id) || (text[0] != 0 && NameMatches(name, text))) return &cui->pDrvOptItems[i];
  }
  return nullptr;
}

// The item is unhidden for the length of the update call and hidden afterwards, whatever its state
// was before. Its new selection or flags must be set first, because the update reads them from the
// item.
void Redraw(const OptionItemHost* host, OPTITEM* item) {
  const OptionItemHost* plugin = PluginHostOf(host);
  item->Flags &= ~DWORD(OPTIF_HIDE);
  item->Flags |= OPTIF_CHANGED;
  if (plugin != nullptr && plugin->pDriverUI != nullptr)
    plugin->pDriverUI->DrvUpdateUISetting(plugin->pOemUIObject, item, 0, kRedrawMode);
  item->Flags |= OPTIF_HIDE;
}

LONG SetSelection(const OptionItemHost* host, OPTITEM* item, LONG selection) {
  // Takes a null item, so that callers can hand over a search result directly.
  if (item == nullptr) return 0;
  item->Sel = selection;
  Redraw(host, item);
  return 1;
}

}  // namespace

LONG NotifyApplyNow(const PageContext* page) {
  OptionItemHost* host = GetOptionItemHost(page);
  OEMCUIPPARAM* cui = CuiParam(host);
  if (cui == nullptr || cui->OEMCUIPCallback == nullptr) return 0;
  CPSUICBPARAM param{};
  param.cbSize = sizeof(param);
  param.Reason = CPSUICB_REASON_APPLYNOW;
  param.pOptItem = cui->pDrvOptItems;
  param.cOptItem = WORD(cui->cDrvOptItems);
  const LONG result = cui->OEMCUIPCallback(&param, cui);
  // Recorded once the callback has run, whatever it returned, and only for a host with nHostOption
  // set. `host` is read only after the check of `cui`.
  if (host->nHostOption != 0) host->bApplied = 1;
  return result;
}

LONG UpdateOptItemSel(const PageContext* page, BYTE dm_pub_id, LONG selection) {
  const OptionItemHost* host = GetOptionItemHost(page);
  return SetSelection(host, FindItem(host, dm_pub_id), selection);
}

LONG UpdateOptItemSelByName(const PageContext* page, BYTE dm_pub_id, LPCWSTR name) {
  const OptionItemHost* host = GetOptionItemHost(page);
  OPTITEM* item = FindItem(host, dm_pub_id);
  if (item == nullptr) return 0;
  // A name that matches no parameter selects the first one, 0; the item is still updated and the
  // result is 1.
  LONG selection = 0;
  if (item->pOptType != nullptr && item->pOptType->pOptParam != nullptr) {
    for (WORD i = 0; i < item->pOptType->Count; ++i) {
      if (NameMatches(item->pOptType->pOptParam[i].pData, name)) {
        selection = i;
        break;
      }
    }
  }
  return SetSelection(host, item, selection);
}

LONG UpdateOptItemSelByNameId(const PageContext* page, LONG selection) {
  const OptionItemHost* host = GetOptionItemHost(page);
  return SetSelection(host, FindNamedItem(host, IDS_OPTITEM_SELECTION_NAME), selection);
}

LONG UpdateNamedOptItemSel(const PageContext* page, UINT name_id, LONG selection) {
  const OptionItemHost* host = GetOptionItemHost(page);
  return SetSelection(host, FindNamedItem(host, name_id), selection);
}

LONG UpdateFormNameItemToLast(const PageContext* page) {
  const OptionItemHost* host = GetOptionItemHost(page);
  OPTITEM* item = FindItem(host, DMPUB_FORMNAME);
  if (item == nullptr || item->pOptType == nullptr || item->pOptType->Count == 0) return 0;
  // Selections count from 0, so with 5 forms the last is 4. An empty list is refused above, as it
  // would give -1.
  return SetSelection(host, item, LONG(item->pOptType->Count) - 1);
}

LONG SetCollateCheck(const PageContext* page, BOOL check) {
  const OptionItemHost* host = GetOptionItemHost(page);
  OPTITEM* item = FindItem(host, DMPUB_COPIES_COLLATE);
  if (item == nullptr) return 0;
  // Collate is the item's extended check box, kept as a flag; the selection, which belongs to the
  // copies, stays unchanged.
  if (check) item->Flags |= OPTIF_ECB_CHECKED;
  else item->Flags &= ~DWORD(OPTIF_ECB_CHECKED);
  Redraw(host, item);
  return 1;
}

LONG WriteFreeMemPrinterData(const PageContext* page) {
  const OptionItemHost* host = GetOptionItemHost(page);
  const OPTITEM* item = FindNamedItem(host, IDS_OPTITEM_FREE_MEMORY);
  const HANDLE printer = GetPageHPrinter(page);
  if (item == nullptr || printer == INVALID_HANDLE_VALUE) return 0;
  // The item's selection is itself the value stored. SetPrinterDataW wants a pointer to the bytes,
  // hence the local copy.
  DWORD value = DWORD(item->Sel);
  return SetPrinterDataW(printer, u"FreeMem", REG_DWORD, reinterpret_cast<BYTE*>(&value), sizeof(value)) ==
                 ERROR_SUCCESS
             ? 1
             : 0;
}

BOOL IsAdvancedFeaturesOn(const OptionItemHost* host) {
  const OPTITEM* item = FindNamedItem(host, IDS_OPTITEM_ADVANCED_FEATURES);
  // Only a selection of 1 means off; a host without the item counts as on.
  return item == nullptr || item->Sel != 1;
}

}  // namespace vx
