// The sink and the spool writer behind it: buffering, direct writes of large
// blocks, a failed or empty WritePrinter, the discard flag, and the choice
// between capture store and spooler.
#include <fstream>
#include <iterator>

#include <plat/store.h>

#include "output/capture.h"
#include "output/spool_writer.h"
#include "output/xl_sink.h"
#include "temp_root.h"
#include "test_pdev.h"

namespace {

// Sends bytes through WriteXLBytes and compares what the spooler received with what the output
// buffer still holds. The fixture starts a job and puts its id and printer handle into the pdev,
// which carries the shared state: buffer fill, job flags, discard flag and capture store. A write
// ends up in the capture store, in the 512-byte buffer or directly in the spooler. A test that
// changes a spooler setting must call Restart before it writes.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SpoolSinkTest : public RootTest {
 protected:
  void SetUp() override {
    RootTest::SetUp();
    pdev_.GiveOutputBuffer();
    pdev_->dwJobId = StartJob();
    ASSERT_NE(pdev_->dwJobId, 0u);
    pdev_->hPrinter = printer_;
  }
  // A new job, so that the spooler takes the root settings made since.
  void Restart() {
    EndJob();
    // DOC_INFO_1W takes a pointer to writable text, so the name needs a string that lives until
    // StartDocPrinterW returns.
    std::u16string doc = u"Job 2";
    DOC_INFO_1W info{doc.data(), nullptr, nullptr};
    pdev_->dwJobId = StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(pdev_->dwJobId, 0u);
  }
  std::uint64_t Spooled() { return plat::spool::Jobs(u"Render Test").back().size; }
  BOOL Write(const std::string& bytes) {
    return WriteXLBytes(pdev_.get(), reinterpret_cast<const BYTE*>(bytes.data()), DWORD(bytes.size()));
  }
  TestPdev pdev_;
};

TEST_F(SpoolSinkTest, SmallWritesAreBufferedUntilTheyReachTheCapacity) {
  EXPECT_TRUE(Write(std::string(1, 'a')));
  EXPECT_TRUE(Write(std::string(511, 'b')));  // 1 + 511 reaches 512: the 1 goes first
  EXPECT_EQ(Spooled(), 1u);
  EXPECT_EQ(pdev_->Work.dwOutputFill, 511u);
  // 511 + 1 reaches 512 again, so the 511 bytes leave first: 1 + 511 = 512 spooled and the new
  // byte buffered.
  EXPECT_TRUE(Write(std::string(1, 'c')));
  EXPECT_EQ(Spooled(), 512u);
  EXPECT_EQ(pdev_->Work.dwOutputFill, 1u);
  EXPECT_TRUE(FlushSpoolBuffer(pdev_.get()));
  EXPECT_TRUE(FlushSpoolBuffer(pdev_.get()));  // empty: nothing to do
  EXPECT_EQ(FileText(EndJob()), "a" + std::string(511, 'b') + "c");
  EXPECT_NE(pdev_->Work.dwJobFlags & PDEV_JOB_WRITTEN, 0u);
}

TEST_F(SpoolSinkTest, ExactlyTheCapacityFillsTheBufferAndLargerWritesGoDirect) {
  // The buffer is empty, so nothing has to leave first and all 512 bytes stay in it.
  EXPECT_TRUE(Write(std::string(512, 'x')));
  EXPECT_EQ(pdev_->Work.dwOutputFill, 512u);
  EXPECT_EQ(Spooled(), 0u);
  EXPECT_TRUE(Write(std::string(10, 'y')));
  // 513 bytes can't fit the buffer. The ten waiting bytes must go out before them, or the stream
  // would be out of order.
  EXPECT_TRUE(Write(std::string(513, 'z')));
  EXPECT_EQ(pdev_->Work.dwOutputFill, 0u);
  EXPECT_EQ(FileText(EndJob()), std::string(512, 'x') + std::string(10, 'y') + std::string(513, 'z'));
}

TEST_F(SpoolSinkTest, AFailedWritePrinterStopsTheJobForGood) {
  ASSERT_TRUE(plat::store::SetRootSetting(plat::spool::kFailAfterSetting, "600"));
  Restart();
  EXPECT_FALSE(Write(std::string(1000, 'q')));
  EXPECT_NE(pdev_->Work.dwJobFlags & PDEV_JOB_STOPPED, 0u);
  ASSERT_TRUE(plat::store::ClearRootSetting(plat::spool::kFailAfterSetting));
  // The four bytes would fit the buffer, but the stopped flag is still set, so this write and the
  // flush are refused and the file stays at 600 bytes.
  EXPECT_FALSE(Write("more"));
  EXPECT_FALSE(FlushSpoolBuffer(pdev_.get()));
  EXPECT_EQ(FileText(EndJob(false)).size(), 600u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT));
}

TEST_F(SpoolSinkTest, ASpoolerThatTakesNothingIsAFailureNotALoop) {
  ASSERT_TRUE(plat::store::SetRootSetting(plat::spool::kAcceptNothingSetting, "1"));
  Restart();
  // A loop that just retries the remaining bytes would never end when each call accepts zero of
  // them.
  EXPECT_FALSE(Write(std::string(2000, 'n')));
  EXPECT_NE(pdev_->Work.dwJobFlags & PDEV_JOB_STOPPED, 0u);
  ASSERT_TRUE(plat::store::ClearRootSetting(plat::spool::kAcceptNothingSetting));
}

TEST_F(SpoolSinkTest, ADiscardedJobSendsNothingAndSucceeds) {
  EXPECT_TRUE(Write("kept"));
  // "kept" is still in the buffer here. The flag must drop these four bytes too, as the file ends
  // up empty.
  pdev_->dwDiscardJob = 1;
  EXPECT_TRUE(Write(std::string(100, 'd')));
  EXPECT_TRUE(Write(std::string(5000, 'd')));
  EXPECT_TRUE(FlushSpoolBuffer(pdev_.get()));
  EXPECT_EQ(FileText(EndJob()), "");
}

TEST_F(SpoolSinkTest, CaptureTakesTheBytesOnlyWithAStore) {
  pdev_->bCaptureActive = TRUE;  // but no capture store yet
  EXPECT_TRUE(Write("direct"));
  EXPECT_EQ(pdev_->Work.dwOutputFill, 6u);
  pdev_->pCaptureStore = CreateDataStore(0, PAGE_STORE_MEMORY);
  EXPECT_TRUE(Write("captured"));
  // A null pointer with length zero is accepted while capturing and, below, while buffering;
  // neither length changes.
  EXPECT_TRUE(WriteXLBytes(pdev_.get(), nullptr, 0));
  EXPECT_EQ(pdev_->pCaptureStore->dwLength, 8u);
  EXPECT_EQ(pdev_->Work.dwOutputFill, 6u);
  pdev_->bCaptureActive = FALSE;
  EXPECT_TRUE(WriteXLBytes(pdev_.get(), nullptr, 0));
  EXPECT_EQ(pdev_->Work.dwOutputFill, 6u);
  DestroyDataStore(pdev_->pCaptureStore);
  // The test destroyed the store itself, so pdev_ must not keep a pointer to it.
  pdev_->pCaptureStore = nullptr;
}

}  // namespace
