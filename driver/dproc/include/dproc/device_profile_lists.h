// The colour profiles the printer reports holding, as the profile manager's
// three device lists (RGB source, simulation, destination) in the page's
// PageWork. The answer comes over SNMP through VORMEX_D's MIB_ProfileRequest,
// or, on a model whose "ColorProfileSource" is "DevLinkAPI", from the
// device-access library's profile file block.
#pragma once

#include <plat/device_access.h>
#include <plat/types.h>
#include <vx/device_access_session.h>
#include <vx/device_query.h>
#include <vx/page_context.h>
#include <vx/sheet_state.h>

namespace vx::dproc {

// Fills the page's three device lists from the device's answer; a device
// that does not answer leaves them as they are. Shows no message of its own
// (a failed login shows the session's).
void QueryDeviceProfileLists(HWND dialog, const PageContext* page);
// Frees the three device lists and sets their counts to 0 (the profile
// manager's end).
void FreeDeviceProfileLists(PageWork* work);

// The file block of kind 8 asked through an open session, split into a
// profile list; the call's result and error text stay in the session. Null
// when memory runs out.
ProfileInfoList* ReadDeviceProfileFiles(DeviceAccessSession* session);

// The block's entries that are "On" in one local-memory block laid out as
// MIB_ProfileRequest's answer, released with MIB_FreeProfileInfo (LocalFree):
// "Scnr" and "Mntr" profiles in "RGB" in list 1 (code 6), "Prtr" profiles in
// "CMYK" in lists 2 and 3 (code 10). At most 20 entries are read; every text
// is read within its field. Null when memory runs out.
ProfileInfoList* SplitDeviceProfileBlock(const DeviceProfileFileBlock* block);

// The location key of a device storage word: "Prof_HDD", "Prof_Flash",
// "Prof_Memory", or "" for any other word.
LPCSTR MapDeviceLocationWord(LPCSTR word);

}  // namespace vx::dproc
