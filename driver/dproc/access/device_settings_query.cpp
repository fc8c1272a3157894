// The device's authentication, account-track and encryption settings read
// through a device-access session.
#include <cstring>
#include <memory>
#include <new>

#include <plat/text.h>
#include <vx/option_entry.h>

#include <dproc/device_access.h>

namespace vx::dproc {
namespace {

constexpr LPCSTR kAuthOption = "DevUserAuthentication";
constexpr LPCSTR kTrackOption = "DevAccountTrack";

// The choice of "DevUserAuthentication" for an authentication type; null for
// none.
LPCSTR AuthChoice(WORD type) {
  switch (type) {
    case 1: return "DevUserAuthentic_Dis";
    case 2: return "DevUserAuthentic_GeneralSV";
    case 3: return "DevUserAuthentic_Engin";
    // The middle server maps to its own choice just on a model with the interim setting. On other
    // models, or with no model loaded, it becomes the choice for no authentication.
    case kAuthTypeMiddleServer: {
      const DeviceModel* model = ModuleDeviceModel();
      return model != nullptr && model->nInterimAuthenticSetting != 0 ? "DevUserAuthentic_InterSV"
                                                                        : "DevUserAuthentic_Dis";
    }
    default: return nullptr;
  }
}

// 0 means the type is not known and leaves the option alone. 1 is off, and every other value, such
// as 2 or 3, counts as on.
LPCSTR TrackChoice(WORD type) {
  if (type == 0) return nullptr;
  return type == 1 ? "DevAccountTrack_Dis" : "DevAccountTrack_Ena";
}

// The position of `choice` among the option's choices, or -1.
LONG ChoiceIndex(const OptionEntry* choices, LPCSTR choice) {
  LONG index = 0;
  for (auto* row = reinterpret_cast<const OptionHead*>(choices); OptionIsRow(row); row = OptionNext(row), ++index)
    if (lstrcmpiA(row->szKeyword, choice) == 0) return index;
  return -1;
}

// Stores the choices that are known into the block's rows of their options.
void StoreChoices(DevOption* devoption, LPCSTR auth, LPCSTR track, BOOL* changed) {
  // A row's position in this list is also its index in devoption->Option, so the loop stops at
  // whichever ends first, the list or the array.
  const DeviceOptionRow* rows = ModuleDeviceOptionList();
  for (DWORD i = 0; rows != nullptr && rows[i].szKeyword[0] != 0 && i < DWORD(DEVOPTION_MAX_OPTIONS); ++i) {
    LPCSTR choice = nullptr;
    if (auth != nullptr && lstrcmpiA(rows[i].szKeyword, kAuthOption) == 0) choice = auth;
    else if (track != nullptr && lstrcmpiA(rows[i].szKeyword, kTrackOption) == 0) choice = track;
    if (choice == nullptr) continue;
    const LONG index = ChoiceIndex(rows[i].pValues, choice);
    // A choice the option does not offer is skipped, and a value already in place does not raise
    // the changed flag.
    if (index < 0 || devoption->Option[i] == DWORD(index)) continue;
    devoption->Option[i] = DWORD(index);
    if (changed != nullptr) *changed = TRUE;
  }
}

}  // namespace

// TRUE means that the device named at least one of the two types, even when nothing had to be
// stored. Whether the block was altered is told by changed alone, which is cleared before the
// device is asked.
BOOL GetAuthDevOption(HANDLE printer, LPCSTR host, DevOption* devoption, BOOL* changed) {
  if (host == nullptr || devoption == nullptr) return FALSE;
  if (changed != nullptr) *changed = FALSE;
  DeviceAccessSession* session = StartupAndGetAuth(printer, host);
  if (session == nullptr) return FALSE;
  // Both types must be read before Cleanup ends the session. The choices are string literals, so
  // they stay valid after it.
  const LPCSTR auth = AuthChoice(GetAuthType(session));
  const LPCSTR track = TrackChoice(GetAccountTrackType(session));
  Cleanup(session);
  if (auth == nullptr && track == nullptr) return FALSE;
  StoreChoices(devoption, auth, track, changed);
  return TRUE;
}

BOOL GetEncryption(HWND owner, HANDLE printer, LPCSTR host, DevOption* devoption, OEMDEV* oemdev, BOOL* ok,
                   EncryptionSettingRecord* record) {
  const BOOL middle_server = IsInterServerAuthEnabled(ModuleDeviceModel(), devoption, ModuleDeviceOptionList());
  if (host == nullptr || devoption == nullptr || record == nullptr) return FALSE;
  if (ok != nullptr) *ok = FALSE;
  // With an owner window the connection goes through StartupAndConnect, which is given that
  // window; without one the hidden variant is used.
  DeviceAccessSession* session = owner != nullptr ? StartupAndConnect(owner, printer, oemdev, host, middle_server)
                                                  : HiddenStartupAndConnect(printer, oemdev, host, middle_server);
  if (session == nullptr) return FALSE;
  // A failed allocation gives null instead of throwing, so the function still reaches Cleanup and
  // returns FALSE.
  std::unique_ptr<EncryptionSettingRecord> answer(new (std::nothrow) EncryptionSettingRecord{});
  BOOL read = FALSE;
  // The answer goes to a buffer of its own and is copied when the call returns 0, so after a
  // failure the caller's record is unchanged.
  if (answer && DeviceAccessTable().GetPrinterEncryptionSetting(session->hAccess, answer.get()) == 0) {
    std::memcpy(record, answer.get(), sizeof *record);
    if (ok != nullptr) *ok = TRUE;
    read = TRUE;
  }
  if (answer) std::memset(answer.get(), 0, sizeof *answer);
  Cleanup(session);
  return read;
}

}  // namespace vx::dproc
