// The sheet state the printer interface builds agrees with the stand-in of
// tests/support, on which the settings core's page tests run, at every
// position the pages read.
#include <gtest/gtest.h>

#include <cstring>

#include <plat/text.h>

#include <duicore/sheets.h>

#include "sheet_state_fixture.h"

namespace {

// Compares states made by CreateSheetState with expected bytes and values. The table gives the
// offset and size of each part the pages read, and the layout test compares those bytes with the
// fixture's for a document and a device request. The mode tests vary request flags, system version
// and host program, then try an over-long printer name and no request at all. Each state that was
// built is handed to DestroySheetState once its checks are done.
struct Field {
  const char* name;
  size_t offset, size;
};

// What VORMEX_U reads of the state; the pointers (self, working record) differ.
constexpr Field kReadByPages[] = {
    {"kind word", 0, 2},
    {"printer handle", offsetof(SheetState, hPrinter), sizeof(HANDLE)},
    {"may change", offsetof(SheetState, bMayChange), sizeof(LONG)},
    {"sheet mode", offsetof(SheetState, nSheetMode), sizeof(LONG)},
    {"snapshot", offsetof(SheetState, SnapshotOemDev), sizeof(OEMDEV)},
    {"sub-dialog flag", offsetof(SheetState, bSubDialogActive), sizeof(LONG)},
    {"default slot", offsetof(SheetState, DefaultOemDev), sizeof(OEMDEV)},
    {"backup", offsetof(SheetState, BackupOemDev), sizeof(OEMDEV)},
    {"host option", offsetof(SheetState, nHostOption), sizeof(LONG)},
    {"page work area", offsetof(SheetState, Work), PAGE_WORK_SIZE},
    {"acquired device information", offsetof(SheetState, AcquiredDeviceInfo), ACQUIRED_DEVICE_INFO_SIZE},
};

TEST(SheetStateLayout, TheBuiltStateAgreesWithThePagesStandIn) {
  for (LONG mode : {SHEET_MODE_DOCUMENT, SHEET_MODE_DEVICE}) {
    SCOPED_TRACE(mode);
    vxtest::SheetStateFixture::Options options;
    options.mode = mode;
    vxtest::SheetStateFixture fixture(options);
    ASSERT_TRUE(fixture.ok());
    // A modifiable copy, because the request headers take a non-const name pointer; it has to
    // outlive the call that reads it.
    std::u16string name = fixture.printer_name();
    DOCUMENTPROPERTYHEADER document{};
    document.cbSize = sizeof document;
    document.hPrinter = fixture.printer();
    document.pszPrinterName = name.data();
    DEVICEPROPERTYHEADER device{};
    device.cbSize = sizeof device;
    device.hPrinter = fixture.printer();
    device.pszPrinterName = name.data();
    // Exactly one header is passed, and it decides the kind of sheet. The document request leaves
    // fMode at 0, which gives the plain document mode.
    SheetState* built = mode == SHEET_MODE_DEVICE ? vx::duicore::CreateSheetState(nullptr, &device)
                                                  : vx::duicore::CreateSheetState(&document, nullptr);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(vx::duicore::IsValidSheetState(built));
    const auto* ours = reinterpret_cast<const BYTE*>(built);
    for (const Field& field : kReadByPages)
      EXPECT_EQ(std::memcmp(ours + field.offset, fixture.Bytes() + field.offset, field.size), 0) << field.name;
    // Addresses differ between two states, so this pointer is checked against the state's own
    // record instead of the fixture's bytes.
    EXPECT_EQ(built->pWorkDevMode, &built->WorkDevMode);
    // Nothing has been edited yet, so the working record must still equal the saved one.
    EXPECT_EQ(std::memcmp(&built->WorkDevMode, &built->SavedDevMode, sizeof built->SavedDevMode), 0);
    vx::duicore::DestroySheetState(built);
  }
}

// The sheet mode of a document request, with the shell's printing
// preferences on a version class 103 system.
TEST(SheetStateMode, DocumentRequestsGetTheirMode) {
  vxtest::SheetStateFixture fixture;
  ASSERT_TRUE(fixture.ok());
  std::u16string name = fixture.printer_name();
  // The first row gives the stored defaults; the next three each change one condition and fall
  // back to the document mode: an output size of 10816 instead of 0, version 5.1 instead of 5.0,
  // or an Explorer outside the Windows folder. The last two show that DM_ADVANCED and
  // DM_USER_DEFAULT choose the mode by themselves, and that DM_NOPERMISSION clears only the
  // may-change flag.
  const struct {
    DWORD major, minor;
    const char16_t* host;
    DWORD fmode, cbout;
    LONG mode, may_change;
  } cases[] = {
      {5, 0, u"C:\\WINDOWS\\Explorer.EXE", DM_IN_PROMPT, 0, SHEET_MODE_USER_DEFAULT, 1},
      {5, 0, u"C:\\WINDOWS\\Explorer.EXE", DM_IN_PROMPT, 10816, SHEET_MODE_DOCUMENT, 1},
      {5, 1, u"C:\\Windows\\explorer.exe", DM_IN_PROMPT, 0, SHEET_MODE_DOCUMENT, 1},
      {5, 0, u"C:\\Program Files\\explorer.exe", DM_IN_PROMPT, 0, SHEET_MODE_DOCUMENT, 1},
      {5, 1, u"C:\\app.exe", DM_IN_PROMPT | DM_ADVANCED, 0, SHEET_MODE_ADVANCED_DOCUMENT, 1},
      {5, 1, u"C:\\app.exe", DM_IN_PROMPT | DM_USER_DEFAULT | DM_NOPERMISSION, 0, SHEET_MODE_USER_DEFAULT, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.host));
    // Version and host path must be in place before the state is created, since the mode is worked
    // out from them at that moment.
    plat::SetOsVersion(c.major, c.minor, 2600);
    plat::SetHostProgramPath(c.host);
    DOCUMENTPROPERTYHEADER document{};
    document.cbSize = sizeof document;
    document.hPrinter = fixture.printer();
    document.pszPrinterName = name.data();
    document.fMode = c.fmode;
    document.cbOut = c.cbout;
    SheetState* state = vx::duicore::CreateSheetState(&document, nullptr);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->nSheetMode, c.mode);
    EXPECT_EQ(state->bMayChange, c.may_change);
    // Expected to be 1 in the first and last rows only, the two in user-default mode.
    EXPECT_EQ(state->bStoredDefaults, c.mode == SHEET_MODE_USER_DEFAULT ? 1 : 0);
    EXPECT_EQ(state->fMode, c.fmode);
    vx::duicore::DestroySheetState(state);
  }
  // Puts back the version the tests normally run on and clears the host path, so the last row does
  // not affect later tests.
  plat::SetOsVersion(6, 1, 7601);
  plat::SetHostProgramPath({});
}

// A printer name from the request is kept to 259 units and terminated.
TEST(SheetStateMode, ALongPrinterNameIsCut) {
  vxtest::SheetStateFixture fixture;
  ASSERT_TRUE(fixture.ok());
  std::u16string name(400, u'n');
  DEVICEPROPERTYHEADER device{};
  device.cbSize = sizeof device;
  device.hPrinter = fixture.printer();
  device.pszPrinterName = name.data();
  SheetState* state = vx::duicore::CreateSheetState(nullptr, &device);
  ASSERT_NE(state, nullptr);
  // The string is read up to its terminator, so a missing one would show as a longer text. 259
  // units and the terminator take 260 places.
  EXPECT_EQ(std::u16string(state->szPrinterName), name.substr(0, 259));
  vx::duicore::DestroySheetState(state);
  // With neither header there is no request to build from, and the answer is null.
  EXPECT_EQ(vx::duicore::CreateSheetState(nullptr, nullptr), nullptr);
}

}  // namespace
