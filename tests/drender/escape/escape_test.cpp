// The escapes the printer interface and applications send, through
// ExtEscape on a printer DC of the sample printer: refusals of missing and
// short input, the copy count and its query, the discarded job, the records
// that are only taken when they are the renderer's own, and the per-page job
// record.
#include <unistd.h>

#include <functional>
#include <memory>

#include <plat/kernel.h>
#include <vx/devmode_check.h>
#include <vx/inter_sheet_list.h>
#include <vx/user_auth_info.h>

#include "escape_fixture.h"

namespace {

namespace esc = vx::escape;

// Sends escapes to the renderer and judges them by ExtEscape's result and, where state is
// involved, by a fresh copy of the PDEV. This first test fixes the common rule: input that is
// missing or one byte short of a code's size gives 0 and leaves the copy byte for byte as it was.
// The later tests cover what accepted input does, from plain values to records that the renderer
// checks, copies or completes.
TEST_F(EscapeTest, MissingOrShortInputAnswersZeroAndChangesNothing) {
  const struct {
    int code;
    int size;
  } codes[] = {
      {esc::kQueryEscSupport, 2},     {esc::kSprinstExport, 8192},      {esc::kSprinstImport, 8192},
      {esc::kSprinstPersonalInfo, 8192}, {esc::kSprinstDefault, 8192},  {esc::kSprinstErrorMsg, 4},
      {esc::kWatermarkMode, 4},       {esc::kSuppressClip, 4},          {esc::kSetAppValue, 4},
      {esc::kSetPageOrigin, 4},       {esc::kSetJobRecord, 82},         {esc::kSetTabPending, 4},
      {esc::kSetTabDefined, 4},       {esc::kSetPageFlag, 5},           {esc::kSetUserAuth, 410},
      {esc::kSetJobId, 27},           {esc::kSetDateStamp, 9},          {esc::kSetFormFile, 8},
      {esc::kSetPrivateDevMode, 10584}, {esc::kSetDeviceOptions, 968},
  };
  const std::vector<BYTE> before = PdevCopy();
  for (const auto& c : codes) {
    SCOPED_TRACE(::testing::Message() << "code 0x" << std::hex << c.code);
    const std::vector<BYTE> short_input(size_t(c.size - 1), 0x31);
    EXPECT_EQ(Escape(c.code, nullptr, 0, 8).result, 0);
    EXPECT_EQ(Escape(c.code, short_input, 8).result, 0);
    EXPECT_EQ(PdevCopy(), before);
  }
  // Unknown codes.
  for (int code : {19, 20, 0x50000, 0x20003})
    EXPECT_EQ(Escape(code, nullptr, 0).result, 0) << code;
  EXPECT_EQ(Escape(esc::kGetPdev, nullptr, 0, esc::kPdevCopyBytes - 1).result, 0);
  EXPECT_EQ(PdevCopy(), before);
}

TEST_F(EscapeTest, QueryAnswersByTheLowWordAndTheCopyCountOnlyChangesWithAValue) {
  // The count is compared with this starting value, so the test does not depend on the printer's
  // settings.
  const LONG copies = AsPdev(PdevCopy()).DevParams.nCopies;
  // Only the low word is looked up: 0x10001 asks for 1, which is not supported, while 0x30011 asks
  // for 17 and 0x30008 for 8, which are.
  EXPECT_EQ(Escape(esc::kQueryEscSupport, Le32(0x10001)).result, 0);
  EXPECT_EQ(Escape(esc::kQueryEscSupport, Le32(0x30011)).result, 1);
  EXPECT_EQ(Escape(esc::kQueryEscSupport, Le32(0x30008)).result, 1);
  EXPECT_EQ(Escape(esc::kQueryEscSupport, Le32(esc::kQueryEscSupport)).result, 1);
  // Two bytes are enough for a query, since only the low word matters; a single byte is refused.
  EXPECT_EQ(Escape(esc::kQueryEscSupport, std::vector<BYTE>{17, 0}).result, 1);
  EXPECT_EQ(Escape(esc::kQueryEscSupport, std::vector<BYTE>{17}).result, 0);
  // A private escape is reported as unsupported even though the renderer accepts it.
  EXPECT_EQ(Escape(esc::kQueryEscSupport, Le32(esc::kSetJobId)).result, 0);
  EXPECT_EQ(AsPdev(PdevCopy()).DevParams.nCopies, copies);

  // SETCOPYCOUNT: no value or fewer than four bytes keep the count.
  Answer a = Escape(esc::kSetCopyCount, nullptr, 0, 4);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.out, Le32(DWORD(copies)));
  // The two bytes would read as 7, but a count needs all four, so the call acts as a plain query
  // and returns the old value.
  EXPECT_EQ(Escape(esc::kSetCopyCount, std::vector<BYTE>{7, 0}, 4).out, Le32(DWORD(copies)));
  a = Escape(esc::kSetCopyCount, Le32(7), 4);
  EXPECT_EQ(a.result, 1);
  // The output holds the count after the change, not the one it replaced.
  EXPECT_EQ(a.out, Le32(7));
  EXPECT_EQ(AsPdev(PdevCopy()).DevParams.nCopies, 7);
  EXPECT_EQ(Escape(esc::kSetCopyCount, Le32(3)).result, 1);  // no output asked
  EXPECT_EQ(AsPdev(PdevCopy()).DevParams.nCopies, 3);
}

TEST_F(EscapeTest, ADiscardedJobSendsNothingToTheSpooler) {
  ASSERT_GT(StartDocument(dc_), 0);
  EXPECT_EQ(Escape(esc::kQueryDiscardJob, nullptr, 0, 4).out, Le32(0));
  EXPECT_EQ(Escape(esc::kDiscardJob, nullptr, 0).result, 1);
  Answer a = Escape(esc::kQueryDiscardJob, nullptr, 0, 4);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.out, Le32(1));
  // The answer takes four bytes; a buffer of three is refused instead of being filled in part.
  EXPECT_EQ(Escape(esc::kQueryDiscardJob, nullptr, 0, 3).result, 0);
  // A page with a filled rectangle is really drawn, so the empty spool file below comes from the
  // discard and not from a blank job.
  ASSERT_GT(StartPage(dc_), 0);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  RECT r{100, 100, 600, 400};
  FillRect(dc_, &r, brush);
  DeleteObject(brush);
  ASSERT_GT(EndPage(dc_), 0);
  ASSERT_GT(EndDoc(dc_), 0);
  auto jobs = Jobs();
  // Discarding does not remove the job: it is still listed, with a spool file of no bytes.
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(FileBytes(jobs[0].spool_file).size(), 0u);
}

TEST_F(EscapeTest, TextsEndWithTheirOwnTerminator) {
  // Thirty characters are sent and 26 are kept, which with the terminator makes the 27 bytes this
  // escape asks for.
  const std::string id(30, 'K');
  EXPECT_EQ(Escape(esc::kSetJobId, std::vector<BYTE>(id.begin(), id.end())).result, 1);
  // Eleven characters are sent, of which the eight of the date stay, followed by the terminator.
  const std::string date = "20261215XYZ";
  EXPECT_EQ(Escape(esc::kSetDateStamp, std::vector<BYTE>(date.begin(), date.end())).result, 1);

  UserAuthInfo auth;
  // Every byte is filled, so no text in the record has an end of its own and the renderer has to
  // supply each terminator. The numeric fields are set afterwards, or they would hold the filling
  // too.
  std::memset(&auth, 0x41, sizeof auth);
  auth.byUserType = 1;
  auth.wUserPassLen = 200;  // more than the area holds
  auth.wAuthServer = 2;
  std::vector<BYTE> in(sizeof auth);
  std::memcpy(in.data(), &auth, sizeof auth);
  EXPECT_EQ(Escape(esc::kSetUserAuth, in).result, 1);

  const std::vector<BYTE> copy = PdevCopy();
  const PDEV& pdev = AsPdev(copy);
  EXPECT_EQ(std::string(pdev.szDriverJobId), std::string(26, 'K'));
  EXPECT_EQ(std::string(pdev.szDateStamp), "20261215");
  const OEMDEV& oem = pdev.DevMode.devmode.oem;
  EXPECT_EQ(oem.nUserType, 1);
  // Two filling bytes make one character of the name, so the test counts characters instead of
  // comparing them with 'A'.
  EXPECT_EQ(std::char_traits<char16_t>::length(oem.szUserName), 80u);
  EXPECT_EQ(oem.szUserName[80], 0);
  EXPECT_EQ(std::string(oem.szDepartmentName), std::string(8, 'A'));
  // The length is passed on as given; it is not cut to the size of the area.
  EXPECT_EQ(oem.nUserPassLen, 200);
  EXPECT_EQ(oem.nServerSetting, 2);
  EXPECT_EQ(oem.SecurePrintPass[0], 0x41);
}

TEST_F(EscapeTest, SettingsRecordsAreTakenOnlyWhenTheyAreTheRenderersOwn) {
  const std::vector<BYTE> before = PdevCopy();
  // Starting from the renderer's own record keeps the model, language, size and signature right,
  // so each case below breaks one of them at a time.
  OEMDEV own = AsPdev(before).DevMode.devmode.oem;
  own.nCopies = 4;
  own.dwChecksum = 0x12345678;  // the printer interface does not seal what it hands over
  // The order matters: the accepted record comes first and sets the count to 4, which the refused
  // ones after it must leave in place.
  struct Case {
    const char* name;
    std::function<void(OEMDEV&)> change;
    int result;
  } cases[] = {
      {"the renderer's own", [](OEMDEV&) {}, 1},
      {"another model", [](OEMDEV& o) { std::strcpy(o.szModelCode, "OTHER1"); }, 0},
      {"another language", [](OEMDEV& o) { std::strcpy(o.szPDLName, "PCL6"); }, 0},
      {"a broken size word", [](OEMDEV& o) { o.dwSize += 1; }, 0},
      {"a broken signature", [](OEMDEV& o) { o.chSignature[0] = 'X'; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OEMDEV record = own;
    c.change(record);
    std::vector<BYTE> in(sizeof record);
    std::memcpy(in.data(), &record, sizeof record);
    EXPECT_EQ(Escape(esc::kSetPrivateDevMode, in).result, c.result);
    const std::vector<BYTE> copy = PdevCopy();
    const OEMDEV& now = AsPdev(copy).DevMode.devmode.oem;
    if (c.result == 1) {
      EXPECT_EQ(now.nCopies, 4);
      // The checksum handed over was arbitrary, so a match shows that the renderer computed it
      // anew over the record it stored.
      EXPECT_EQ(now.dwChecksum, OemDev_Checksum(&now));
    } else {
      EXPECT_EQ(now.nCopies, 4);  // what the accepted record left
    }
  }
  std::vector<BYTE> options(sizeof(DevOption), 0);
  // One byte at the field's offset is enough: the rest is zero and the low byte comes first, so
  // the count reads as 5.
  options[offsetof(DevOption, OptionCount)] = 5;
  EXPECT_EQ(Escape(esc::kSetDeviceOptions, options).result, 1);
  EXPECT_EQ(AsPdev(PdevCopy()).DevMode.DevDMode.DevOption.OptionCount, 5);
}

TEST_F(EscapeTest, TheJobRecordIsCopiedWholeOrRefused) {
  // Builds a record whose entry count and byte length are chosen separately, so the two can
  // contradict each other. A matching record is an 82-byte head followed by 574 bytes per entry.
  auto record = [](DWORD n, size_t size) {
    std::vector<BYTE> bytes(size, 0x22);
    std::memcpy(bytes.data() + offsetof(InterSheetListRecord, nEntryCount), &n, sizeof n);
    return bytes;
  };
  // Two entries need 82 + 2 * 574 = 1230 bytes, but only 656 are sent.
  EXPECT_EQ(Escape(esc::kSetJobRecord, record(2, 82 + 574)).result, 0);
  EXPECT_EQ(Escape(esc::kSetJobRecord, record(0xFFFFFFFF, 82 + 574)).result, 0);
  EXPECT_EQ(Escape(esc::kSetJobRecord, record(7482, 82 + 574)).result, 0);  // 574 n passes 2^32 in 64 bits
  // None of the refused records left a copy behind.
  EXPECT_EQ(AsPdev(PdevCopy()).pJobRecord, nullptr);

  for (DWORD n : {1u, 2u}) {
    std::vector<BYTE> in = record(n, 82 + 574 * n);
    // The last byte tells the records apart: 1 for the first and 2 for the second, where the
    // filling is 0x22.
    in.back() = BYTE(n);
    ASSERT_EQ(Escape(esc::kSetJobRecord, in).result, 1);
    // The PDEV copy holds only the pointer; the record itself is the renderer's, and the test can
    // read it because both run in one process.
    const auto* copy = static_cast<const BYTE*>(AsPdev(PdevCopy()).pJobRecord);
    ASSERT_NE(copy, nullptr);
    InterSheetListRecord head;
    std::memcpy(&head, copy, sizeof head);
    const DWORD count = head.nEntryCount;
    const BYTE* entries = reinterpret_cast<const BYTE*>(head.pEntries);
    EXPECT_EQ(count, n);
    // The pointer field arrived filled with 0x22 bytes, so the renderer must have set it to the
    // entries that follow the head in its own copy.
    EXPECT_EQ(entries, copy + 82);  // its own entries
    EXPECT_EQ(copy[82 + 574 * n - 1], BYTE(n));  // a second record replaced the first
  }
}

TEST_F(EscapeTest, AFormFileIsTakenOnceAndOnlyWhenItIsADiskFile) {
  const std::u16string path = plat::PlatformPath(root_ / "form.vfo");
  HANDLE form = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(form, INVALID_HANDLE_VALUE);
  // A handle that opens without trouble but is not a file on disk, so a refusal is due to its
  // type.
  HANDLE device = CreateFileW(u"\\dev\\null", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(device, INVALID_HANDLE_VALUE);
  // The escape takes the handle's value itself as eight raw bytes, not a path.
  auto bytes = [](HANDLE h) {
    std::vector<BYTE> in(8);
    std::memcpy(in.data(), &h, sizeof h);
    return in;
  };
  // INVALID_HANDLE_VALUE marks that no form has been taken yet. The refused device has to leave it
  // so, or the form after it would be turned away.
  EXPECT_EQ(AsPdev(PdevCopy()).hFormFile, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Escape(esc::kSetFormFile, bytes(device)).result, 0);
  EXPECT_EQ(Escape(esc::kSetFormFile, bytes(form)).result, 1);
  EXPECT_EQ(AsPdev(PdevCopy()).hFormFile, form);
  // The first handle is open for writing, so this one must share writing to be opened at all.
  HANDLE second = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_EQ(Escape(esc::kSetFormFile, bytes(second)).result, 0);
  // The refused second handle does not replace the first.
  EXPECT_EQ(AsPdev(PdevCopy()).hFormFile, form);
  CloseHandle(second);
  CloseHandle(device);
  plat::DeletePrinterDC(dc_);
  // Cleared so that TearDown does not delete the DC a second time.
  dc_ = nullptr;
  CloseHandle(form);  // harmless when the renderer closed it with the job
}

TEST_F(EscapeTest, PageFlagsAndStateValues) {
  std::vector<BYTE> flag = Le32(0xFFFFFFFF);  // no stored page: the current page
  // The input is five bytes: four for the page and one for the flag, which ends up in
  // byTabPageMode.
  flag.push_back(9);
  EXPECT_EQ(Escape(esc::kSetPageFlag, flag).result, 1);
  EXPECT_EQ(Escape(esc::kSetAppValue, Le32(77)).result, 1);
  EXPECT_EQ(Escape(esc::kSuppressClip, Le32(1)).result, 1);
  EXPECT_EQ(Escape(esc::kWatermarkMode, Le32(1)).result, 1);
  EXPECT_EQ(Escape(esc::kSetTabPending, Le32(1)).result, 1);
  EXPECT_EQ(Escape(esc::kReserved2000E, nullptr, 0).result, 1);
  // Two signed 16-bit values, low byte first: 0x0010 is 16 for x and 0xFFF0 is -16 for y.
  EXPECT_EQ(Escape(esc::kSetPageOrigin, std::vector<BYTE>{0x10, 0, 0xF0, 0xFF}).result, 1);
  const std::vector<BYTE> copy = PdevCopy();
  const PDEV& pdev = AsPdev(copy);
  EXPECT_EQ(pdev.PageSettings.byTabPageMode, 9);
  EXPECT_EQ(pdev.dwAppValue, 77u);
  EXPECT_EQ(pdev.bClipSuppressed, 1);
  EXPECT_EQ(pdev.bWatermarkDrawing, 1);
  EXPECT_EQ(pdev.dwTabPending, 1u);
  EXPECT_EQ(pdev.ptPageOrigin.x, 16);
  EXPECT_EQ(pdev.ptPageOrigin.y, -16);
  // These codes answer 1 without any input; only the result is checked here.
  for (int code : {0x30008, 0x30009, 0x3000A, 0x3000B, 0x3000C, 0x3000D, 0x3000E, 0x3000F, 0x30010})
    EXPECT_EQ(Escape(code, nullptr, 0).result, 1) << code;
}

}  // namespace
