// A job whose output fails is reported as failed and leaves no completed job:
// the spooler's WritePrinter fails after every byte count of a one-page job
// in turn. A form-creation job without a form file prints nothing. An
// aborted document and a document without pages end quietly.
#include <filesystem>
#include <string>

#include <plat/kernel.h>
#include <plat/spool_setup.h>

#include "dump.h"
#include "job_fixture.h"
#include "job_identifier.h"

namespace {

namespace fs = std::filesystem;

bool TempFilesLeft() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(plat::HostTempFolder(), ec))
    if (entry.path().filename().string().rfind("qz", 0) == 0 && entry.path().extension() == ".tmp") return true;
  return false;
}

// Which call of a one-page job failed first, with its error; "" when none.
std::string FailingCall(HDC dc, DWORD* error) {
  if (PrinterJobTest::StartDocument(dc) <= 0) return *error = GetLastError(), "StartDoc";
  if (StartPage(dc) <= 0) {
    *error = GetLastError();
    EndDoc(dc);
    return "StartPage";
  }
  if (EndPage(dc) <= 0) {
    *error = GetLastError();
    EndDoc(dc);
    return "EndPage";
  }
  if (EndDoc(dc) <= 0) return *error = GetLastError(), "EndDoc";
  return "";
}

using JobFailure = PrinterJobTest;

TEST_F(JobFailure, AWriteFailureAtAnyByteFailsTheJobAndCompletesNone) {
  HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
  ASSERT_NE(dc, nullptr) << GetLastError();
  ASSERT_TRUE(PrintBlankPages(dc, 1));
  const std::string reference = vx_test::WithoutJobIdentifier(LastJobBytes());
  ASSERT_GT(reference.size(), 100u);

  for (size_t offset = 0; offset < reference.size(); ++offset) {
    ASSERT_TRUE(plat::store::SetRootSetting(plat::spool::kFailAfterSetting, std::to_string(offset)));
    DWORD error = 0;
    const std::string call = FailingCall(dc, &error);
    ASSERT_TRUE(call == "StartPage" || call == "EndPage" || call == "EndDoc") << offset << ": " << call;
    ASSERT_EQ(error, DWORD(ERROR_WRITE_FAULT)) << offset << " at " << call;
    const auto jobs = Jobs();
    ASSERT_EQ(jobs.size(), 2u) << offset;  // the reference and this one
    ASSERT_NE(jobs.back().status & JOB_STATUS_ERROR, 0u) << offset;
    ASSERT_EQ(jobs.back().status & JOB_STATUS_COMPLETE, 0u) << offset;
    ASSERT_FALSE(TempFilesLeft()) << offset;
    ASSERT_TRUE(DeleteJob(jobs.back().id));  // keeps the spooler's list short
  }
  for (size_t offset : {reference.size(), reference.size() + 1, reference.size() + 4096}) {
    ASSERT_TRUE(plat::store::SetRootSetting(plat::spool::kFailAfterSetting, std::to_string(offset)));
    ASSERT_TRUE(PrintBlankPages(dc, 1)) << offset;
    const std::string bytes = vx_test::WithoutJobIdentifier(LastJobBytes());
    EXPECT_TRUE(bytes == reference) << offset << ": " << bytes.size() << " bytes, not " << reference.size() << "\n"
                                    << xldump::DumpStream(bytes).text;
  }
  size_t completed = 0;
  for (const auto& job : Jobs()) completed += (job.status & JOB_STATUS_COMPLETE) != 0;
  EXPECT_EQ(completed, 4u);  // the reference and the three beyond its size
  EXPECT_EQ(Jobs().size(), 4u);
  plat::DeletePrinterDC(dc);
}

TEST_F(JobFailure, AFormCreationJobWithoutAFormFileCapturesItsPagesAndPrintsNothing) {
  std::vector<BYTE> devmode = PrinterDevmode();
  ASSERT_FALSE(devmode.empty());
  OEMDEV& settings = Record(devmode).oem;
  settings.bCreateForm = 1;
  OemDev_StoreChecksum(&settings);
  HDC dc = plat::CreatePrinterDC(kPrinter, reinterpret_cast<DEVMODEW*>(devmode.data()));
  ASSERT_NE(dc, nullptr) << GetLastError();
  EXPECT_TRUE(PrintBlankPages(dc, 2));
  EXPECT_EQ(LastJobBytes(), "") << "the pages go into the form, of which there is none";
  EXPECT_FALSE(TempFilesLeft());
  plat::DeletePrinterDC(dc);
}

TEST_F(JobFailure, ADocumentWithoutPagesWritesNothingAndAnAbortedOneEndsQuietly) {
  HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
  ASSERT_NE(dc, nullptr) << GetLastError();
  ASSERT_TRUE(PrintBlankPages(dc, 0));
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs().back().size, 0u);

  ASSERT_GT(StartDocument(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_EQ(Jobs().size(), 1u);  // the aborted job is gone
  ASSERT_TRUE(PrintBlankPages(dc, 1));  // the next document prints
  EXPECT_EQ(Jobs().back().status & JOB_STATUS_COMPLETE, DWORD(JOB_STATUS_COMPLETE));
  plat::DeletePrinterDC(dc);
}

}  // namespace
