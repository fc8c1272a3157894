// vxspool: sets up and inspects the spooler of a platform root.
//
//   vxspool [--root DIR] <command> [arguments]
//
//   init                        create the root and its store, install the system
//                               SNMP manager into its system folder
//   install --dist DIR [--name NAME] [--driver NAME] [--port PORT] [--processor NAME]
//                               install the sample printer from a driver folder
//   printers                    list the printers with their printer data
//   data-set PRINTER NAME sz|dword|binary VALUE
//                               set printer data (binary VALUE in hex; needs
//                               administer access)
//   data-get PRINTER NAME       show one printer data value
//   jobs [PRINTER]              list the jobs with their spool files
//   job-bytes ID                hex dump of a job's spool file
//   admin-add [USER]            list a user (default: the caller) as administrator
//   inject --fail-after N | --accept-nothing | --off
//                               make WritePrinter fail (for tests)
#include <plat/config.h>
#include <plat/security.h>
#include <plat/snmp_setup.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/text.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "commands.h"

namespace vxspool {
namespace {

const char* kUsage =
    "usage: vxspool [--root DIR] <command> [arguments]\n"
    "commands: init | install --dist DIR [--name NAME] [--driver NAME] [--port PORT] [--processor NAME]\n"
    "          printers | data-set PRINTER NAME sz|dword|binary VALUE | data-get PRINTER NAME\n"
    "          jobs [PRINTER] | job-bytes ID | admin-add [USER]\n"
    "          inject --fail-after N | --accept-nothing | --off\n";

int Init(const Args&) {
  if (!plat::store::IntegrityCheck()) return Fail("cannot create the store in " + plat::PlatformRoot().string());
  if (!plat::net::InstallSnmpManager()) return Fail("cannot install the SNMP manager into " + plat::net::SystemFolder().string());
  std::printf("root %s ready (%s)\n", plat::PlatformRoot().c_str(), plat::store::DatabasePath().c_str());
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
  bool ok = plat::store::ClearRootSetting(kFailAfterSetting) && plat::store::ClearRootSetting(kAcceptNothingSetting);
  if (args.size() == 2 && args[0] == "--fail-after" && args[1].find_first_not_of("0123456789") == std::string::npos)
    ok = ok && plat::store::SetRootSetting(kFailAfterSetting, args[1]);
  else if (args.size() == 1 && args[0] == "--accept-nothing")
    ok = ok && plat::store::SetRootSetting(kAcceptNothingSetting, "1");
  else if (!(args.size() == 1 && args[0] == "--off"))
    return Fail("inject takes --fail-after N, --accept-nothing or --off");
  return ok ? 0 : Fail("cannot write the store");
}

}  // namespace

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
      {ERROR_CANTWRITE, "cannot write the store"},
  };
  auto it = names.find(code);
  return it != names.end() ? it->second : "error " + std::to_string(code);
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
  static const std::map<std::string, int (*)(const Args&)> commands = {
      {"init", Init},         {"install", Install},    {"printers", ListPrinters}, {"data-set", SetData},
      {"data-get", GetData},  {"jobs", ListJobs},      {"job-bytes", JobBytes},    {"admin-add", AddAdmin},
      {"inject", Inject},
  };
  auto it = commands.find(args[0]);
  if (it == commands.end()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return it->second(Args(args.begin() + 1, args.end()));
}
