// What the Configure page's files share: its tooltip, the combo selection
// before the last change, the enable rules, the passphrase controls and the
// device queries the page runs.
#pragma once

#include <plat/winuser.h>
#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr int kWarningIconCount = 3;

// A warning icon of the template (1187, 1190, 1191) and its tooltip window.
struct WarningIcon {
  BOOL bPresent = FALSE;
  RECT rcPlace{};  // its place on the page as the template put it
  HWND hTooltip = nullptr;
};

struct ConfigurePageState {
  HWND hTooltip = nullptr;
  LRESULT nSavedChoice = -1;   // combo 1081's selection before the last change
  BOOL bInterSvAtActivate = FALSE;
  WarningIcon warnings[kWarningIconCount];
};
ConfigurePageState& ConfigureState();

// The warning icons: their tooltips and places taken at initialisation,
// shown while the page has no device address.
BOOL IsWarningIcon(LONG control);
void SetUpWarningIcons(HWND page);
void ShowWarningIcons(HWND page, const PageContext* context);

void ApplyConfigureEnableRules(HWND page, const PageContext* context);
// Check 2187 and edit 2188 from the block, or from the device's answer.
void ShowEncryptionControls(HWND page, const PageContext* context);
// The stored passphrase deciphered into `out` (first 20 characters).
void DecryptStoredPassphrase(const PageContext* context, CHAR (&out)[21]);
// Edit 2188 enciphered into the block; its first 20 characters kept as typed.
void StoreTypedPassphrase(HWND page, const PageContext* context);
// "DevUserAuthentication" has its "DevUserAuthentic_InterSV" choice.
BOOL IsInterSvSelected(const PageContext* context);
BOOL ModelSwitchOn(LONG DeviceModel::*feature);

// ---- Device queries -------------------------------------------------------------
// Whether the device may be asked (and, with `query`, answers and supports
// this model); the failure message with `messages`.
BOOL CheckDeviceReady(HWND page, const PageContext* context, BOOL query, BOOL messages);
void AcquireDeviceOptionChoices(HWND page, const PageContext* context, LPCSTR address, BOOL interactive,
                                BOOL* cancelled);
void AcquireTrayMedia(HWND page, const PageContext* context, LPCSTR address);
void AcquireAuthAndEncryption(HWND page, const PageContext* context);
// The device's status block of the page, freed.
void FreeUsbStatus(const PageContext* context);
// The whole silent acquisition of activation and of the Acquisition Setting dialog.
void AcquireAll(HWND page, const PageContext* context);
// List 1078 and combo 1081 refilled, the constraints checked for `control`
// (0: the selected option's item data), the hints.
void RefreshOptionControls(HWND page, const PageContext* context, WORD control);

}  // namespace vx::dproc
