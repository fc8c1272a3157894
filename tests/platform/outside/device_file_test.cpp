// Device files read into their behaviour and status section, and the texts
// that are (and are not) status jobs.
#include <gtest/gtest.h>

#include <fstream>

#include <plat/outside.h>

#include "../store/temp_root.h"

namespace {

using plat::outside::ReadDeviceFile;
using plat::outside::StatusReplyPath;

// Gives each test a way to turn literal text into a device file below the inherited root_, so a
// case is only its text and the values expected from it.
class DeviceFileTest : public TempRootTest {
 protected:
  std::filesystem::path Write(const std::string& text) {
    // The counter goes up before it is used, so the first file is device1.ini and the next
    // device2.ini; no case in a test reads text written for another.
    const std::filesystem::path file = root_ / ("device" + std::to_string(++count_) + ".ini");
    // Binary mode keeps the \n and \r\n of the cases byte for byte. The unnamed stream is
    // destroyed at the end of the statement, so the text is on disk before the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  int count_ = 0;
};

TEST_F(DeviceFileTest, BehaviourAndStatusSection) {
  // Empty text shows the defaults: the device answers, without delay. The second text shows names
  // matched without regard to case, spaces around the equals sign dropped, the first of two MODEL
  // lines kept, quotes left in the value, and the section ending at the next header, so User is
  // not in it.
  const struct {
    std::string text;
    bool answers;
    DWORD delay;
    std::string status;  // "key=value;" in order
  } cases[] = {
      {"", true, 0, ""},
      {"[device]\nstatusreply = No\nStatusReplyDelay=60000\n[PrinterStatus]\nMODEL=rk3918\n RAMSIZE = 512 \n"
       "MODEL=other\nQUOTED=\"a b\"\n[DeviceAccess]\nUser=x\n",
       false, 60000, "MODEL=rk3918;RAMSIZE=512;QUOTED=\"a b\";"},
      {"; only a comment\n[PrinterStatus]\r\nHDD=ENABLE\r\n[Device]\r\nStatusReply=yes\r\nStatusReplyDelay=0\r\n", true,
       0, "HDD=ENABLE;"},
  };
  for (const auto& c : cases) {
    std::string problem;
    const auto device = ReadDeviceFile(Write(c.text), &problem);
    ASSERT_TRUE(device) << c.text << problem;
    EXPECT_EQ(device->answers_status, c.answers) << c.text;
    EXPECT_EQ(device->reply_delay_ms, c.delay) << c.text;
    std::string status;
    // Joining the entries into one string checks keys, values, order and count in a single
    // comparison.
    for (const auto& entry : device->printer_status) status += entry.key + "=" + entry.value + ";";
    EXPECT_EQ(status, c.status) << c.text;
  }
  // The problem is searched for as a part of the message, so most rows give only the quoted value.
  // The 60000 accepted above and the 60001 refused here fix the upper limit as inclusive.
  const struct {
    std::string text;
    const char* problem;
  } bad[] = {
      {"[Device]\nStatusReplyDelay=60001\n", "StatusReplyDelay is a number of milliseconds from 0 to 60000, not \"60001\""},
      {"[Device]\nStatusReplyDelay=-1\n", "not \"-1\""},
      {"[Device]\nStatusReplyDelay=\n", "not \"\""},
      {"[Device]\nStatusReplyDelay=99999999999999999999\n", "not \"99999999999999999999\""},
      {"[Device]\nStatusReply=maybe\n", "StatusReply is \"yes\" or \"no\", not \"maybe\""},
  };
  for (const auto& c : bad) {
    std::string problem;
    EXPECT_FALSE(ReadDeviceFile(Write(c.text), &problem)) << c.text;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  std::string problem;
  EXPECT_FALSE(ReadDeviceFile(root_ / "none.ini", &problem));
  EXPECT_NE(problem.find("cannot read the device file"), std::string::npos) << problem;
  EXPECT_FALSE(ReadDeviceFile(root_, &problem)) << "a folder is no device file";
}

TEST_F(DeviceFileTest, PortsTakeTheirDeviceFileWithoutRegardToCase) {
  // The test writes no device.ini, so setting a port's file does not depend on the file being
  // there.
  ASSERT_TRUE(plat::outside::SetPortDeviceFile(u"usb001", root_ / "device.ini"));
  EXPECT_EQ(plat::outside::PortDeviceFile(u"USB001"), root_ / "device.ini");
  EXPECT_EQ(plat::outside::PortDeviceFile(u"USB002"), std::filesystem::path());
  EXPECT_TRUE(plat::outside::ClearPortDeviceFile(u"Usb001"));
  EXPECT_EQ(plat::outside::PortDeviceFile(u"USB001"), std::filesystem::path());
}

TEST(StatusJob, ThePathComesOnlyFromBetweenTheQuotes) {
  const std::string uel = "\x1b%-12345X";
  auto job = [&](const std::string& comment, const std::string& info = "@PJL INFO ZQOPTSTATUS") {
    return uel + "@PJL \r\n" + info + "\r\n" + comment + "\r\n" + uel;
  };
  // With its terminator this path fills MAX_PATH exactly: 259 characters plus one. The row that
  // adds one more "p" must give no path.
  const std::string longest(MAX_PATH - 1, 'p');
  // The path ends at the next quote, so "a" and "b" gives a. COMMENTS and ZQOPTSTATUSES show that
  // a longer word is not accepted for the keyword it starts with.
  const struct {
    std::string job;
    std::optional<std::string> path;
  } cases[] = {
      {job("@PJL COMMENT = \"C:\\Temp\\dat1A.tmp\""), "C:\\Temp\\dat1A.tmp"},
      {job("@PJL COMMENT=\"a\" and \"b\""), "a"},
      {job("@pjl comment = \"x\"", "@pjl info zqoptstatus  "), "x"},
      {job("@PJL COMMENT = \"" + longest + "\""), longest},
      {job("@PJL COMMENT = \"" + longest + "p\""), std::nullopt},
      {job("@PJL COMMENT = \"C:\\Temp\\dat1A.tmp"), std::nullopt},
      {job("@PJL COMMENT = \"\""), std::nullopt},
      {job("@PJL COMMENT = \"C:\\a\tb\""), std::nullopt},
      {job("@PJL COMMENTS = \"x\""), std::nullopt},
      {job("@PJL COMMENT = \"x\"", "@PJL INFO STATUS"), std::nullopt},
      {job("@PJL COMMENT = \"x\"", "@PJL INFO ZQOPTSTATUSES"), std::nullopt},
      {job("@PJL COMMENT = \"x\"", std::string(plat::outside::kMaxStatusJobBytes, ' ') + "\n@PJL INFO ZQOPTSTATUS"),
       std::nullopt},
      {uel + "@PJL INFO ZQOPTSTATUS\n@PJL COMMENT = \"unix\"\n", "unix"},
      {"", std::nullopt},
  };
  // The message is cut to 200 characters because one job carries kMaxStatusJobBytes of padding.
  for (const auto& c : cases) EXPECT_EQ(StatusReplyPath(c.job), c.path) << c.job.substr(0, 200);
}

}  // namespace
