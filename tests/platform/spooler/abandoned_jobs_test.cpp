// A job whose spooling process is gone (killed while it wrote the job, or its
// process id now another process's) is marked failed and its spool file
// removed when the printer's jobs are next listed or a job is added; a job
// its process still writes is left alone.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "spooler_fixture.h"

namespace {

namespace fs = std::filesystem;

class AbandonedJobsTest : public SpoolerTest {
 protected:
  static DWORD Start(HANDLE printer) {
    std::u16string document = u"Killed Report";
    DOC_INFO_1W doc{document.data(), nullptr, nullptr};
    return StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc));
  }
  static bool WriteSome(HANDLE printer) {
    DWORD written = 0;
    return WritePrinter(printer, const_cast<char*>("\x1B%-12345X@PJL JOB\r\n"), 19, &written) && written == 19;
  }
  // A child process that starts a job, writes part of it and is killed
  // with SIGKILL; the job's id.
  DWORD JobOfAKilledProcess() {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t child = Spawn([&] {
      HANDLE printer = nullptr;
      PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
      if (!OpenPrinterW(kPrinter, &printer, &defaults)) return 1;
      DWORD id = Start(printer);
      if (id == 0 || !WriteSome(printer)) return 2;
      if (write(ready[1], &id, sizeof id) != sizeof id) return 3;
      for (;;) pause();
    });
    close(ready[1]);
    DWORD id = 0;
    EXPECT_EQ(read(ready[0], &id, sizeof id), ssize_t(sizeof id));
    close(ready[0]);
    kill(child, SIGKILL);
    EXPECT_EQ(WaitExit(child), -1) << "killed";
    return id;
  }
  // The job's status as the store keeps it, read without a listing.
  static DWORD StoredStatus(DWORD id) {
    plat::store::Session session(plat::store::Session::Mode::Read);
    plat::store::Stmt query(session, "SELECT status FROM jobs WHERE id = ?1");
    return query.Bind(1, std::int64_t(id)).Step() ? DWORD(query.Int(0)) : ~0u;
  }
  static fs::path SpoolFile(DWORD id) {
    char name[32];
    std::snprintf(name, sizeof name, "%05u.SPL", id);
    return fs::path(plat::PlatformRoot()) / "spool" / "PRINTERS" / name;
  }
  static void ListJobs(HANDLE printer) {
    DWORD needed = 0, returned = 0;
    EnumJobsW(printer, 0, 100, 1, nullptr, 0, &needed, &returned);
  }
};

TEST_F(AbandonedJobsTest, AJobWhoseProcessIsGoneIsReapedOnTheNextListingOrAddition) {
  enum class Spooler { Killed, ThisProcess, ThisIdAnotherProcess };
  enum class Next { EnumJobs, ToolListing, AddJob };
  const struct {
    const char* name;
    Spooler spooler;
    Next next;
    bool reaped;
  } cases[] = {
      {"killed, then EnumJobsW", Spooler::Killed, Next::EnumJobs, true},
      {"killed, then the tools' listing", Spooler::Killed, Next::ToolListing, true},
      {"killed, then a job is added", Spooler::Killed, Next::AddJob, true},
      {"still spooling in this process", Spooler::ThisProcess, Next::EnumJobs, false},
      {"its id now another process's", Spooler::ThisIdAnotherProcess, Next::EnumJobs, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HANDLE printer = Open();
    HANDLE own = c.spooler == Spooler::Killed ? nullptr : Open();
    const DWORD id = own ? Start(own) : JobOfAKilledProcess();
    ASSERT_NE(id, 0u);
    if (own) {
      ASSERT_TRUE(WriteSome(own));
    }
    if (c.spooler == Spooler::ThisIdAnotherProcess) {
      plat::store::Session session(plat::store::Session::Mode::Write);
      plat::store::Stmt(session, "UPDATE jobs SET spooler_stamp = spooler_stamp || '0' WHERE id = ?1")
          .Bind(1, std::int64_t(id))
          .Run();
      ASSERT_TRUE(session.Commit());
    }
    ASSERT_EQ(StoredStatus(id), DWORD(JOB_STATUS_SPOOLING));
    ASSERT_TRUE(fs::exists(SpoolFile(id)));

    HANDLE adder = c.next == Next::AddJob ? Open() : nullptr;
    if (c.next == Next::EnumJobs) ListJobs(printer);
    if (c.next == Next::ToolListing) plat::spool::Jobs(kPrinter);
    if (adder) {
      ASSERT_NE(Start(adder), 0u);
    }

    EXPECT_EQ(StoredStatus(id), DWORD(c.reaped ? JOB_STATUS_ERROR : JOB_STATUS_SPOOLING));
    EXPECT_EQ(fs::exists(SpoolFile(id)), !c.reaped);
    if (adder) AbortPrinter(adder), ClosePrinter(adder);
    if (own) AbortPrinter(own), ClosePrinter(own);
    ClosePrinter(printer);
  }
}

}  // namespace
