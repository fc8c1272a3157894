// Jobs: their bytes in the spool file, completion at EndDocPrinter, the
// store's journal during a long job, cancel, and the injected WritePrinter
// failures.
#include <fstream>
#include <iterator>
#include <string>

#include "spooler_fixture.h"

namespace {

// Writes print jobs through the spooler calls and compares what the caller is told with what the
// job list and the spool file hold. A job starts with StartDocPrinterW, takes bytes from
// WritePrinter and is finished by EndDocPrinter; abort, close or cancel removes it instead. The
// handle carries the open document, so calls made out of that order must fail with their own error
// codes. The fixture's helpers wrap the raw calls and read back the stored bytes.
class JobsTest : public SpoolerTest {
 protected:
  DWORD Start(HANDLE printer, const char16_t* document = u"Report") {
    std::u16string doc = document;
    DOC_INFO_1W info{doc.data(), nullptr, nullptr};
    return StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
  }
  static BOOL Write(HANDLE printer, const std::string& bytes, DWORD* written) {
    return WritePrinter(printer, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()), written);
  }
  static std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static JOB_INFO_2W Job2(HANDLE printer, DWORD id, std::vector<BYTE>& buffer) {
    buffer = Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetJobW(printer, id, 2, b, s, n); });
    // The structure is returned by value, but its strings still point into buffer. Reading another
    // job into the same buffer makes them invalid.
    return *reinterpret_cast<JOB_INFO_2W*>(buffer.data());
  }
};

TEST_F(JobsTest, AJobIsCompleteOnlyAfterEndDocAndKeepsItsBytes) {
  HANDLE printer = Open();
  DWORD id = Start(printer);
  ASSERT_NE(id, 0u);
  DWORD written = 0;
  ASSERT_TRUE(StartPagePrinter(printer));
  ASSERT_TRUE(Write(printer, std::string("\x1B%-12345X@PJL\r\n", 15), &written));
  EXPECT_EQ(written, 15u);
  // The length is given explicitly because the data starts with a zero byte, which would otherwise
  // end the string at once. Together with the 15 bytes before, this gives the size of 18 checked
  // below.
  ASSERT_TRUE(Write(printer, std::string("\0\1\2", 3), &written));
  ASSERT_TRUE(EndPagePrinter(printer));

  std::vector<BYTE> buffer;
  JOB_INFO_2W job = Job2(printer, id, buffer);
  EXPECT_EQ(job.Status & JOB_STATUS_SPOOLING, DWORD(JOB_STATUS_SPOOLING));
  EXPECT_EQ(job.Status & JOB_STATUS_COMPLETE, 0u);
  EXPECT_EQ(std::u16string(job.pDocument), u"Report");
  EXPECT_EQ(std::u16string(job.pPrinterName), kPrinter);
  EXPECT_EQ(job.Size, 18u);

  ASSERT_TRUE(EndDocPrinter(printer));
  job = Job2(printer, id, buffer);
  // Compares the whole status, so a spooling bit left over beside the complete bit would fail.
  EXPECT_EQ(job.Status, DWORD(JOB_STATUS_COMPLETE));
  EXPECT_EQ(job.TotalPages, 1u);
  std::vector<BYTE> one = Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetJobW(printer, id, 1, b, s, n); });
  auto* info1 = reinterpret_cast<JOB_INFO_1W*>(one.data());
  EXPECT_EQ(std::u16string(info1->pUserName), plat::CurrentUserName());
  EXPECT_EQ(std::u16string(info1->pMachineName).substr(0, 2), u"\\\\");

  auto jobs = plat::spool::Jobs(kPrinter);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(FileBytes(jobs[0].spool_file), std::string("\x1B%-12345X@PJL\r\n\0\1\2", 18));

  DWORD needed = 0;
  EXPECT_FALSE(GetJobW(printer, id + 1, 1, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  ClosePrinter(printer);
}

// A long job of small pages, as the renderer writes them: the store's journal
// (store.db-wal, never cut back while the store is open) grows with a write
// transaction every many pages and stays under twice the spool file's size;
// the page count is kept as the job spools and whole at its end.
TEST_F(JobsTest, ALongJobOfSmallPagesKeepsTheStoresJournalNearItsSpoolFile) {
  HANDLE printer = Open();
  const DWORD id = Start(printer);
  ASSERT_NE(id, 0u);
  const std::string page(320, 'p');
  std::vector<BYTE> buffer;
  for (int i = 1; i <= 1000; ++i) {
    DWORD written = 0;
    ASSERT_TRUE(StartPagePrinter(printer));
    ASSERT_TRUE(Write(printer, page, &written));
    ASSERT_TRUE(EndPagePrinter(printer)) << "page " << i;
    if (i == 200) {
      // The stored page count may lag behind while the job spools, since it is not written for
      // each page: after 200 pages at least 128 must be visible.
      EXPECT_GE(Job2(printer, id, buffer).TotalPages, 128u);
    }
  }
  ASSERT_TRUE(EndDocPrinter(printer));
  EXPECT_EQ(Job2(printer, id, buffer).TotalPages, 1000u);
  const auto jobs = plat::spool::Jobs(kPrinter);
  ASSERT_EQ(jobs.size(), 1u);
  const auto spooled = std::filesystem::file_size(jobs[0].spool_file);
  // 1000 pages of 320 bytes make 320000 bytes, so the journal must stay below 640000.
  EXPECT_EQ(spooled, 320000u);
  EXPECT_LT(std::filesystem::file_size(plat::store::DatabasePath() + "-wal"), 2 * spooled);
  ClosePrinter(printer);
}

TEST_F(JobsTest, EnumJobsTellsAnEmptyQueueFromAWaitingJob) {
  HANDLE printer = Open();
  // Starting from 99 shows that the call really writes the zeros.
  DWORD needed = 99, returned = 99;
  // An empty queue needs no bytes, so even a null buffer succeeds. The same call fails once a job
  // waits, and needed then gives the size to allocate.
  EXPECT_TRUE(EnumJobsW(printer, 0, 1, 1, nullptr, 0, &needed, &returned));
  EXPECT_EQ(needed, 0u);
  EXPECT_EQ(returned, 0u);
  DWORD id = Start(printer);
  EXPECT_FALSE(EnumJobsW(printer, 0, 1, 1, nullptr, 0, &needed, &returned));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumJobsW(printer, 0, 1, 1, buffer.data(), needed, &needed, &returned));
  ASSERT_EQ(returned, 1u);
  EXPECT_EQ(reinterpret_cast<JOB_INFO_1W*>(buffer.data())->JobId, id);
  ClosePrinter(printer);
}

TEST_F(JobsTest, CallsOutsideADocumentFail) {
  HANDLE printer = Open();
  DWORD written = 0;
  EXPECT_FALSE(Write(printer, "x", &written));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SPL_NO_STARTDOC));
  EXPECT_FALSE(EndDocPrinter(printer));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SPL_NO_STARTDOC));
  ASSERT_NE(Start(printer), 0u);
  // A handle holds one document at a time; a second start is refused while the first is open.
  EXPECT_EQ(Start(printer), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PRINTER_STATE));
  ClosePrinter(printer);
}

TEST_F(JobsTest, AbortAndCloseWithoutEndDocLeaveNoJob) {
  HANDLE printer = Open();
  ASSERT_NE(Start(printer), 0u);
  DWORD written = 0;
  ASSERT_TRUE(Write(printer, "partial", &written));
  ASSERT_TRUE(AbortPrinter(printer));
  ASSERT_NE(Start(printer), 0u);
  // Closing the handle with a document still open discards the job just as AbortPrinter does,
  // including its spool file.
  ClosePrinter(printer);
  EXPECT_TRUE(plat::spool::Jobs().empty());
  EXPECT_TRUE(std::filesystem::is_empty(plat::spool::SpoolFolder()));
}

TEST_F(JobsTest, CancelEndsTheWritersJobAndOnlyTheOwnerOrAnAdministratorMayCancel) {
  HANDLE writer = Open();
  DWORD id = Start(writer);
  DWORD written = 0;
  ASSERT_TRUE(Write(writer, "abc", &written));

  HANDLE other = Open();
  // Any user id other than the job owner's will do here; the impersonation must end before the
  // owner's own cancel below.
  plat::ImpersonateUser(geteuid() + 1);
  EXPECT_FALSE(SetJobW(other, id, 0, nullptr, JOB_CONTROL_CANCEL));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  RevertToSelf();
  ASSERT_TRUE(SetJobW(other, id, 0, nullptr, JOB_CONTROL_CANCEL));

  // The cancel came through another handle, so the writer learns of it from its next call, which
  // accepts no bytes.
  EXPECT_FALSE(Write(writer, "def", &written));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PRINT_CANCELLED));
  EXPECT_EQ(written, 0u);
  EXPECT_FALSE(EndDocPrinter(writer));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PRINT_CANCELLED));
  EXPECT_TRUE(plat::spool::Jobs().empty());
  ClosePrinter(other);
  ClosePrinter(writer);
}

TEST_F(JobsTest, InjectedFailuresStopWritePrinterAndTheDocumentEndsInError) {
  // The setting makes writing fail after 10 bytes.
  ASSERT_TRUE(plat::store::SetRootSetting(plat::spool::kFailAfterSetting, "10"));
  HANDLE printer = Open();
  ASSERT_NE(Start(printer), 0u);
  DWORD written = 0;
  EXPECT_TRUE(Write(printer, "123456", &written));
  EXPECT_FALSE(Write(printer, "789012", &written));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT));
  // Six bytes went through before, so 4 of these 6 still fit: "7890" is stored and "12" is not.
  // The failing call reports that partial count.
  EXPECT_EQ(written, 4u);
  EXPECT_FALSE(Write(printer, "x", &written));
  EXPECT_EQ(written, 0u);
  // Ending the document does not hide the earlier failure: the job stays in the list with an error
  // status and its first 10 bytes.
  EXPECT_FALSE(EndDocPrinter(printer));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT));
  ASSERT_EQ(plat::spool::Jobs().size(), 1u);
  EXPECT_EQ(plat::spool::Jobs()[0].status, DWORD(JOB_STATUS_ERROR));
  EXPECT_EQ(FileBytes(plat::spool::Jobs()[0].spool_file), "1234567890");

  // The next document on the same handle starts clean and completes.
  ASSERT_TRUE(plat::store::ClearRootSetting(plat::spool::kFailAfterSetting));
  ASSERT_NE(Start(printer), 0u);
  EXPECT_TRUE(Write(printer, "ok", &written));
  EXPECT_TRUE(EndDocPrinter(printer));
  ASSERT_EQ(plat::spool::Jobs().size(), 2u);
  EXPECT_EQ(plat::spool::Jobs()[1].status, DWORD(JOB_STATUS_COMPLETE));

  ASSERT_TRUE(plat::store::SetRootSetting(plat::spool::kAcceptNothingSetting, "1"));
  ASSERT_NE(Start(printer), 0u);
  written = 99;
  // The call succeeds yet takes nothing, so a caller that looks at the return value alone would
  // miss the loss; the count must be checked too.
  EXPECT_TRUE(Write(printer, "abc", &written));
  EXPECT_EQ(written, 0u);
  ClosePrinter(printer);
}

}  // namespace
