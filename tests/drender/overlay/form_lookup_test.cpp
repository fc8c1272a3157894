// Finding the job's form through the printing user's form list: the value
// "Form<n>" names the file by path; only a REG_SZ of at most 260 units,
// terminated or not, is taken.
#include <gtest/gtest.h>

#include <plat/registry.h>
#include <vx/user_hive.h>

#include "form_file_fixture.h"
#include "overlay/form_file.h"
#include "temp_root.h"
#include "test_pdev.h"

namespace {

// Stores the path of one real form file in the user's registry list for the printer and checks
// whether LoadOverlayForm finds it and loads its body. The position in the devmode counts from 0
// while the value names count from 1, so position 0 reads Form1. The file stays valid throughout,
// which leaves the list entry's presence, type and length to decide each result.
class FormLookup : public RootTest {
 protected:
  void SetUp() override {
    RootTest::SetUp();
    pdev_->dwJobId = StartJob();
    pdev_->hPrinter = printer_;
    // Twelve units are the eleven characters and the terminator. The name must match the last part
    // of the key that SetValue opens.
    std::memcpy(pdev_->szPrinterName, u"Render Test", 12 * sizeof(WCHAR));
    pdev_->DevMode.devmode.oem.nFormListPos = 0;
    form_ = root_ / "form.vfo";
    WriteHostFile(form_, Joined(FormHeader(2, 224), FormBody(1000)));
    store_ = CreateDataStore(0, PAGE_STORE_MEMORY);
  }
  void TearDown() override {
    DestroyDataStore(store_);
    EndJob();
    RootTest::TearDown();
  }
  void SetValue(const char16_t* name, DWORD type, const std::u16string& data, size_t bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(OpenUserRegKey(nullptr, TRUE, u"Software\\TARVEL QUIMBRA\\VORMEX Test Driver\\Render Test", &key),
              ERROR_SUCCESS);
    // The byte count comes from the caller, so a test can store the text with its terminator,
    // (size + 1) * 2, or without it, size * 2.
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), DWORD(bytes)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  TestPdev pdev_;
  std::filesystem::path form_;
  PageDataStore* store_ = nullptr;
};

TEST_F(FormLookup, TheListEntryOfTheChosenFormNamesTheFileWhoseBodyIsLoaded) {
  const std::u16string path = plat::PlatformPath(form_);
  EXPECT_EQ(LoadOverlayForm(pdev_.get(), store_), 0) << "no list entry yet";
  SetValue(u"Form1", REG_SZ, path, path.size() * 2);  // written without a terminator
  ASSERT_EQ(LoadOverlayForm(pdev_.get(), store_), 1);
  EXPECT_EQ(store_->dwLength, 1000u);
  pdev_->DevMode.devmode.oem.nFormListPos = 1;
  EXPECT_EQ(LoadOverlayForm(pdev_.get(), store_), 0) << "Form2 is missing";
  SetValue(u"Form2", REG_SZ, path, (path.size() + 1) * 2);
  // The store still holds the first body here; appending would make 2000 bytes.
  EXPECT_EQ(LoadOverlayForm(pdev_.get(), store_), 1);
  EXPECT_EQ(store_->dwLength, 1000u) << "the store was emptied first";
}

TEST_F(FormLookup, OtherTypesAndPathsLongerThan260UnitsAreRefused) {
  const std::u16string path = plat::PlatformPath(form_);
  // The path itself is right, so only the type can cause the refusal.
  SetValue(u"Form1", REG_EXPAND_SZ, path, (path.size() + 1) * 2);
  EXPECT_EQ(LoadOverlayForm(pdev_.get(), store_), 0);
  SetValue(u"Form1", REG_BINARY, path, path.size() * 2);
  EXPECT_EQ(LoadOverlayForm(pdev_.get(), store_), 0);
  // The same file through a path padded with "\." to 261 or 262 units.
  std::u16string padded = path.substr(0, path.rfind(u'\\'));
  while (padded.size() + path.size() - path.rfind(u'\\') < 261) padded += u"\\.";
  // Each "\." adds two units and names the same folder. A path of 40 units gets 111 of them and
  // reaches 262; one of 41 gets 110 and reaches 261.
  padded += path.substr(path.rfind(u'\\'));
  ASSERT_LE(padded.size(), 262u);
  SetValue(u"Form1", REG_SZ, padded, padded.size() * 2);
  EXPECT_EQ(LoadOverlayForm(pdev_.get(), store_), 0);
  // One "\." less gives 260 or 259 units, so the same file is now within the limit.
  padded.erase(padded.rfind(u"\\."), 2);
  SetValue(u"Form1", REG_SZ, padded, padded.size() * 2);
  EXPECT_EQ(LoadOverlayForm(pdev_.get(), store_), 1) << padded.size() << " units are taken";
  EXPECT_EQ(store_->dwLength, 1000u);
}

}  // namespace
