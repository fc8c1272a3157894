// Capture of a job: frame segments, page segments, late bytes joining the
// last page, replays, the end of the job's stores, and a failed write into
// the temporary file.
#include <fstream>
#include <iterator>

#include "output/capture.h"
#include "output/spool_writer.h"
#include "output/xl_sink.h"
#include "temp_root.h"
#include "test_pdev.h"

namespace {

namespace fs = std::filesystem;

// Runs each test inside a job whose capture has already begun. Written bytes gather in the memory
// capture store, and the append calls move them into the job's temporary file as segments.
class CaptureTest : public RootTest {
 protected:
  void SetUp() override {
    RootTest::SetUp();
    pdev_.GiveOutputBuffer();
    // The job number must be set before the capture begins, because the temporary file's name is
    // built from it.
    pdev_->dwJobId = StartJob();
    pdev_->hPrinter = printer_;
    ASSERT_TRUE(BeginJobCapture(pdev_.get()));
    // The path is kept separately because EndJobCapture clears pJobStore, and the tests check
    // afterwards that the file is gone.
    job_file_ = plat::HostPath(pdev_->pJobStore->szPath);
  }
  void TearDown() override {
    // Some tests have already ended the capture themselves, so a second call must do no harm. It
    // runs before the base TearDown, while the test's root is still in place.
    EndJobCapture(pdev_.get());
    RootTest::TearDown();
  }
  BOOL Write(const std::string& bytes) {
    return WriteXLBytes(pdev_.get(), reinterpret_cast<const BYTE*>(bytes.data()), DWORD(bytes.size()));
  }
  // Copies the segment into a scratch memory store and returns that store's bytes. A failed replay
  // gives an empty string, so compare with non-empty text to notice a failure.
  std::string Replay(const PageSegment& segment) {
    PageDataStore* target = CreateDataStore(0, PAGE_STORE_MEMORY);
    std::vector<BYTE> buffer(PAGE_STORE_BLOCK);
    std::string out;
    if (ReplaySegment(pdev_.get(), &segment, buffer.data(), target)) {
      out.resize(target->dwLength);
      DWORD got = 0;
      ReadDataStore(target, 0, reinterpret_cast<BYTE*>(out.data()), target->dwLength, &got);
    }
    DestroyDataStore(target);
    return out;
  }
  TestPdev pdev_;
  fs::path job_file_;
};

TEST_F(CaptureTest, TheJobStoreIsATempFileNamedForTheJob) {
  char name[16];
  // Only the low 24 bits of the job number are used: job 0x1A2B3C4D gives qz2b3c4d.tmp.
  std::snprintf(name, sizeof name, "qz%06x.tmp", unsigned(pdev_->dwJobId & 0xFFFFFF));
  EXPECT_EQ(job_file_.filename().string(), name);
  EXPECT_EQ(job_file_.parent_path(), TempFolder());
  EXPECT_EQ(pdev_->pCaptureStore->wKind, PAGE_STORE_MEMORY);
  EXPECT_TRUE(pdev_->bCaptureActive);
}

TEST_F(CaptureTest, FramesAndPagesAreKeptInOrder) {
  Write("PROLOGUE");
  AppendFrameSegment(pdev_.get(), SEGMENT_PROLOGUE);
  EXPECT_EQ(pdev_->nFrameSegments, 1u);
  EXPECT_EQ(pdev_->bPrologueCaptured, 1);
  EXPECT_EQ(pdev_->pCaptureStore->dwLength, 0u);

  AppendCaptureToSegment(pdev_.get());  // no page yet: nothing changes
  Write("page one");
  AppendCaptureToSegment(pdev_.get());
  // Both lengths are 8 for different reasons: "page one" is still waiting in the capture store
  // because there is no page to join, and the job store holds just "PROLOGUE".
  EXPECT_EQ(pdev_->pCaptureStore->dwLength, 8u);
  EXPECT_EQ(pdev_->pJobStore->dwLength, 8u);

  // The settings are copied when the page is appended, so they must be set before that call.
  pdev_->PageSettings.nPaperSize = 9;
  ASSERT_TRUE(AppendPageCapture(pdev_.get()));
  Write("page two");
  ASSERT_TRUE(AppendPageCapture(pdev_.get()));
  Write(" + late");
  // The seven late bytes extend the second page's segment from 8 to 15 bytes and add no third
  // page.
  AppendCaptureToSegment(pdev_.get());
  Write("EPILOGUE");
  AppendFrameSegment(pdev_.get(), SEGMENT_EPILOGUE);

  ASSERT_EQ(pdev_->nPageSegments, 2u);
  EXPECT_EQ(pdev_->pPageSegments[0].nType, 1);
  EXPECT_EQ(pdev_->pPageSegments[0].Settings.nPaperSize, 9);
  EXPECT_EQ(pdev_->pPageSegments[1].nType, 2);
  EXPECT_EQ(Replay(pdev_->pFrameSegments[0]), "PROLOGUE");
  EXPECT_EQ(Replay(pdev_->pPageSegments[0]), "page one");
  EXPECT_EQ(Replay(pdev_->pPageSegments[1]), "page two + late");
  EXPECT_EQ(pdev_->pFrameSegments[1].nType, SEGMENT_EPILOGUE);
  EXPECT_EQ(Replay(pdev_->pFrameSegments[1]), "EPILOGUE");
}

// Two separate reasons to refuse: a store with a length of 0, then a length of 5 with no store.
// The target may be null because neither case gets as far as writing.
TEST_F(CaptureTest, ReplayOfNothingFails) {
  std::vector<BYTE> buffer(PAGE_STORE_BLOCK);
  PageSegment empty;
  InitPageSegment(&empty, 1, pdev_->pCaptureStore, nullptr);
  EXPECT_EQ(ReplaySegment(pdev_.get(), &empty, buffer.data(), nullptr), 0);
  empty.pStore = nullptr;
  empty.dwLength = 5;
  EXPECT_EQ(ReplaySegment(pdev_.get(), &empty, buffer.data(), nullptr), 0);
}

TEST_F(CaptureTest, JobEndAndAbortDeleteTheTempFile) {
  Write("page");
  ASSERT_TRUE(AppendPageCapture(pdev_.get()));
  ASSERT_TRUE(fs::exists(job_file_));
  EndJobCapture(pdev_.get());
  EXPECT_FALSE(fs::exists(job_file_));
  EXPECT_EQ(pdev_->pJobStore, nullptr);
  EXPECT_EQ(pdev_->pPageSegments, nullptr);
  EXPECT_EQ(pdev_->nPageSegments, 0u);
  EXPECT_FALSE(pdev_->bCaptureActive);
}

TEST_F(CaptureTest, AFailedTempFileWriteEndsTheJobWithItsFailure) {
  // The job store's file can no longer be written (as on a full disk).
  PageDataStore* job = pdev_->pJobStore;
  // The old handle is closed first, as the new one shares the file for reading only and could not
  // be opened beside a writer. The store then owns the read-only handle.
  CloseHandle(job->hFile);
  job->hFile = CreateFileW(job->szPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(job->hFile, INVALID_HANDLE_VALUE);

  Write("a page that cannot be kept");
  // Clearing the last error makes sure that the value checked below was set by the failed append.
  SetLastError(0);
  EXPECT_FALSE(AppendPageCapture(pdev_.get()));
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_NE(pdev_->Work.dwJobFlags & PDEV_JOB_STOPPED, 0u);
  EXPECT_EQ(pdev_->nPageSegments, 0u);
  EXPECT_FALSE(Write("more"));
  // With capture off, Write takes the direct way to the spooler. The stopped flag must block that
  // way too, or part of a broken job would be printed.
  pdev_->bCaptureActive = FALSE;
  EXPECT_FALSE(Write("to the spooler"));
  EXPECT_FALSE(FlushSpoolBuffer(pdev_.get()));
  EndJobCapture(pdev_.get());
  EXPECT_FALSE(fs::exists(job_file_));
}

}  // namespace
