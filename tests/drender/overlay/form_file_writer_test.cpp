// Form creation at job end: the first captured page after the version-2
// header, nothing written into other files, the file cut back to its header
// when the write fails, and the handle closed in every outcome.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "form_file_fixture.h"
#include "overlay/form_file.h"
#include "temp_root.h"
#include "test_pdev.h"

namespace {

// Runs WriteOverlayFormFile on a pdev that holds captured pages and an open form file, then reads
// the file back from the host. Capture puts page bytes into the shared store and appends segments
// that refer to them by offset and length; Hand writes the starting contents and opens the handle.
// The header already in the file decides whether a body may be written. After each call the handle
// must be INVALID_HANDLE_VALUE, so every further attempt needs Hand again.
class FormFileWriter : public RootTest {
 protected:
  void SetUp() override {
    RootTest::SetUp();
    store_ = CreateDataStore(0, PAGE_STORE_MEMORY);
  }
  void TearDown() override {
    // The segments were set up with store_, so they go before it and none is left naming a
    // destroyed store.
    FreePageSegments(pdev_->pPageSegments);
    DestroyDataStore(store_);
    RootTest::TearDown();
  }
  // Captured pages of these sizes, in the store the writer reads.
  void Capture(std::initializer_list<size_t> pages) {
    for (size_t length : pages) {
      PageSegment page{};
      InitPageSegment(&page, LONG(pdev_->nPageSegments + 1), store_, nullptr);
      // Taken before the write, which moves dwLength: pages of 70000 and 500 bytes start at 0 and
      // 70000.
      page.dwOffset = store_->dwLength;
      page.dwLength = DWORD(length);
      const std::vector<BYTE> bytes = FormBody(length);
      ASSERT_TRUE(WriteDataStore(store_, store_->dwLength, bytes.data(), DWORD(length)));
      // The call gets the count before this page and returns the array to use from now on, so the
      // count rises only afterwards.
      pdev_->pPageSegments = AppendPageSegment(pdev_->pPageSegments, pdev_->nPageSegments, &page, nullptr);
      ++pdev_->nPageSegments;
    }
  }
  // The file opened as the printer interface hands it over.
  std::filesystem::path Hand(const std::vector<BYTE>& contents) {
    const std::filesystem::path path = root_ / "form.vfo";
    WriteHostFile(path, contents);
    const std::u16string name = plat::PlatformPath(path);
    // OPEN_ALWAYS keeps an existing file's contents; CREATE_ALWAYS would empty it and lose the
    // header under test.
    pdev_->hFormFile = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(pdev_->hFormFile, INVALID_HANDLE_VALUE);
    // For an empty file this lies past the end, but moving the pointer alone doesn't lengthen the
    // file.
    SetFilePointer(pdev_->hFormFile, kFormFileHeaderSize, nullptr, FILE_BEGIN);
    return path;
  }

  TestPdev pdev_;
  PageDataStore* store_ = nullptr;
};

TEST_F(FormFileWriter, WritesTheFirstPageAfterTheHeaderAndNothingElse) {
  Capture({70000, 500});
  // The old body is 20,000 bytes longer than the new one, so overwriting without cutting the file
  // would leave a stale tail.
  std::vector<BYTE> stale = Joined(FormHeader(2, 224), FormBody(90000));
  const auto path = Hand(stale);
  EXPECT_EQ(WriteOverlayFormFile(pdev_.get(), pdev_->pPageSegments), 1);
  EXPECT_EQ(pdev_->hFormFile, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadHostFile(path), Joined(FormHeader(2, 224), FormBody(70000))) << "the older, longer body is gone";
}

TEST_F(FormFileWriter, LeavesFilesWithoutAVersion2HeaderAsTheyWere) {
  Capture({300});
  for (const auto& contents : {Joined(FormHeader(1, 96), FormBody(200)), FormBody(500), std::vector<BYTE>{}}) {
    const auto path = Hand(contents);
    EXPECT_EQ(WriteOverlayFormFile(pdev_.get(), pdev_->pPageSegments), 0);
    EXPECT_EQ(pdev_->hFormFile, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadHostFile(path), contents);
  }
}

TEST_F(FormFileWriter, WithoutACapturedPageOrAHandleNothingIsWritten) {
  const auto path = Hand(FormHeader(2, 224));
  EXPECT_EQ(WriteOverlayFormFile(pdev_.get(), pdev_->pPageSegments), 0);
  EXPECT_EQ(pdev_->hFormFile, INVALID_HANDLE_VALUE) << "closed although nothing was captured";
  EXPECT_EQ(ReadHostFile(path), FormHeader(2, 224));
  Capture({10});
  // The first call gave up the handle, so a captured page alone isn't enough.
  EXPECT_EQ(WriteOverlayFormFile(pdev_.get(), pdev_->pPageSegments), 0);
}

TEST_F(FormFileWriter, AFailedWriteCutsTheFileBackToItsHeader) {
  Capture({200000});
  const auto path = Hand(FormHeader(2, 224));
  // The file may not grow past 100,000 bytes: the second piece fails.
  struct sigaction ignore {}, old {};
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an error
  // instead.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Only the soft limit drops; the hard limit stays, so the old value can be restored.
  rlimit limit{100000, saved.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
  const int result = WriteOverlayFormFile(pdev_.get(), pdev_->pPageSegments);
  // Both process-wide settings are restored before the first check, so that a failing check can't
  // leave them changed.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(pdev_->hFormFile, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadHostFile(path), FormHeader(2, 224));
}

}  // namespace
