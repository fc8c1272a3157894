// vxspool: sets up and inspects the spooler of a platform root.
//
//   vxspool [--root DIR] <command> [arguments]
//
//   init [--group NAME]         create the root and its store, private to the
//                               caller or shared by the members of group NAME,
//                               and install the system SNMP manager into it
//   install --dist DIR [--name NAME] [--driver NAME] [--port PORT] [--processor NAME]
//                               install the sample printer from a driver folder
//   printers                    list the printers with their printer data
//   data-set PRINTER NAME sz|dword|binary VALUE
//                               set printer data (binary VALUE in hex; needs
//                               administer access)
//   data-get PRINTER NAME       show one printer data value
//   caps PRINTER                the papers, resolutions and media types the
//                               driver answers device capability queries with
//   jobs [PRINTER]              list the jobs with their spool files
//   job-bytes ID                hex dump of a job's spool file
//   admin-add [USER]            list a user (default: the caller) as administrator
//   inject --fail-after N | --accept-nothing | --off
//                               make WritePrinter fail (for tests)
//   device-file PORT FILE | PORT --off
//                               the simulated device on a port: its status
//                               jobs are answered from FILE (format in
//                               platform/outside/include/plat/outside.h)
//   port add NAME --monitor M [--host H] [--queue Q] [--device-id ID --uuid U --location URL]
//                               install a port of a port monitor and the
//                               values it keeps (plat/spool_setup.h)
//   sheet PRINTER [--printer-sheet] [--set NAME=VALUE ...] [--devmode-out FILE] --png DIR
//                               a picture of every page of the printer's
//                               document sheet (or printer sheet) in DIR,
//                               the document sheet after the settings given
//                               (sheet_command.cpp)
//
// Only init and install make a root; every other command needs one. The exit
// status is 0 when the command did what it says, 1 when it failed (with a
// message on standard error), 2 for a command line that is not understood.
#include <plat/config.h>
#include <plat/security.h>
#include <plat/snmp_setup.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/text.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "commands.h"

namespace vxspool {
namespace {

const char* kUsage =
    "usage: vxspool [--root DIR] <command> [arguments]\n"
    "commands: init [--group NAME]\n"
    "          install --dist DIR [--name NAME] [--driver NAME] [--port PORT] [--processor NAME]\n"
    "          printers | data-set PRINTER NAME sz|dword|binary VALUE | data-get PRINTER NAME\n"
    "          caps PRINTER\n"
    "          jobs [PRINTER] | job-bytes ID | admin-add [USER]\n"
    "          inject --fail-after N | --accept-nothing | --off\n"
    "          device-file PORT FILE | device-file PORT --off\n"
    "          port add NAME --monitor M [--host H] [--queue Q] [--device-id ID --uuid U --location URL]\n"
    "          sheet PRINTER [--printer-sheet] [--set NAME=VALUE ...] [--devmode-out FILE] --png DIR\n";

int Init(const Args& args) {
  std::optional<gid_t> group;
  if (args.size() == 2 && args[0] == "--group") {
    const ::group* entry = getgrnam(args[1].c_str());
    if (!entry) return Fail("no such group: " + args[1]);
    group = entry->gr_gid;
  } else if (!args.empty()) {
    return Fail("init takes nothing or --group NAME");
  }
  const DWORD status = plat::store::CreateRoot(group);
  if (status != ERROR_SUCCESS) return Fail(ErrorText(status));
  if (!plat::net::InstallSnmpManager()) return Fail("cannot install the SNMP manager into " + plat::net::SystemFolder().string());
  std::printf("root %s ready (%s)%s\n", plat::PlatformRoot().c_str(), plat::store::DatabasePath().c_str(),
              group ? (", shared by group " + args[1]).c_str() : "");
  return 0;
}

int AddAdmin(const Args& args) {
  uid_t uid = geteuid();
  if (!args.empty()) {
    passwd* entry = getpwnam(args[0].c_str());
    if (!entry) return Fail("no such user: " + args[0]);
    uid = entry->pw_uid;
  }
  std::u16string sid = plat::SidTextOfUser(uid);
  if (!plat::store::AddAdministrator(sid)) return Fail("cannot write the store");
  std::printf("administrator %s\n", plat::ToUtf8(sid).c_str());
  return 0;
}

int Inject(const Args& args) {
  using namespace plat::spool;
  // The arguments are checked before anything changes: a bad one leaves the
  // injection as it was.
  const bool fail_after = args.size() == 2 && args[0] == "--fail-after";
  const bool accept_nothing = args.size() == 1 && args[0] == "--accept-nothing";
  if (!fail_after && !accept_nothing && !(args.size() == 1 && args[0] == "--off"))
    return Fail("inject takes --fail-after N, --accept-nothing or --off");
  std::optional<unsigned long> bytes;
  if (fail_after && !(bytes = Count(args[1], 0xFFFFFFFFul)))
    return Fail("--fail-after takes a number of bytes (0 to 4294967295), not \"" + args[1] + "\"");
  bool ok = plat::store::ClearRootSetting(kFailAfterSetting) && plat::store::ClearRootSetting(kAcceptNothingSetting);
  if (fail_after) ok = ok && plat::store::SetRootSetting(kFailAfterSetting, std::to_string(*bytes));
  if (accept_nothing) ok = ok && plat::store::SetRootSetting(kAcceptNothingSetting, "1");
  return ok ? 0 : Fail("cannot write the store");
}

}  // namespace

std::optional<unsigned long> Count(const std::string& text, unsigned long most) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const unsigned long long value = std::stoull(text);
  return value <= most ? std::optional<unsigned long>(value) : std::nullopt;
}

std::string NameProblem(const std::string& name) {
  const std::u16string wide = plat::FromUtf8(name);
  if (wide.empty()) return "a printer name cannot be empty";
  if (wide.size() > plat::spool::kMaxPrinterName)
    return "a printer name holds at most " + std::to_string(plat::spool::kMaxPrinterName) + " characters, not " +
           std::to_string(wide.size());
  if (wide.find_first_of(u"\\,") != std::u16string::npos)
    return "a printer name cannot hold \"\\\" or \",\": " + name;
  return "";
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "vxspool: %s\n", message.c_str());
  return 1;
}

std::string ErrorText(unsigned long code) {
  static const std::map<unsigned long, const char*> names = {
      {ERROR_ACCESS_DENIED, "access denied (administer access is for the root's administrators)"},
      {ERROR_INVALID_PRINTER_NAME, "no such printer"},
      {ERROR_FILE_NOT_FOUND, "no such value"},
      {ERROR_PRINTER_ALREADY_EXISTS, "the printer already exists"},
      {ERROR_INVALID_PARAMETER, "invalid parameter"},
      {ERROR_CANTOPEN, "cannot open the store"},
      {ERROR_CANTREAD, "cannot read the store"},
      {ERROR_CANTWRITE, "cannot write the store"},
  };
  auto it = names.find(code);
  std::string text = it != names.end() ? it->second : "error " + std::to_string(code);
  if (code == ERROR_CANTOPEN)
    if (const std::string problem = plat::store::RootProblem(); !problem.empty()) text += ": " + problem;
  return text;
}

}  // namespace vxspool

int main(int argc, char** argv) {
  using namespace vxspool;
  Args args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "--root") {
    plat::SetPlatformRoot(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  struct Command {
    int (*run)(const Args&);
    bool makes_root;
  };
  static const std::map<std::string, Command> commands = {
      {"init", {Init, true}},          {"install", {Install, true}},   {"printers", {ListPrinters, false}},
      {"data-set", {SetData, false}},  {"data-get", {GetData, false}}, {"jobs", {ListJobs, false}},
      {"job-bytes", {JobBytes, false}}, {"admin-add", {AddAdmin, false}}, {"inject", {Inject, false}},
      {"caps", {ShowCapabilities, false}}, {"device-file", {SetDeviceFile, false}},
      {"port", {AddPort, false}},      {"sheet", {WriteSheet, false}},
  };
  auto it = commands.find(args[0]);
  if (it == commands.end()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!it->second.makes_root) {
    std::error_code ec;
    if (!std::filesystem::exists(plat::store::DatabasePath(), ec))
      return Fail("no platform root at " + plat::PlatformRoot().string() + " (vxspool init makes one)");
    // A root the store refuses fails every command, not only those that
    // look at the store's answer.
    plat::store::Session session(plat::store::Session::Mode::Read);
    if (!session.ok()) return Fail(ErrorText(session.error()));
  }
  return it->second.run(Args(args.begin() + 1, args.end()));
}
