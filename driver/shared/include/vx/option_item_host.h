// The option-item host: the second form of host record a page context may
// point to, for pages shown by an OEM user-interface plug-in of the
// platform's printer drivers. No module of this system creates one; the
// layout is ours. Its first byte is non-zero (that tells it from the printer
// interface's sheet state), the second is its kind: 1 carries the plug-in
// parameters, 2 has a settings record of its own and links a kind-1 record
// for the rest. It keeps the same per-sheet records as the sheet state.
//
// The host operations below act only under this form; under the printer
// interface's sheet they do nothing and answer 0.
#pragma once

#include <plat/oemui.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>
#include <vx/sheet_state.h>

#include <vx/page_context.h>

namespace vx {

inline constexpr BYTE OPTION_ITEM_HOST_FORM = 1;

struct OptionItemHost {
  BYTE byForm = OPTION_ITEM_HOST_FORM;  // non-zero
  BYTE byKind = 1;                      // 1 or 2
  OptionItemHost* pLinked = nullptr;    // kind 2: the kind-1 record
  OEMCUIPPARAM* pCuiParam = nullptr;    // option items and the sheet callback
  OEMUIPSPARAM* pPsParam = nullptr;     // printer, DEVMODE, private record, flags
  IPrintOemDriverUI* pDriverUI = nullptr;
  PVOID pOemUIObject = nullptr;         // handed back to DrvUpdateUISetting
  OEMDEV* pOwnSettings = nullptr;       // kind 2's own record
  DevOption* pDevOption = nullptr;
  LONG nHostOption = 0;
  LONG bApplied = 0;                    // set by NotifyApplyNow when the option word is set
  LONG bSubDialogActive = 0;
  PageWork Work{};
  OEMDEV Snapshot{};
  OEMDEV Backup{};
  OEMDEV Default{};
  BYTE AcquiredDeviceInfo[ACQUIRED_DEVICE_INFO_SIZE]{};
};

// The option-item host behind the page, or null.
OptionItemHost* GetOptionItemHost(const PageContext* page);
// The record holding the plug-in parameters: the host itself (kind 1) or the
// kind-1 record a kind-2 host links; null when there is none.
const OptionItemHost* PluginHostOf(const OptionItemHost* host);

// Resource string ids of the option items that the operations look up by name.
inline constexpr UINT IDS_OPTITEM_SELECTION_NAME = 464;
inline constexpr UINT IDS_OPTITEM_FREE_MEMORY = 400;
inline constexpr UINT IDS_OPTITEM_ADVANCED_FEATURES = 419;

LONG NotifyApplyNow(const PageContext* page);
LONG UpdateOptItemSel(const PageContext* page, BYTE dm_pub_id, LONG selection);
// `name` is a text, or a resource id (MAKEINTRESOURCEW) compared as an id.
LONG UpdateOptItemSelByName(const PageContext* page, BYTE dm_pub_id, LPCWSTR name);
LONG UpdateOptItemSelByNameId(const PageContext* page, LONG selection);
// The hidden item named by resource string `name_id`: its selection set,
// reported to the host as changed, then hidden again.
LONG UpdateNamedOptItemSel(const PageContext* page, UINT name_id, LONG selection);
LONG UpdateFormNameItemToLast(const PageContext* page);
LONG SetCollateCheck(const PageContext* page, BOOL check);
LONG WriteFreeMemPrinterData(const PageContext* page);
BOOL IsAdvancedFeaturesOn(const OptionItemHost* host);
// Sets the host's installable-option items (memory, memory card, cassettes,
// duplexer, manual feeder, hard disk, and the free-memory item 400) from the
// device options; each changed item is reported to the host.
void SyncDeviceOptionItems(const PageContext* page, const DevOption* devoption);
// The other way, at each activation of the Settings page: the host's
// installable-option items (level 2, named by text) set the device options'
// choices; a missing option or choice leaves its entry.
void TakeOverDeviceOptionItems(const PageContext* page, DevOption* devoption);

}  // namespace vx
