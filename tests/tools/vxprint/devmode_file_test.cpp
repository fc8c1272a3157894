// vxprint --devmode with a DEVMODE file of the sample printer's record: the
// whole record prints; a file cut short of its header's two size fields, or
// of the dmSize + dmDriverExtra bytes they claim, is refused with a message
// that says so before a printer DC is made, and nothing is spooled.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../drender/job/job_fixture.h"
#include "run_tool.h"

namespace {

class VxprintDevmodeFile : public PrinterJobTest {
 protected:
  // vxprint's run of a one-page script with `devmode` written to a file.
  vx_test::ToolRun Print(const std::vector<BYTE>& devmode) {
    const std::filesystem::path file = root_ / "job.devmode", script = root_ / "one.vxd";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(devmode.data()), std::streamsize(devmode.size()));
    std::ofstream(script) << "page\nrect 600 600 2400 2400\n";
    return vx_test::RunTool(std::string("'" VX_BINARY_DIR "/bin/vxprint' --root '") + root_.string() +
                            "' --printer 'VORMEX Sample Color MFP' --devmode '" + file.string() + "' '" +
                            script.string() + "'");
  }
};

TEST_F(VxprintDevmodeFile, AFileShorterThanItsHeaderClaimsIsRefusedAndNothingSpooled) {
  const std::vector<BYTE> whole = PrinterDevmode();
  ASSERT_EQ(whole.size(), sizeof(DriverDevMode));
  const auto& dm = *reinterpret_cast<const DEVMODEW*>(whole.data());
  const size_t claimed = size_t(dm.dmSize) + dm.dmDriverExtra;
  ASSERT_EQ(claimed, whole.size());
  const std::string claims = "shorter than the " + std::to_string(claimed) + " bytes its header claims (dmSize " +
                             std::to_string(dm.dmSize) + " + dmDriverExtra " + std::to_string(dm.dmDriverExtra) + ")";
  const auto cut = [&](size_t bytes) { return std::vector<BYTE>(whole.begin(), whole.begin() + bytes); };
  const auto file_of = [](size_t bytes) { return "the DEVMODE file is " + std::to_string(bytes) + " bytes, "; };
  const auto header_says = [&](WORD size) {
    std::vector<BYTE> bytes = whole;
    std::memcpy(bytes.data() + offsetof(DEVMODEW, dmSize), &size, sizeof size);
    return bytes;
  };
  const struct {
    const char* what;
    std::vector<BYTE> file;
    std::string message;  // empty: the job prints
  } cases[] = {
      {"the whole record", whole, ""},
      {"the whole record and more", [&] { auto b = whole; b.resize(b.size() + 64); return b; }(), ""},
      {"a byte short of the driver's bytes", cut(claimed - 1), file_of(claimed - 1) + claims},
      {"the public part alone", cut(dm.dmSize), file_of(dm.dmSize) + claims},
      {"cut inside dmDriverExtra", cut(offsetof(DEVMODEW, dmDriverExtra) + 1),
       file_of(71) + "shorter than the 72 bytes of its header up to dmSize and dmDriverExtra"},
      {"an empty file", {}, file_of(0) + "shorter than the 72 bytes of its header"},
      // Whole, but a header the printer DC itself refuses.
      {"a dmSize below the public fields", header_says(40), "opening the printer failed (error 87)"},
  };
  size_t printed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const vx_test::ToolRun run = Print(c.file);
    if (c.message.empty()) {
      EXPECT_EQ(run.status, 0) << run.err;
      ++printed;
    } else {
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_NE(run.err.find("vxprint: " + c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(Jobs().size(), printed);
  }
}

}  // namespace
