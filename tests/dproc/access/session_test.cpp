// Sessions of build/dist's VORMEX_U against vxdevice: the kinds a startup
// reports, silent and visible logins with the stored credentials, the public
// login without a record, and the one session of the process at a time.
#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <plat/ui_driver.h>

#include <dproc/device_access.h>

#include "access_fixture.h"

namespace {

using namespace access_test;

constexpr char kPassword[] = "Right-Pass 77";

// The device knows one account, alice, and one department, 1234, whose password is given as a
// digest. Both are there whatever kinds are asked for, so a test changes only the kinds and the
// public login.
std::string DeviceText(const std::string& auth, const std::string& track, bool public_login = false) {
  return "[DeviceAccess]\nConfigCode=321\nConfigFlag=2\nAuthType=" + auth + "\nAccountTrack=" + track +
         "\nPublicLogin=" + (public_login ? "1" : "0") + "\n" + AccountLines("alice", kPassword) +
         "[Departments]\n1234=" + vx_test::OpensslSha256Hex("dept-pass") + "\n";
}

// Counts the descriptors whose link in /proc/self/fd begins with "socket:", so open files and
// pipes do not disturb a comparison. A link that can no longer be read is passed over without an
// exception.
int OpenSockets() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error);
    if (!error && target.string().rfind("socket:", 0) == 0) ++count;
  }
  return count;
}

// Looks in the process's memory map, which shows the library whether or not a module handle is
// still known for it.
bool LibraryMapped() {
  std::ifstream maps("/proc/self/maps");
  return std::string(std::istreambuf_iterator<char>(maps), {}).find("VORMEX_O.DLL") != std::string::npos;
}

class SessionTest : public AccessFixture {};

// Each row pairs a user kind and a department kind with the same number, 1 to 4. The session is
// cleaned up in each round, or the next startup would get none.
TEST_F(SessionTest, StartupReportsTheDevicesKinds) {
  const struct {
    const char *auth, *track;
    WORD auth_kind, track_kind;
  } cases[] = {{"None", "None", 1, 1},
               {"Server", "AccountPassword", 2, 2},
               {"Device", "Password", 3, 3},
               {"MiddleServer", "OnWithUserAuthentication", 4, 4}};
  for (const auto& c : cases) {
    StartDevice(DeviceText(c.auth, c.track));
    DeviceAccessSession* session = startup_(printer_, "127.0.0.1");
    ASSERT_NE(session, nullptr) << c.auth;
    EXPECT_EQ(auth_type_(session), c.auth_kind) << c.auth;
    EXPECT_EQ(vx::dproc::GetAccountTrackType(session), c.track_kind) << c.track;
    EXPECT_EQ(WORD{session->wShortCode}, 321);
    EXPECT_EQ(session->byConfiguration, 2);
    cleanup_(session);
  }
}

TEST_F(SessionTest, AnUnreachedOrStoppedDeviceGivesNoSession) {
  StartDevice(DeviceText("Device", "None"));
  // The device's settings are in order here; only the missing listener can make the startup fail.
  service_->Stop();
  EXPECT_EQ(startup_(printer_, "127.0.0.1"), nullptr) << "nothing listens";
  StartDevice("[DeviceAccess]\nStop=1\n");
  EXPECT_EQ(startup_(printer_, "127.0.0.1"), nullptr) << "the stop flag";
  // With the stop flag set, the startup gives up before it asks the device for its access kinds.
  EXPECT_EQ(service_->Requests("GET /dlapi/access"), 0);
  EXPECT_FALSE(LibraryMapped());
}

TEST_F(SessionTest, HiddenLoginWithTheStoredPassword) {
  StartDevice(DeviceText("Device", "None"));
  VpdFile* file = VpdOpen(plat::PlatformPath(driver_dir_ / "VORMEX_D.VPD").c_str(), VPD_OPEN_WHOLE_FILE);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(vx::LoadMessageStrTable(file));
  // The message table outlives the file it was loaded from and is freed on its own after the loop.
  VpdClose(file);
  const struct {
    std::string password;
    DWORD result;
    const char* detail;
  } cases[] = {{kPassword, 0, ""}, {"wrong", 4, "AuthIllegalPassword"}};
  for (const auto& c : cases) {
    const auto oemdev = Credentials(1, u"alice", c.password);
    DeviceAccessSession* session = hidden_(printer_, oemdev.get(), "127.0.0.1", FALSE);
    // A refused hidden login still returns a session, which carries the result and the detail text
    // and has to be cleaned up like any other.
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(DWORD{session->dwLastResult}, c.result) << c.password;
    EXPECT_STREQ(session->pszErrorText, c.detail) << c.password;
    EXPECT_EQ(LONG{session->bLoggedIn}, c.result == 0 ? 1 : 0);
    if (c.result == 4) {
      // Result 4 with the device's detail text must lead to the same message as number 427.
      EXPECT_EQ(std::u16string(vx::FindMessageStr(c.result, session->pszErrorText)),
                std::u16string(vx::AccessMessageText(427)));
    }
    cleanup_(session);
  }
  vx::FreeMessageStrTable();
  // Both sessions are ended at the device, but the refused one has no login to take back.
  EXPECT_EQ(service_->Requests("POST /dlapi/logout"), 1) << "only the session that logged in";
  EXPECT_EQ(service_->Requests("POST /dlapi/end"), 2);
  const std::string log = service_->Log();
  EXPECT_EQ(log.find(kPassword), std::string::npos);
}

TEST_F(SessionTest, AFailedVisibleLoginShowsItsMessage) {
  StartDevice(DeviceText("Device", "None"));
  const auto oemdev = Credentials(1, u"alice", "wrong");
  // The answer has to be set before the login, which opens the message box while it runs.
  plat::ui::AnswerMessageBox(IDOK);
  const size_t boxes = plat::ui::MessageBoxes().size();
  EXPECT_EQ(connect_(nullptr, printer_, oemdev.get(), "127.0.0.1", FALSE), nullptr);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
  const auto& box = plat::ui::MessageBoxes().back();
  EXPECT_EQ(box.text, u"The login at the device did not succeed. Check the user name and the password.");
  EXPECT_EQ(box.caption, u"Device Login");
  EXPECT_EQ(box.style & MB_ICONINFORMATION, UINT(MB_ICONINFORMATION));
  EXPECT_EQ(service_->Requests("POST /dlapi/login"), 2) << "the public login first, then the user's";

  const auto right = Credentials(1, u"alice", kPassword);
  // The failed login returned null, so there was nothing to clean up; that a session is given now
  // shows that it did not keep the process's one place.
  DeviceAccessSession* session = connect_(nullptr, printer_, right.get(), "127.0.0.1", FALSE);
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(LONG{session->bLoggedIn}, 1);
  cleanup_(session);
}

// The credentials name no user and the device tracks departments by password. When it takes public
// logins the result is 0; when it does not, the same credentials are refused with 4.
TEST_F(SessionTest, APublicLoginOfADeviceThatTakesOneSendsNoRecord) {
  // A record would carry the (missing) department, which the device checks.
  for (const bool takes_public : {true, false}) {
    StartDevice(DeviceText("Device", "Password", takes_public));
    const auto oemdev = Credentials(0, u"", "");
    DeviceAccessSession* session = hidden_(printer_, oemdev.get(), "127.0.0.1", FALSE);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(DWORD{session->dwLastResult}, takes_public ? 0u : 4u);
    EXPECT_STREQ(session->pszErrorText, takes_public ? "" : "AuthAccessDenied");
    cleanup_(session);
  }
}

TEST_F(SessionTest, OneSessionAtATimeAndNothingLeftAfterCleanup) {
  StartDevice(DeviceText("Device", "None"));
  // Counted after the device has started, so sockets already open by then are in both counts.
  const int sockets = OpenSockets();
  DeviceAccessSession* first = startup_(printer_, "127.0.0.1");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(LibraryMapped());
  // A value that is not null, so the null found after the thread must have come from the startup.
  DeviceAccessSession* second = reinterpret_cast<DeviceAccessSession*>(1);
  std::thread([&] { second = startup_(printer_, "127.0.0.1"); }).join();
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(auth_type_(first), 3) << "the first session still works";
  cleanup_(first);
  EXPECT_FALSE(LibraryMapped());
  EXPECT_EQ(GetModuleHandleW(u"VORMEX_O.DLL"), nullptr);
  EXPECT_EQ(OpenSockets(), sockets);
  // A session started on one thread may be cleaned up on another, as happens here.
  std::thread([&] { second = startup_(printer_, "127.0.0.1"); }).join();
  ASSERT_NE(second, nullptr);
  cleanup_(second);
}

}  // namespace
