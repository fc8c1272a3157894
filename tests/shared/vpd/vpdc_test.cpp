// The data-file compiler and dumper: compile then dump gives the source back,
// the files in build/dist dump to their sources, and bad sources are refused
// with the line that is wrong.
#include <cstdio>
#include <sstream>

#include "run_tool.h"
#include "vpd_compile.h"
#include "vpd_source.h"
#include "vpd_test_support.h"

namespace {

std::string Dump(const std::vector<uint8_t>& bytes, std::vector<std::string>* notes = nullptr) {
  std::vector<std::string> ignored;
  return vpdc::PrintSource(vpdc::ReadBinary(bytes, std::nullopt, notes ? notes : &ignored));
}

std::string RunDumper(const std::filesystem::path& file) {
  std::string command = std::string(VPDC_PATH) + " dump '" + file.string() + "'";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

TEST(Vpdc, DistFilesDumpToTheirSources) {
  for (const char* name : {"VORMEX_D", "VORMEX__", "VORMEX_M", "VORMEX_C"}) {
    std::string source = vpdtest::ReadText(std::string(VX_SOURCE_DIR "/data/") + name + ".vpds");
    std::string dumped = RunDumper(std::string(VX_DIST_DIR "/") + name + ".VPD");
    EXPECT_EQ(vpdtest::Canonical(dumped), vpdtest::Canonical(source)) << name;
  }
}

TEST(Vpdc, EveryFormRoundTrips) {
  std::string source = vpdtest::ReadText(VX_SOURCE_DIR "/tests/shared/vpd/fixtures/all_forms.vpds");
  std::vector<uint8_t> bytes = vpdtest::Compile(source);
  std::vector<std::string> notes;
  std::string dumped = Dump(bytes, &notes);
  EXPECT_EQ(vpdtest::Canonical(dumped), vpdtest::Canonical(source));
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(vpdtest::Compile(dumped), bytes);  // and the dump compiles to the same bytes
}

TEST(Vpdc, CommandFileHasFortyByteSectionHeaders) {
  auto bytes = vpdtest::Compile("vpd command\nsection \"Other\" strings\nsection \"Version\" strings\n"
                                "  item \"Ver_Command\" display=\"3\"\n");
  ASSERT_GE(bytes.size(), 8u + 2 * 56);
  auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
  EXPECT_EQ(u32(4), 8u + 2 * 56);  // end of directory after two section headers
  EXPECT_EQ(u32(8 + 36), 8u + 56);  // the first header names the second as next
  EXPECT_EQ(u32(8 + 56 + 40), 1u);  // the count right after the 40-byte header
}

TEST(Vpdc, BadSourcesAreRefusedWithTheirLine) {
  const struct { const char* source; const char* error; } cases[] = {
      {"section \"A\" strings\n", "line 1: the file begins with"},
      {"vpd container\nsection \"A\" shapes\n", "line 2: unknown form 'shapes'"},
      {"vpd container\nsection \"A\" strings\n  item \"k\" colour=\"x\"\n", "line 3: a strings item has no field 'colour'"},
      {"vpd container\nsection \"A\" strings\n  item \"k\" display=\"x\n", "line 3: text without its closing quote"},
      {"vpd container\nsection \"A\" strings\n  item \"caf\xC3\xA9\"\n", "line 3: 8-bit texts hold printable ASCII"},
      {"vpd container\nsection \"A\" strings\n  default \"z\"\n  item \"k\"\n", "end of file: default names no item"},
      {"vpd container\nsection \"A\" options\n  item \"k\" value=x\n", "line 3: field 'value' takes a 32-bit number"},
      {"vpd container\nsection \"A\" records 32\n", "line 2: expected: section"},
      {"vpd command\nsection \"A\" options\n", "line 2: VORMEX_M sections take the strings form"},
      {"vpd container\nitem \"k\"\n", "line 2: 'item' outside a section"},
      {"vpd container\nsection \"A\" resolution\n  item \"k\" horizontal=70000\n", "line 3: field 'horizontal' takes a 16-bit number"},
      {"vpd container\nsection \"A\" empty\n  field class=101 minlength=0 maxlength=4\n",
       "line 3: an edit-field section gives its range line before 'field'"},
      {"vpd container\nsection \"A\" empty\n  range min=0 max=1 default=0\n  field class=101 minlength=0 maxlength=4\n"
       "  filter 0\n  filter 0\n  filter 0\n  filter 0\n  mode 111 caption=0 text=0 range=0 inchrange=0\n",
       "end of file: section \"A\" lacks its filter, mode or check lines"},
      {"vpd container\nsection \"A\" empty\n  range min=0 max=1 default=0\n  field class=101 minlength=0 maxlength=4\n"
       "  filter 0\n  filter 0\n  filter 0\n  filter 0 \"x\"\n", "line 8: the fourth filter takes codes=N,N,..."},
  };
  for (const auto& c : cases) vx_test::ExpectSourceRefused(c.source, c.error);
}

TEST(Vpdc, TextsThatDoNotFitTheirFieldAreRefused) {
  const char* cases[] = {
      "vpd container\nsection \"A\" records 8 8\n  record \"12345678\" \"v\"\n",
      "vpd container\nsection \"A\" options\n  item \"k\" value=1 text=\"\\x00\"\n",
  };
  for (const char* source : cases) vx_test::ExpectWriteRefused(source);
}

// A source with an error leaves the output file as it was and fails the build
// step with the file and line.
TEST(Vpdc, CompileErrorWritesNothing) {
  vpdtest::TempFolder folder;
  const std::string bad = "vpd container\nsection \"A\" strings\n  item \"k\" colour=\"x\"\n";
  auto source = folder.Write("bad.vpds", std::vector<uint8_t>(bad.begin(), bad.end()));
  auto output = folder.Write("OUT.VPD", {1, 2, 3});
  std::string command = std::string(VPDC_PATH) + " compile '" + source.string() + "' '" + output.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char message[512] = {};
  fread(message, 1, sizeof message - 1, pipe);
  EXPECT_NE(pclose(pipe), 0);
  EXPECT_NE(std::string(message).find("bad.vpds: line 3: a strings item has no field 'colour'"), std::string::npos)
      << message;
  EXPECT_EQ(vpdtest::ReadBytes(output), (std::vector<uint8_t>{1, 2, 3}));
}

// The dumper reads damaged files without failing: every prefix of a compiled
// file, and a directory that loops.
TEST(Vpdc, DumperSurvivesDamagedFiles) {
  auto bytes = vpdtest::Compile(vpdtest::ReadText(VX_SOURCE_DIR "/tests/shared/vpd/fixtures/all_forms.vpds"));
  for (size_t size = 0; size < bytes.size(); size += 7) Dump(std::vector<uint8_t>(bytes.begin(), bytes.begin() + size));
  auto looping = vpdtest::Bytes().U32(4, 200).Text(8, "Version").U32(8 + 48, 8).get();
  std::vector<std::string> notes;
  EXPECT_EQ(Dump(looping, &notes), "vpd container\n\nsection \"Version\" strings\n");
}

// A filter whose stated length runs past the file leaves the section without
// its edit-field rules, and the dumper says so.
TEST(Vpdc, EditFieldFilterPastTheFileIsNoted) {
  auto bytes = vpdtest::Compile(
      "vpd container\nsection \"Copies\" empty\n  range min=1 max=9 default=1\n  field class=102 minlength=1 maxlength=4\n"
      "  filter 106 \"AB\"\n  filter 0\n  filter 0\n  filter 0\n  mode 112 caption=0 text=1 range=2 inchrange=3\n"
      "  check 0 caption=0 text=0 format=0\n");
  const size_t first_length = 8 + 64 + 48 + 4;  // the letters filter's length word
  ASSERT_EQ(bytes[first_length], 2);
  bytes[first_length + 3] = 0x40;  // 1 GiB
  std::vector<std::string> notes;
  EXPECT_EQ(Dump(bytes, &notes), "vpd container\n\nsection \"Copies\" empty\n  range min=1 max=9 default=1\n");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("a filter's data runs past the end of the file"), std::string::npos) << notes[0];
}

// The tool's exit status: 0 only when it did all it says. A damaged file is
// dumped as far as it can be read, with a note for what could not be, and
// fails; so does input that is no file or a source that is empty or cut.
TEST(Vpdc, ExitStatusAndMessageForBadInput) {
  vpdtest::TempFolder folder;
  const auto compiled = vpdtest::Compile(vpdtest::ReadText(VX_SOURCE_DIR "/tests/shared/vpd/fixtures/all_forms.vpds"));
  const std::string source = "vpd container\nsection \"A\" strings\n  item \"k\" display=\"x\"\n";
  auto file = [&](const std::string& name, const std::string& bytes) {
    return folder.Write(name, std::vector<uint8_t>(bytes.begin(), bytes.end())).string();
  };
  const std::string folder_path = folder.path().string();
  const struct {
    std::string arguments;
    int status;
    const char* message;  // on standard error
  } cases[] = {
      {"dump '" + std::string(VX_DIST_DIR) + "/VORMEX_D.VPD'", 0, ""},
      {"compile '" + file("good.vpds", source) + "' '" + folder_path + "/GOOD.VPD'", 0, ""},
      {"dump '" + folder_path + "'", 1, "is a directory"},
      {"compile '" + folder_path + "' '" + folder_path + "/OUT.VPD'", 1, "is a directory"},
      {"dump '" + folder_path + "/missing.VPD'", 1, "missing.VPD: No such file or directory"},
      {"dump '" + file("EMPTY.VPD", "") + "'", 1, "note: the file is shorter than its 8-byte header"},
      {"dump '" + file("CUT.VPD", std::string(compiled.begin(), compiled.begin() + compiled.size() / 2)) + "'", 1,
       "runs past the end of the file"},
      {"dump '" + file("SIXTY.VPD", std::string("VXDC<\0\0\0", 8) + std::string(52, '\0')) + "'", 1,
       "note: the section entry at 8 is cut short by the end of the file"},
      {"dump '" + file("NOTAG.VPD", std::string("ABCD\x08\0\0\0", 8)) + "'", 1, "begins with neither VXDC nor VXDM"},
      {"compile '" + file("empty.vpds", "") + "' '" + folder_path + "/OUT.VPD'", 1, "the source is empty"},
      {"compile '" + file("cut.vpds", source.substr(0, source.size() - 6)) + "' '" + folder_path + "/OUT.VPD'", 1,
       "cut.vpds: the source ends inside its last line"},
  };
  for (const auto& c : cases) {
    const vx_test::ToolRun run = vx_test::RunTool(std::string(VPDC_PATH) + " " + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    if (c.status == 0) {
      EXPECT_EQ(run.err, "") << c.arguments;
    }
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "OUT.VPD"));
}

}  // namespace
