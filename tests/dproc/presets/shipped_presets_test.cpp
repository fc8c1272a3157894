// The shipped presets as a printer installed from the driver directory by
// vxspool gets them (its first set-up calls SetEasySetPreset of VORMEX_U),
// read by a second process and by the list a sheet loads; a second call,
// a data file without the section, and the comment escapes of the names.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <plat/config.h>
#include <plat/kernel.h>
#include <vx/bound_export.h>
#include <vx/devmode_ext.h>
#include <vx/sheet_state.h>
#include <vx/vpd_file.h>

#include "preset_fixture.h"
#include "vpd_compile.h"

using namespace presettest;
using namespace vx::dproc;

namespace {

namespace fs = std::filesystem;

// An array rather than a pointer, so that sizeof covers the text and its terminator where the name
// is copied into a SheetState.
constexpr char16_t kSample[] = u"VORMEX Sample Color MFP";
using SetPresetFn = BOOL (*)(LPCWSTR);
using SetPresetByHandleFn = BOOL (*)(HANDLE);
using ResetDocFn = LONG (*)(DEVMODEW*, OEMDEV*, ULONG_PTR, LPCWSTR);

// Each test builds a spooler root with the vxspool tool in child processes, then looks at the same
// root in two ways: through DataGet, which runs the tool again, and through the print calls of
// this process. VORMEX_U is loaded only when a test calls it directly.
class ShippedPresets : public TempRootTest {
 protected:
  // The test framework calls only this override, so the base class's teardown has to be called
  // from here.
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
    TempRootTest::TearDown();
  }
  void Install(const fs::path& dist) { Install(dist, root_); }
  // The spooler root is made first, then the administrator, then the printer is installed from
  // `dist`. It must return void because the ASSERT macros leave it with a plain return.
  void Install(const fs::path& dist, const fs::path& root) {
    const std::string tool = Tool(root);
    ASSERT_EQ(vx_test::RunTool(tool + "init").status, 0);
    ASSERT_EQ(vx_test::RunTool(tool + "admin-add").status, 0);
    const auto installed =
        vx_test::RunTool(tool + "install --dist '" + dist.string() + "' --name '" + plat::ToUtf8(kSample) + "'");
    ASSERT_EQ(installed.status, 0) << installed.err;
    // The tool learns its root from --root, this process only from this call. Tool() without an
    // argument reads it back, so after a second Install both DataGet and OpenPrinterW follow the
    // newer root.
    plat::SetPlatformRoot(root);
    auto& vendor = vx::ModuleDeviceSettings().vendorName;
    // Cleared first so that nothing of a longer name stays behind the new one; the 15 units copied
    // are 14 characters and the terminator.
    std::memset(vendor, 0, sizeof vendor);
    std::memcpy(vendor, u"TARVEL QUIMBRA", 15 * sizeof(WCHAR));
  }
  // A copy of the driver directory, installed from.
  fs::path CopyDist() {
    const fs::path folder = root_ / "driver";
    fs::create_directories(folder);
    // Only the files directly in the directory are copied. copy_file throws when its target
    // exists, so a test can make one copy per root.
    for (const auto& entry : fs::directory_iterator(VX_DIST_DIR))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
    return folder;
  }
  // For tests that change the driver's files after the install: they delete or replace the data
  // file in the returned folder, and the shared VX_DIST_DIR stays as it was built.
  fs::path InstallCopy() {
    const fs::path folder = CopyDist();
    Install(folder);
    return folder;
  }
  // The copy's data file without the section "EasySet".
  static void DropPresetSection(const fs::path& folder) {
    std::ifstream in(fs::path(VX_SOURCE_DIR) / "data" / "VORMEX_D.vpds");
    std::stringstream source;
    source << in.rdbuf();
    std::string text = source.str();
    // The section is cut from the source text and the result compiled again, so the data file is
    // well formed and merely lacks the presets.
    const size_t start = text.find("section \"EasySet\" strings");
    ASSERT_NE(start, std::string::npos);
    // The search stops at the newline before the first "EasySetName_" section, and that newline is
    // cut too because the replacement brings its own. The name sections themselves stay.
    const size_t end = text.find("\nsection \"EasySetName_", start);
    text.replace(start, end + 1 - start, "section \"Unrelated\" strings\n");
    const std::vector<uint8_t> bytes = vx_test::CompileVpdSource(text);
    // Overwrites the copied data file. The stream is a temporary, so the file is closed at the end
    // of this statement and complete before anything reads it.
    std::ofstream(folder / "VORMEX_D.VPD", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Ends in a space so that callers can append the command directly; the quotes keep a root with
  // spaces in one argument.
  std::string Tool(const fs::path& root) const {
    return std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root.string() + "' ";
  }
  std::string Tool() const { return Tool(plat::PlatformRoot()); }
  // A value the tool cannot get gives nullopt, not an empty string; the check that
  // "EasySetData0001" is gone depends on that difference.
  std::optional<std::string> DataGet(const std::string& value) const {
    const auto run =
        vx_test::RunTool(Tool() + "data-get '" + plat::ToUtf8(kSample) + "' " + value + " 2>/dev/null");
    if (run.status != 0) return std::nullopt;
    return run.out;
  }
  // SetEasySetPreset of the VORMEX_U in `folder`, loaded into this process;
  // with `by_handle` its SetEasySetPresetByHandle on the printer opened for
  // administration.
  BOOL CallSetEasySetPreset(const fs::path& folder, bool by_handle = false) {
    // Loaded once per test: a later call with another folder would still use the library of the
    // first.
    if (module_ == nullptr) module_ = LoadLibraryW(plat::PlatformPath(folder / "VORMEX_U.DLL").c_str());
    EXPECT_NE(module_, nullptr);
    if (by_handle) {
      auto set = vx::BoundExport<SetPresetByHandleFn>(module_, "SetEasySetPresetByHandle");
      EXPECT_NE(set, nullptr);
      HANDLE printer = nullptr;
      PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
      // The export is tested before the printer is opened, so a missing export leaves no handle to
      // close.
      if (set == nullptr || !OpenPrinterW(kSample, &printer, &access)) return FALSE;
      const BOOL installed = set(printer);
      ClosePrinter(printer);
      return installed;
    }
    auto set = vx::BoundExport<SetPresetFn>(module_, "SetEasySetPreset");
    EXPECT_NE(set, nullptr);
    return set != nullptr ? set(kSample) : FALSE;
  }
  // Writes the printer data value that bears the same name as the exported function. At 1 the
  // function returns TRUE without installing; at 0 the next call installs again.
  void SetFlag(DWORD value) {
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(kSample, &printer, &access));
    SetPrinterDataW(printer, const_cast<LPWSTR>(u"SetEasySetPreset"), REG_DWORD, reinterpret_cast<BYTE*>(&value), 4);
    ClosePrinter(printer);
  }

  HMODULE module_ = nullptr;
};

// The printer's default DEVMODE as the spooler keeps it.
std::unique_ptr<DriverDevModeCopy> DefaultDevMode(HANDLE printer) {
  DWORD needed = 0;
  // The first call only asks for the size. If it reports none, the zeroed copy is returned.
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> buffer(needed);
  auto copy = std::make_unique<DriverDevModeCopy>();
  // Zeroed because the DEVMODE may be shorter than the structure: what the spooler does not supply
  // then compares equal between two copies.
  std::memset(copy.get(), 0, sizeof *copy);
  if (needed == 0 || !GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return copy;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  // pDevMode points into `buffer`, which ends with this function, so the bytes are copied out,
  // limited to what the destination holds.
  if (info->pDevMode != nullptr)
    std::memcpy(&copy->devmode, info->pDevMode,
                std::min<size_t>(sizeof copy->devmode, info->pDevMode->dmSize + info->pDevMode->dmDriverExtra));
  return copy;
}

TEST_F(ShippedPresets, AFreshPrinterGetsThemOnce) {
  // The printer as it was before it had presets: a data file without them.
  const fs::path without = CopyDist();
  DropPresetSection(without);
  Install(without, root_ / "before");
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(kSample, &printer, nullptr));
  // Must be read before the second Install, which turns this process to the other root.
  const std::unique_ptr<DriverDevModeCopy> before = DefaultDevMode(printer);
  ClosePrinter(printer);

  Install(VX_DIST_DIR, root_ / "now");
  EXPECT_EQ(DataGet("SetEasySetPreset").value_or(""), "SetEasySetPreset = REG_DWORD 1\n");
  const std::string count = DataGet("EasySetDataCnt").value_or("");
  // rfind from position 0 is a test of the prefix. The number itself is left open except that it
  // may not be 0, so adding a preset does not break this.
  EXPECT_EQ(count.rfind("EasySetDataCnt = REG_DWORD ", 0), 0u) << count;
  EXPECT_NE(count, "EasySetDataCnt = REG_DWORD 0\n");
  EXPECT_TRUE(DataGet("EasySetData0001"));

  // The first default DEVMODE carries the default preset's name, and
  // otherwise the settings the printer had before (but for the output
  // paper's size, below).
  ASSERT_TRUE(OpenPrinterW(kSample, &printer, nullptr));
  std::unique_ptr<DriverDevModeCopy> working = DefaultDevMode(printer);
  const OEMDEV& first = working->devmode.oem;
  EXPECT_EQ(first.EasySetState, 1);
  EXPECT_EQ(std::u16string(first.EasySetPresetName), u"Standard");
  // The fields that may differ take the old values here, and then all the bytes must match. A
  // further field that the presets change on purpose has to be added to this group.
  OEMDEV compared = first;
  const OEMDEV& old = before->devmode.oem;
  compared.EasySetState = old.EasySetState;
  std::memcpy(compared.EasySetPresetName, old.EasySetPresetName, sizeof old.EasySetPresetName);
  compared.hPrinter = old.hPrinter;
  compared.dwChecksum = old.dwChecksum;
  // The settings reader gives an output paper that follows the document
  // paper the document paper's size.
  EXPECT_EQ(old.nOutPaperSize, 356);
  EXPECT_EQ(std::memcmp(&first.sizOutPaper, &first.sizPaper, sizeof first.sizPaper), 0);
  compared.sizOutPaper = old.sizOutPaper;
  const auto* a = reinterpret_cast<const BYTE*>(&compared);
  const auto* b = reinterpret_cast<const BYTE*>(&old);
  // Compared byte by byte instead of with memcmp so that a failure names the first differing
  // offset; the casts print numbers, not characters.
  for (size_t i = 0; i < sizeof(OEMDEV); ++i) ASSERT_EQ(int(a[i]), int(b[i])) << "byte " << i;
  EXPECT_EQ(std::memcmp(&working->devmode.dm, &before->devmode.dm, sizeof(DEVMODEW)), 0);

  // Stands in for an open property sheet: the list loader reaches the state through the page's
  // lParam. The state only borrows `working` and the printer handle, so both stay alive until the
  // list has been checked.
  auto state = std::make_unique<SheetState>();
  std::memset(state.get(), 0, sizeof(SheetState));
  state->hPrinter = printer;
  std::memcpy(state->szPrinterName, kSample, sizeof kSample);
  state->pWorkDevMode = working.get();
  PROPSHEETPAGEW context{};
  context.lParam = reinterpret_cast<LPARAM>(state.get());
  ListPtr list(EasySet_LoadAll(&context));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Names(list.get()),
            (std::vector<std::string>{"Default", "Standard", "2-up two-sided", "Booklet", "Grey draft"}));
  for (const EasySetNode* node = list->pFirst; node != nullptr; node = node->pNext) {
    EXPECT_EQ(node->Header.wBuiltIn, 1) << plat::ToUtf8(Name(node));
    EXPECT_EQ(node->bDefault, node == list->pFirst ? 1 : 0);
  }
  const EasySetNode* two_up = list->pFirst->pNext->pNext;
  EXPECT_EQ(std::u16string(two_up->Header.szComment), u"Two pages on each side of the sheet,\r\nprinted on both sides.");
  EXPECT_EQ(std::u16string(two_up->Header.szLanguage), u"EN");
  EXPECT_EQ(list->pCurrent, list->pFirst->pNext) << "the first settings are the Standard preset's";
  ClosePrinter(printer);

  // The first default DEVMODE used up the printer's first settings; an
  // install run again writes them whole.
  EXPECT_EQ(DataGet("EasySetFirstOEMDev").value_or(""), "EasySetFirstOEMDev = type 3, 1 bytes 00\n");
  // Without this the flag is still 1 from the install and the call would write nothing.
  SetFlag(0);
  EXPECT_TRUE(CallSetEasySetPreset(VX_DIST_DIR));
  EXPECT_NE(DataGet("EasySetFirstOEMDev").value_or("").find(", 10584 bytes"), std::string::npos);
}

// The data file is deleted as a probe. While the flag is 1 the call succeeds without the file;
// once it is 0 the call needs the file, fails and leaves the flag at 0.
TEST_F(ShippedPresets, ASecondCallReadsNothing) {
  const fs::path folder = InstallCopy();
  ASSERT_EQ(DataGet("SetEasySetPreset").value_or(""), "SetEasySetPreset = REG_DWORD 1\n");
  fs::remove(folder / "VORMEX_D.VPD");
  EXPECT_TRUE(CallSetEasySetPreset(folder));
  SetFlag(0);
  EXPECT_FALSE(CallSetEasySetPreset(folder)) << "without a data file nothing is installed";
  EXPECT_EQ(DataGet("SetEasySetPreset").value_or(""), "SetEasySetPreset = REG_DWORD 0\n");
}

// Unlike a missing data file, one without presets counts as a successful install: the old entries
// are removed, the count becomes 0 and the flag 1. This is also the test that goes through the
// by-handle export.
TEST_F(ShippedPresets, ADataFileWithoutTheSectionEmptiesTheSharedStore) {
  const fs::path folder = InstallCopy();
  ASSERT_NE(DataGet("EasySetDataCnt").value_or(""), "EasySetDataCnt = REG_DWORD 0\n");
  DropPresetSection(folder);
  SetFlag(0);
  EXPECT_TRUE(CallSetEasySetPreset(folder, true));
  EXPECT_EQ(DataGet("EasySetDataCnt").value_or(""), "EasySetDataCnt = REG_DWORD 0\n");
  EXPECT_FALSE(DataGet("EasySetData0001"));
  EXPECT_EQ(DataGet("SetEasySetPreset").value_or(""), "SetEasySetPreset = REG_DWORD 1\n");
}

TEST(ShippedPresetComment, EscapesAreResolved) {
  const std::u16string long_text(253, u'x');
  const struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"one\\ntwo", u"one\r\ntwo"},
      {u"a\\rb\\\\c\\qd", u"ab\\cqd"},
      {u"ends\\", u"ends\\"},
      {long_text + u"\\nmore", long_text + u"\r\n"},    // the pair fits at 253, then it is full
      {long_text + u"y\\nmore", long_text + u"y"},      // not at 254: the comment ends
      {std::u16string(300, u'z'), std::u16string(255, u'z')},
  };
  for (const Case& c : cases) {
    WCHAR out[kEasySetCommentUnits];
    // Filled with non-zero bytes so that the terminator found below must have been written by the
    // function.
    std::memset(out, 0xEE, sizeof out);
    UnescapePresetComment(c.in.c_str(), out);
    EXPECT_EQ(std::u16string(out), c.out);
  }
}

// A comment longer than the compiler writes (it stops at 290 characters) is
// read up to 2,048 characters before its escapes are resolved: the sample's
// Booklet comment is pointed at a text appended to the compiled file.
TEST(ShippedPresetComment, ALongCommentIsReadBeforeItsEscapesShortenIt) {
  std::ifstream in(fs::path(VX_SOURCE_DIR) / "data" / "VORMEX_D.vpds");
  std::stringstream source;
  source << in.rdbuf();
  std::string text = source.str();
  const std::string booklet = "A folded booklet bound on the left.";
  ASSERT_NE(text.find(booklet), std::string::npos);
  const std::vector<uint8_t> compiled = vx_test::CompileVpdSource(text);
  // The compiled file holds the text as 16-bit units, low byte first, so each ASCII character is
  // searched for as itself followed by a zero byte.
  std::vector<uint8_t> placeholder;
  for (char c : booklet) placeholder.insert(placeholder.end(), {uint8_t(c), 0});
  const auto at = std::search(compiled.begin(), compiled.end(), placeholder.begin(), placeholder.end());
  ASSERT_NE(at, compiled.end());
  const auto offset = uint32_t(at - compiled.begin());
  // Each pair costs two characters of the reading limit and yields none. 900 pairs and "kept" make
  // 1,804 characters, all read; 1,022 pairs make 2,044, which leaves room for "abcd" and cuts off
  // "ef".
  const auto dropped = [](int pairs) {
    std::u16string t;
    for (int i = 0; i < pairs; ++i) t += u"\\r";  // each pair is dropped
    return t;
  };
  const struct Case {
    std::u16string stored, comment;
  } cases[] = {
      {dropped(900) + u"kept", u"kept"},
      {dropped(1022) + u"abcdef", u"abcd"},  // 2,048 characters read
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = compiled;
    uint8_t wanted[4];
    std::memcpy(wanted, &offset, 4);
    // The link is found by its value, the text's offset as four bytes. The same bytes elsewhere
    // would make the choice ambiguous, so a second match, even an overlapping one, fails the test.
    const auto link = std::search(bytes.begin(), bytes.end(), wanted, wanted + 4);
    ASSERT_NE(link, bytes.end());
    ASSERT_EQ(std::search(link + 1, bytes.end(), wanted, wanted + 4), bytes.end()) << "one link to the text";
    const auto appended = uint32_t(bytes.size());
    // Patched before the text is appended, because growing the vector can move its bytes and
    // invalidate `link`. The new offset is the old size, where the text will begin.
    std::memcpy(&*link, &appended, 4);
    for (char16_t unit : c.stored + u'\0') bytes.insert(bytes.end(), {uint8_t(unit), uint8_t(unit >> 8)});
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), DWORD(bytes.size()));
    ASSERT_NE(file, nullptr);
    ShippedPresetNames* names = LoadShippedPresetNames(file);
    ASSERT_NE(names, nullptr);
    const ShippedPresetName* entry = nullptr;
    for (LONG i = 0; i < names->nCount; ++i)
      if (std::string(names->pEntries[i].szKey) == "Booklet") entry = &names->pEntries[i];
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::u16string(entry->szComment), c.comment);
    EXPECT_EQ(std::u16string(entry->szName), u"Booklet");
    // `entry` points into `names`, so both are released only after the last check.
    FreeShippedPresetNames(names);
    VpdClose(file);
  }
}

}  // namespace
