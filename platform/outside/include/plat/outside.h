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

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

// Waits until every reply the responder has started is written or dropped;
// for tests and tools that look at the replies.
void FinishStatusReplies();

}  // namespace plat::outside
