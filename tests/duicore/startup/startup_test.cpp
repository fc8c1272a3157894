// Start-up of VORMEX_C: the module-wide data read from the device
// description, the siblings found by path, and the facts about the system.
#include <gtest/gtest.h>

#include <string>

#include <vx/access_messages.h>
#include <vx/device_model.h>
#include <vx/vpd_file.h>

#include <vx/device_lists.h>

#include <duicore/module.h>

#include "driver_folder.h"
#include "vpd_compile.h"

namespace {

using duicoretest::DriverFolder;
using duicoretest::UiModule;
using namespace vx::duicore;

// Checks what the module reads at start-up and how it finds its neighbours. Data files are either
// the distributed one or small sources compiled in memory, and the results are read back through
// module-wide accessors. That state, like the platform's version setting, outlives a single test,
// so the tests free or reset what they set. The later tests load real modules from a temporary
// driver folder to check sibling paths and activation contexts.
std::u16string Text(LPCWSTR text) { return text ? std::u16string(text) : u"<null>"; }

// The module-wide data of a compiled data file, freed at the end.
class LoadedData {
 public:
  explicit LoadedData(const std::string& source) : bytes_(vx_test::CompileVpdSource(source)) {
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes_.data(), static_cast<DWORD>(bytes_.size()));
    loaded_ = LoadModelDataFrom(file);
    if (file) VpdClose(file);
  }
  ~LoadedData() { FreeModelData(); }
  BOOL loaded() const { return loaded_; }

 private:
  std::vector<uint8_t> bytes_;
  BOOL loaded_ = FALSE;
};

// Loads the distributed data file for each test. TearDown also runs after a failed assertion in
// SetUp, so FreeModelData has to cope with nothing loaded.
class SampleData : public testing::Test {
 protected:
  void SetUp() override {
    const std::u16string path = plat::PlatformPath(duicoretest::Dist("VORMEX_D.VPD"));
    VpdFile* file = VpdOpen(path.c_str(), VPD_OPEN_WHOLE_FILE);
    ASSERT_NE(file, nullptr);
    loaded_ = LoadModelDataFrom(file);
    // Closed before the test body starts, so the tests also show that the loaded data does not
    // need the open file.
    VpdClose(file);
  }
  void TearDown() override { FreeModelData(); }
  BOOL loaded_ = FALSE;
};

TEST_F(SampleData, HoldsModelOptionsMediaListsVendorAndMessages) {
  ASSERT_TRUE(loaded_);
  EXPECT_NE(ModuleDeviceModel(), nullptr);
  const LONG excel_default = ModuleDeviceModel()->nExcelJobCtrlDefault;
  EXPECT_EQ(excel_default, 0);
  EXPECT_EQ(std::u16string(Module().szVendorWord), u"TARVEL QUIMBRA");
  int rows = 0;
  // The list ends at a row with an empty keyword; the 13 expected rows do not include that end
  // row.
  for (auto* row = vx::ModuleDeviceOptionList(); row && row->szKeyword[0]; ++row) ++rows;
  EXPECT_EQ(rows, 13);
  ASSERT_NE(vx::ModuleMediaTypeLists(), nullptr);
  for (auto* list : vx::ModuleMediaTypeLists()->lists) EXPECT_NE(list, nullptr);
  EXPECT_EQ(Text(vx::GetAccessMessageCaption()), u"Device Login");
  EXPECT_EQ(Text(vx::AccessMessageText(442)), u"Ask the device's administrator for help.");
}

// Which login result finds which text: codes first, then keys without case,
// then the catch-all rows.
TEST_F(SampleData, LoginResultsFindTheirMessages) {
  // The unknown key shows that the catch-all depends on the code: 1 gives the refusal, 5 the
  // general failure. With code 5, a null key ends at the same text as an unknown one, while
  // "AuthServerBusy" finds its own row.
  const struct {
    DWORD result;
    const char* key;
    const char16_t* text;
  } cases[] = {
      {0, nullptr, u"You were logged in to the device."},
      {4, "authservererror", u"The authentication server did not accept the login."},
      {1, "NoSuchKey", u"The device refused the login."},
      {5, "NoSuchKey", u"The login at the device did not succeed."},
      {5, "AuthServerBusy", u"The authentication server is busy. \nTry again later."},
      {5, nullptr, u"The login at the device did not succeed."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(vx::FindMessageStr(c.result, c.key)), c.text) << c.result << " " << (c.key ? c.key : "-");
}

// A failed load must leave the vendor word at its default and the message lookup answering null,
// and freeing afterwards must still work.
TEST(ModelData, WithoutFileOrModelTheDefaultsStay) {
  EXPECT_FALSE(LoadModelDataFrom(nullptr));
  EXPECT_EQ(std::u16string(Module().szVendorWord), u"TARVEL QUIMBRA");
  EXPECT_EQ(vx::FindMessageStr(0, nullptr), nullptr);
  FreeModelData();
}

TEST(ModelData, MessagesWithoutTheirSectionStayUnloaded) {
  // The message table is module-wide, so anything an earlier test loaded is dropped first;
  // otherwise the null lookup below would prove nothing.
  vx::FreeMessageStrTable();
  // A well-formed file that has a different string section, so the load fails over the section and
  // not over the file.
  auto bytes = vx_test::CompileVpdSource("vpd container\nsection \"HintStr\" strings\n  item \"M_420\" display=\"x\"\n");
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), static_cast<DWORD>(bytes.size()));
  EXPECT_FALSE(vx::LoadMessageStrTable(file));
  EXPECT_EQ(vx::FindMessageStr(0, nullptr), nullptr);
  VpdClose(file);
}

// The two spellings of the record name show that it is matched without regard to case. The
// 200-character name must come back as its first 127 characters.
TEST(VendorName, RecordsSetTheWordCutTo127Characters) {
  const std::string long_name(200, 'V');
  const struct {
    std::string records;
    std::u16string expected;
  } cases[] = {
      {"  record \"Other\" \"x\"\n", u"TARVEL QUIMBRA"},
      {"  record \"VENDORNAME\" \"Acme\"\n", u"Acme"},
      {"  record \"VendorName\" \"" + long_name + "\"\n", std::u16string(127, u'V')},
  };
  for (const auto& c : cases) {
    auto bytes = vx_test::CompileVpdSource("vpd container\nsection \"RegistryKeySetting\" records 32 256\n" + c.records);
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), static_cast<DWORD>(bytes.size()));
    // Starts with the default so that the "Other" record can show that a file without a vendor
    // record leaves the word untouched.
    WCHAR word[vx::kVendorWordChars + 1] = u"TARVEL QUIMBRA";
    // The capacity counts the terminator, hence one more than the longest word.
    vx::ReadVendorName(file, word, vx::kVendorWordChars + 1);
    EXPECT_EQ(std::u16string(word), c.expected) << c.records.substr(0, 40);
    VpdClose(file);
  }
}

// The platform matters as well as the number: 4.0 gives 102 on NT and 2 on the Windows line. From
// the NT line, 5.0 to 5.2 give 103 to 105, while 6.1 and 10.0 give -1.
TEST(VersionClass, OnlyTheOldSystemsHaveAClass) {
  const struct {
    DWORD major, minor, platform;
    LONG expected;
  } cases[] = {{4, 0, VER_PLATFORM_WIN32_NT, 102}, {4, 0, VER_PLATFORM_WIN32_WINDOWS, 2},
               {4, 10, VER_PLATFORM_WIN32_WINDOWS, 3}, {5, 0, VER_PLATFORM_WIN32_NT, 103},
               {5, 1, VER_PLATFORM_WIN32_NT, 104}, {5, 2, VER_PLATFORM_WIN32_NT, 105},
               {6, 1, VER_PLATFORM_WIN32_NT, -1}, {10, 0, VER_PLATFORM_WIN32_NT, -1}};
  for (const auto& c : cases) {
    plat::SetOsVersion(c.major, c.minor, 0, c.platform);
    EXPECT_EQ(GetVersionClass(), c.expected) << c.major << "." << c.minor;
  }
  // The version set in the loop would otherwise stay at 10.0 for the tests that follow.
  plat::SetOsVersion(6, 1, 7601);
}

// The module loaded through the platform loader: with its data it loads and
// frees cleanly; without the data file or VORMEX_U it still loads.
TEST(ModuleLoad, LoadsWithAndWithoutItsSiblings) {
  for (bool data : {true, false}) {
    for (UiModule ui : {UiModule::Dist, UiModule::None}) {
      // Each of the four combinations gets a fresh folder, and the module is freed before that
      // folder goes out of scope.
      DriverFolder folder(data, ui);
      HMODULE module = folder.Load();
      ASSERT_NE(module, nullptr) << GetLastError();
      EXPECT_TRUE(FreeLibrary(module));
    }
  }
}

// Sibling paths replace the last 12 characters of the module's own path: a
// module under a name of another length finds no sibling.
TEST(SiblingPaths, ReplaceTheModulesOwnTwelveCharacters) {
  // "VORMEX_C.DLL" has 12 characters, so cutting them leaves the folder. "VX_C.DLL" has 8, so the
  // cut also takes the separator and the last three characters of the folder's name, and the
  // sibling's name is joined to a path that does not exist.
  DriverFolder folder(true, UiModule::Dist);
  std::filesystem::copy_file(folder.path() / "VORMEX_C.DLL", folder.path() / "VX_C.DLL");
  HMODULE own = LoadLibraryW(folder.Wide("VORMEX_C.DLL").c_str());
  HMODULE renamed = LoadLibraryW(folder.Wide("VX_C.DLL").c_str());
  ASSERT_TRUE(own && renamed);
  WCHAR path[MAX_PATH] = {};
  // Sibling paths are derived from this handle, so the test sets it by hand to choose which copy
  // counts as the module itself.
  Module().hModule = own;
  ASSERT_TRUE(SiblingPath(u"VORMEX_U.DLL", path, MAX_PATH));
  EXPECT_EQ(std::u16string(path), folder.Wide("VORMEX_U.DLL"));
  HMODULE ui = LoadUiProcLibrary();
  EXPECT_NE(ui, nullptr);
  EXPECT_EQ(LoadUiProcLibrary(), ui);
  HMODULE device = LoadDeviceProcLibrary();
  EXPECT_EQ(device, nullptr);  // no VORMEX_D in the folder
  // Lets go of the siblings found under the first name before the handle changes, so that the next
  // lookup has to start from the renamed module's path.
  ProcessDetach();
  Module().hModule = renamed;
  EXPECT_EQ(LoadUiProcLibrary(), nullptr);
  // Cleared before the libraries are freed, so the module state does not keep a handle to an
  // unloaded module.
  Module().hModule = nullptr;
  FreeLibrary(renamed);
  FreeLibrary(own);
}

}  // namespace

namespace {

// The module carries its manifest as resource 2; the platform keeps the
// activation contexts made from it per thread, latest first.
TEST(ActivationContext, FromTheModulesManifestNestedPerThread) {
  DriverFolder folder(false, UiModule::Dist);
  HMODULE own = folder.Load();
  HMODULE ui = LoadLibraryW(folder.Wide("VORMEX_U.DLL").c_str());
  ASSERT_TRUE(own && ui);
  ACTCTXW request{sizeof(ACTCTXW), ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID};
  request.lpResourceName = MAKEINTRESOURCEW(2);
  request.hModule = ui;
  // The same request fails for VORMEX_U, which has no manifest under resource 2, and succeeds
  // below once hModule names the module itself.
  EXPECT_EQ(CreateActCtxW(&request), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
  request.hModule = own;
  HANDLE context = CreateActCtxW(&request);
  ASSERT_NE(context, INVALID_HANDLE_VALUE);

  ULONG_PTR outer = 0, inner = 0;
  // Activating one context twice gives two cookies, and they must be given back in reverse order.
  // The outer one is refused while the inner one is active.
  ASSERT_TRUE(ActivateActCtx(context, &outer));
  ASSERT_TRUE(ActivateActCtx(context, &inner));
  EXPECT_FALSE(DeactivateActCtx(0, outer));  // not the latest
  EXPECT_TRUE(DeactivateActCtx(0, inner));
  HANDLE current = nullptr;
  ASSERT_TRUE(GetCurrentActCtx(&current));
  // The inner activation is gone, but the outer one still holds the same context as current.
  EXPECT_EQ(current, context);
  // GetCurrentActCtx adds a reference, which is released here. The second query returns null and
  // leaves nothing to release.
  ReleaseActCtx(current);
  EXPECT_TRUE(DeactivateActCtx(0, outer));
  ASSERT_TRUE(GetCurrentActCtx(&current));
  EXPECT_EQ(current, nullptr);
  // Gives up the reference from CreateActCtxW, after both activations have ended.
  ReleaseActCtx(context);
  FreeLibrary(ui);
  FreeLibrary(own);
}

}  // namespace
