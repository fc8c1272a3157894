// The spool writer against the platform spooler: batching into the 512-byte
// buffer, direct writes of large blocks, partial writes, the injected
// failures (a failure after N bytes, a spooler that takes nothing), the
// discard flag; the spool file must hold exactly the bytes given.
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <random>
#include <string>

#include "../../platform/spooler/spooler_fixture.h"
#include "spool/spool_writer.h"
#include "write_printer_recorder.h"

namespace {

using Bytes = std::vector<BYTE>;

class SpoolWriterTest : public SpoolerTest {
 protected:
  void SetUp() override {
    SpoolerTest::SetUp();
    recorder().calls.clear();
    recorder().chunk = 0;
  }
  void TearDown() override {
    if (pdev_ && pdev_->hPrinter) ClosePrinter(pdev_->hPrinter);
    SpoolerTest::TearDown();
  }

  static WritePrinterRecorder& recorder() { return TestOnlyWritePrinterRecorder(); }

  // A PDEV as DrvEnableSurface leaves it, with a new job started on the
  // printer.
  PDEV& StartJob() {
    if (pdev_ && pdev_->hPrinter) ClosePrinter(pdev_->hPrinter);
    given_.clear();
    recorder().calls.clear();
    pdev_ = std::make_unique<PDEV>();
    std::memset(pdev_.get(), 0, sizeof(PDEV));
    pdev_->Work.pOutputBuffer = buffer_;
    pdev_->Work.dwOutputCapacity = sizeof buffer_;
    pdev_->hPrinter = Open();
    std::u16string doc = u"Spool writer";
    DOC_INFO_1W info{doc.data(), nullptr, nullptr};
    job_id_ = StartDocPrinterW(pdev_->hPrinter, 1, reinterpret_cast<LPBYTE>(&info));
    EXPECT_NE(job_id_, 0u);
    return *pdev_;
  }

  // Ends the job and returns its spool file's bytes. A job with a failed
  // write ends in error, its file kept.
  Bytes EndJob(bool completes = true) {
    EXPECT_EQ(EndDocPrinter(pdev_->hPrinter) != FALSE, completes);
    for (const auto& job : plat::spool::Jobs(kPrinter)) {
      if (job.id != job_id_) continue;
      std::ifstream in(job.spool_file, std::ios::binary);
      return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    ADD_FAILURE() << "job " << job_id_ << " not found";
    return {};
  }

  BOOL Write(const Bytes& bytes) {
    given_.insert(given_.end(), bytes.begin(), bytes.end());
    return WriteSpoolBuffer(pdev_.get(), bytes.data(), static_cast<DWORD>(bytes.size()));
  }

  static Bytes Pattern(size_t size, BYTE seed) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<BYTE>(seed + i * 7);
    return bytes;
  }

  std::unique_ptr<PDEV> pdev_;
  DWORD job_id_ = 0;
  BYTE buffer_[512] = {};
  Bytes given_;  // every byte handed to the writer, in order
};

TEST_F(SpoolWriterTest, SmallWritesAreBatchedUntilTheBufferWouldFill) {
  PDEV& pdev = StartJob();
  EXPECT_TRUE(FlushSpoolBuffer(&pdev));  // empty: nothing sent
  EXPECT_TRUE(recorder().calls.empty());
  EXPECT_TRUE(Write(Pattern(1, 1)));
  EXPECT_TRUE(Write(Pattern(511, 2)));  // 1 + 511 reaches the capacity: the 1 byte goes first
  EXPECT_TRUE(Write(Pattern(1, 3)));    // 511 + 1: the 511 bytes go
  EXPECT_EQ(recorder().calls, (std::vector<DWORD>{1, 511}));
  EXPECT_EQ(pdev.Work.dwOutputFill, 1u);
  EXPECT_TRUE(FlushSpoolBuffer(&pdev));
  EXPECT_EQ(pdev.Work.dwOutputFill, 0u);
  EXPECT_EQ(EndJob(), given_);
}

TEST_F(SpoolWriterTest, ExactlyOneBufferFillsItAndLargerBlocksGoDirect) {
  PDEV& pdev = StartJob();
  EXPECT_TRUE(Write(Pattern(512, 1)));
  EXPECT_TRUE(recorder().calls.empty());
  EXPECT_EQ(pdev.Work.dwOutputFill, 512u);
  EXPECT_TRUE(Write(Pattern(10, 2)));  // full buffer goes out first
  EXPECT_TRUE(Write(Pattern(513, 3)));  // the 10 buffered bytes, then the block in its own call
  EXPECT_EQ(recorder().calls, (std::vector<DWORD>{512, 10, 513}));
  EXPECT_EQ(pdev.Work.dwOutputFill, 0u);
  EXPECT_EQ(EndJob(), given_);
}

TEST_F(SpoolWriterTest, PartialWritesAreContinuedAndKeepEveryByteInOrder) {
  PDEV& pdev = StartJob();
  recorder().chunk = 97;
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    size_t size = random() % 4 ? random() % 40 : 1 + random() % 3000;
    ASSERT_TRUE(Write(Pattern(size, static_cast<BYTE>(i))));
  }
  ASSERT_TRUE(FlushSpoolBuffer(&pdev));
  EXPECT_GT(recorder().calls.size(), given_.size() / 512);
  EXPECT_EQ(EndJob(), given_);
}

// Each failure point of the injected spooler in turn: the job's output stops
// at the first failed WritePrinter; nothing later reaches the spooler, every
// later write and flush reports the failure, and the spool file holds exactly
// the first N bytes given.
TEST_F(SpoolWriterTest, TheFirstFailureStopsTheJobAndIsReportedFromThenOn) {
  const DWORD fail_points[] = {0, 1, 100, 511, 512, 513, 1024, 1500, 2600};
  for (DWORD fail_after : fail_points) {
    SCOPED_TRACE(fail_after);
    ASSERT_TRUE(plat::store::SetRootSetting(plat::spool::kFailAfterSetting, std::to_string(fail_after)));
    PDEV& pdev = StartJob();
    BOOL ok = TRUE;
    for (int i = 0; i < 40 && ok; ++i) {
      ok = Write(Pattern(i % 3 ? 37 : 600, static_cast<BYTE>(i)));
      if (ok && i % 5 == 4) ok = FlushSpoolBuffer(&pdev);
    }
    ASSERT_FALSE(ok);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT));
    EXPECT_TRUE(pdev.Work.dwJobFlags & PDEV_JOB_STOPPED);
    const size_t calls = recorder().calls.size();
    EXPECT_FALSE(Write(Pattern(3, 9)));  // buffered appends report it too
    EXPECT_FALSE(Write(Pattern(900, 9)));
    EXPECT_FALSE(FlushSpoolBuffer(&pdev));
    EXPECT_EQ(recorder().calls.size(), calls);
    Bytes file = EndJob(false);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT));
    EXPECT_EQ(file, Bytes(given_.begin(), given_.begin() + fail_after));
  }
}

TEST_F(SpoolWriterTest, ASpoolerThatTakesNothingFailsTheJobInsteadOfLooping) {
  ASSERT_TRUE(plat::store::SetRootSetting(plat::spool::kAcceptNothingSetting, "1"));
  PDEV& pdev = StartJob();
  EXPECT_TRUE(Write(Pattern(100, 1)));  // buffered
  EXPECT_FALSE(Write(Pattern(600, 2)));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT));
  EXPECT_TRUE(pdev.Work.dwJobFlags & PDEV_JOB_STOPPED);
  EXPECT_GE(recorder().calls.size(), 1u);
  EXPECT_LE(recorder().calls.size(), 8u);  // a few tries, then the job is failed
  const size_t calls = recorder().calls.size();
  EXPECT_FALSE(FlushSpoolBuffer(&pdev));
  EXPECT_EQ(recorder().calls.size(), calls);
  EXPECT_TRUE(EndJob().empty());
}

TEST_F(SpoolWriterTest, AfterDiscardEverythingSucceedsAndNothingIsSent) {
  PDEV& pdev = StartJob();
  EXPECT_TRUE(Write(Pattern(600, 1)));
  EXPECT_TRUE(Write(Pattern(20, 2)));
  Bytes sent(given_.begin(), given_.begin() + 600);
  pdev.dwDiscardJob = 1;
  recorder().calls.clear();
  EXPECT_TRUE(FlushSpoolBuffer(&pdev));  // the 20 buffered bytes are dropped
  EXPECT_TRUE(Write(Pattern(5, 3)));
  EXPECT_TRUE(Write(Pattern(5000, 4)));
  EXPECT_TRUE(FlushSpoolBuffer(&pdev));
  EXPECT_TRUE(recorder().calls.empty());
  EXPECT_EQ(EndJob(), sent);
}

}  // namespace
