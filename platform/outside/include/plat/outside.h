// The world outside the driver's modules, simulated: the component that
// serves a printer's local port and answers its status jobs. A root setting
// ties a port to a device file, a text file describing one simulated device;
// the status responder watches the end of every job the spooler completes
// (plat/spool_hooks.h) and answers a status job on such a port as the device
// would.
//
// The device file is an INI text, read as GetPrivateProfileStringA reads one
// (sections "[Name]", lines "key=value", names without regard to case, lines
// starting with ";" are comments). Every simulated part reads the sections
// it knows and passes over the others, so one file may describe a device to
// several of them; a part that is added brings its own section and adds it
// below.
//
//   [Device]            how the device behaves (every key optional)
//   StatusReply=yes     "no": the device never answers a status job
//   StatusReplyDelay=0  milliseconds from the end of the status job to the
//                       reply, 0 to 60000
//
//   [PrinterStatus]     the device's answer to a status job: the section is
//   MODEL=rk3918        written into the reply file as it stands, keys and
//   RAMSIZE=512         values in file order (absent: an empty section)
//
//   [DeviceAccess]      the device-access service (tools/vxdevice, every
//                       key optional; plat/device_access.h is the wire)
//   ConfigCode=1        the configuration check's 16-bit value, 0 to 65535
//   ConfigFlag=0        its byte, 0 to 255
//   Stop=0              its stop flag, 0 to 255
//   AuthType=None       "None", "Server", "Device" or "MiddleServer"
//   AccountTrack=None   "None", "AccountPassword", "Password" or
//                       "OnWithUserAuthentication"
//   PublicLogin=0       1: public logins are taken (without a login record)
//   FormStamp=0         the stamp of the middle-server form, 32 bits
//   EncryptionKind=FactoryDefault   and EncryptionPassphrase= (up to 31)
//   MiddleServerForm=   file names beside the device file holding the raw
//   PermanentSetting4=  blocks of the calls (the form, permanent settings
//   PermanentSetting5=  of kinds 4 and 5, file info of kinds 8 and 6); a
//   FileInfo8=          block that is not given is answered as a failure
//   FileInfo6=
//   UnknownAccount=AuthIllegalAccount          the detail keys a failed
//   WrongPassword=AuthIllegalPassword          login gets
//   UnknownDepartment=AuthNotFoundTrack
//   WrongDepartmentPassword=AuthIllegalPasswordTrack
//   PublicRefused=AuthAccessDenied
//   AnswersRefused=AuthServerAuthFailure
//   FileInfoRefused=    a detail key: every file-info call fails with it
//                       (result 4) instead of answering its block
//
//   [AuthServers]       the authentication servers: "number=UTF-8 name"
//   [Accounts]          "user=SHA-256 of the password in hex"
//   [Departments]       "department=SHA-256 of its password in hex"
//   [MiddleServerAnswers]  "field key=SHA-256 of the answer's text in hex":
//                       a middle-server login must bring each of them
//
// Passwords and answers are kept only as digests, never in the clear.
//
// A status job is a RAW job whose text holds the line
// "@PJL INFO ZQOPTSTATUS" and a line "@PJL COMMENT = "<reply file>"". Job
// and path are outside input: only the job's first kMaxStatusJobBytes are
// read, the path is taken only from between the quotes and holds fewer than
// MAX_PATH bytes, and the reply is written only directly inside the job
// owner's temporary folder (plat::HostTempFolder, owner only): into a
// temporary file of the responder's own, created exclusively and never
// through a link, then renamed to the path, never over an existing file. The
// reader therefore sees the reply whole or not at all. It is written on a
// thread of the responder's own after the device's delay.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <plat/kernel_ansi.h>
#include <plat/types.h>

namespace plat::outside {

inline constexpr DWORD kMaxReplyDelayMs = 60000;
inline constexpr size_t kMaxStatusJobBytes = 64 * 1024;

struct DeviceFile {
  std::filesystem::path path;
  bool answers_status = true;
  DWORD reply_delay_ms = 0;
  std::vector<ProfileEntry> printer_status;  // file order
};

// The device file at the host path `file`; nothing when it cannot be read or
// a [Device] value is not one of its forms, with `problem` saying why.
std::optional<DeviceFile> ReadDeviceFile(const std::filesystem::path& file, std::string* problem = nullptr);

// The device file of a port (port names without regard to case): set (the
// path is kept absolute), cleared (true also when there was none), and
// looked up (empty when none). Setting does not read the file.
bool SetPortDeviceFile(std::u16string_view port, const std::filesystem::path& file);
bool ClearPortDeviceFile(std::u16string_view port);
std::filesystem::path PortDeviceFile(std::u16string_view port);
// The ports that have a device file, in the key form of their names
// (plat::store::FoldCase), in name order.
std::vector<std::u16string> PortsWithDeviceFiles();

// The reply path (8-bit, as the job wrote it) that the text of a job asks
// for; nothing when the text is not a status job or the path is unusable.
std::optional<std::string> StatusReplyPath(std::string_view job);

// The device-access service's part of a device file. Texts are at most 31
// bytes; names of block files are made absolute against the device file.
struct DeviceAccessFile {
  unsigned config_code = 1;
  unsigned config_flag = 0;
  unsigned stop = 0;
  std::string auth_type = "None";
  std::string account_track = "None";
  bool public_login = false;
  std::uint32_t form_stamp = 0;
  std::string encryption_kind = "FactoryDefault";
  std::string encryption_passphrase;
  std::vector<std::pair<unsigned, std::string>> servers;  // file order, at most 20 served
  std::filesystem::path middle_server_form, permanent4, permanent5, file_info8, file_info6;
  std::string unknown_account = "AuthIllegalAccount";
  std::string wrong_password = "AuthIllegalPassword";
  std::string unknown_department = "AuthNotFoundTrack";
  std::string wrong_department_password = "AuthIllegalPasswordTrack";
  std::string public_refused = "AuthAccessDenied";
  std::string answers_refused = "AuthServerAuthFailure";
  std::string file_info_refused;  // empty: the file-info blocks are answered
  std::vector<ProfileEntry> accounts, departments, answers;  // name and digest
};

// The [DeviceAccess] part of the device file at the host path `file`;
// nothing when the file cannot be read or a value is not one of its forms,
// with `problem` saying why.
std::optional<DeviceAccessFile> ReadDeviceAccessFile(const std::filesystem::path& file,
                                                     std::string* problem = nullptr);

// Waits until every reply the responder has started is written or dropped;
// for tests and tools that look at the replies.
void FinishStatusReplies();

}  // namespace plat::outside
