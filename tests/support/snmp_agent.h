// A real SNMP agent for tests: net-snmp's snmpd on a free loopback UDP port,
// run with a configuration of our own only (no configuration file of the
// machine or the user is read: -C, and the environment points every search
// path into the test's folder, where it also keeps all its state) and
// stopped with the test. It serves the sample
// printer's values below, and the further values and subtrees a test
// gives, on the loopback address and port it asks for. snmpget, run the same
// way, gives the reference text of a value.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "free_port.h"

namespace vx_test {

// The sample printer's values: the system group from the configuration and
// one value of each type below .1.3.6.1.4.1.51862.99, served by a script.
inline const std::string kSampleLongText(130, 'x');
struct SampleValue {
  const char* oid;
  const char* type;  // as snmpd's pass scripts name it
  std::string value;
};
inline const std::vector<SampleValue>& SampleScriptValues() {
  static const std::vector<SampleValue> values = {
      {".1.3.6.1.4.1.51862.99.1.0", "integer", "-129"},
      {".1.3.6.1.4.1.51862.99.2.0", "counter", "4294967295"},
      {".1.3.6.1.4.1.51862.99.3.0", "gauge", "3000000000"},
      {".1.3.6.1.4.1.51862.99.4.0", "timeticks", "12345678"},
      {".1.3.6.1.4.1.51862.99.5.0", "ipaddress", "192.168.10.20"},
      {".1.3.6.1.4.1.51862.99.6.0", "objectid", ".1.3.6.1.4.1.51862.4294967295"},
      {".1.3.6.1.4.1.51862.99.7.0", "opaque", "01 02 03"},
      {".1.3.6.1.4.1.51862.99.8.0", "octet", "00 ff 10"},
      {".1.3.6.1.4.1.51862.99.9.0", "string", kSampleLongText},
      {".1.3.6.1.4.1.51862.99.10.0", "integer", "2147483647"},
      {".1.3.6.1.4.1.51862.99.11.0", "integer", "-2147483648"},
      {".1.3.6.1.4.1.51862.99.12.0", "string", ""},
  };
  return values;
}
inline const char* const kSampleSystemConfig =
    "sysDescr VORMEX sample printer\n"
    "sysObjectID .1.3.6.1.4.1.51862.1.1\n"
    "sysContact admin@example.invalid\n"
    "sysName vormex-sample\n"
    "sysLocation Room 1\n"
    "sysServices 72\n";

class Snmpd {
 public:
  struct Options {
    std::string community = "public";
    bool dump_packets = false;              // -d: every packet in the log
    std::vector<std::string> extra_config;  // further snmpd.conf lines
    std::string address = "127.0.0.1";      // the loopback address it listens on
    std::uint16_t port = 0;                 // 0: a free one
    std::string system_config = kSampleSystemConfig;
    // Further values served by the script, and the subtrees it serves them in.
    std::vector<SampleValue> values;
    std::vector<std::string> value_roots;
    // Subtrees the community's view leaves out (a GetRequest in them is
    // noSuchName).
    std::vector<std::string> hidden;
  };

  Snmpd(const std::filesystem::path& folder, Options options) : folder_(folder), options_(std::move(options)) {
    namespace fs = std::filesystem;
    fs::create_directories(folder_ / "persist");
    fs::create_directories(folder_ / "mibs");
    fs::create_directories(folder_ / "conf");
    WriteScript();
    for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
      const std::uint16_t port = options_.port != 0 ? options_.port : FreeLoopbackPort(SOCK_DGRAM);
      if (port != 0 && Launch(port)) port_ = port;
    }
  }
  explicit Snmpd(const std::filesystem::path& folder) : Snmpd(folder, Options{}) {}
  ~Snmpd() { Stop(); }
  Snmpd(const Snmpd&) = delete;
  Snmpd& operator=(const Snmpd&) = delete;

  bool running() const { return port_ != 0; }
  std::uint16_t port() const { return port_; }
  std::filesystem::path log_path() const { return folder_ / "snmpd.log"; }
  std::string Log() const {
    std::ifstream in(log_path());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // snmpget's line for `oid` (-v1 -c community -On), without the newline.
  std::string Snmpget(const std::string& oid) const {
    const std::string command = "env -i PATH=/usr/bin:/bin HOME='" + folder_.string() + "' MIBS= MIBDIRS='" +
                                (folder_ / "mibs").string() + "' SNMPCONFPATH='" + (folder_ / "conf").string() +
                                "' SNMP_PERSISTENT_DIR='" + (folder_ / "persist").string() + "' snmpget -v1 -c " +
                                options_.community + " -On " + options_.address + ":" + std::to_string(port_) + " " + oid +
                                " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      for (int c; (c = fgetc(pipe)) != EOF;) out.push_back(char(c));
      pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }

  // snmpd loses a SIGTERM that arrives while it enters its loop, just after
  // it logged its start: it is asked again after 2 s and killed after 5 s.
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 1;; ++i) {
        const pid_t ended = waitpid(pid_, &status, WNOHANG);
        if (ended == pid_ || ended < 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (i == 40) kill(pid_, SIGTERM);
        if (i >= 100 && i % 20 == 0) kill(pid_, SIGKILL);
      }
      pid_ = -1;
    }
    port_ = 0;
  }

 private:
  void WriteScript() const {
    std::ofstream script(folder_ / "values.sh");
    script << "[ \"$1\" = \"-g\" ] || exit 0\ncase \"$2\" in\n";
    std::vector<SampleValue> values = SampleScriptValues();
    values.insert(values.end(), options_.values.begin(), options_.values.end());
    for (const auto& value : values)
      script << value.oid << ") printf '%s\\n%s\\n%s\\n' \"$2\" '" << value.type << "' '" << value.value << "';;\n";
    script << "esac\n";
  }

  bool Launch(std::uint16_t port) {
    const std::string config = (folder_ / "snmpd.conf").string();
    {
      std::ofstream out(config);
      out << "agentAddress udp:" << options_.address << ":" << port << "\n"
          << "rocommunity " << options_.community << " 127.0.0.0/8";
      if (!options_.hidden.empty()) out << " -V shown\nview shown included .1";
      for (const auto& subtree : options_.hidden) out << "\nview shown excluded " << subtree;
      out << "\n" << options_.system_config << "pass .1.3.6.1.4.1.51862.99 /bin/sh " << (folder_ / "values.sh").string()
          << "\n";
      for (const auto& root : options_.value_roots)
        out << "pass " << root << " /bin/sh " << (folder_ / "values.sh").string() << "\n";
      for (const auto& line : options_.extra_config) out << line << "\n";
    }
    std::filesystem::remove(log_path());
    const std::string daemon = std::filesystem::exists("/usr/sbin/snmpd") ? "/usr/sbin/snmpd" : "snmpd";
    // Only the modules the values need: the others read machine files (the
    // sensors, the disks ...). snmpd's access check still reads
    // /etc/hosts.allow and /etc/hosts.deny; no option turns that off.
    std::vector<std::string> args = {daemon, "-f", "-C", "-c", config, "-Lf", log_path().string(),
                                     "-I", "system_mib,pass,vacm_conf"};
    if (options_.dump_packets) args.push_back("-d");
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + folder_.string(), "MIBS=",
                                    "MIBDIRS=" + (folder_ / "mibs").string(),
                                    "SNMPCONFPATH=" + (folder_ / "conf").string(),
                                    "SNMP_PERSISTENT_DIR=" + (folder_ / "persist").string()};
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // gone with the test, also when it aborts
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0), dup2(null, 1), dup2(null, 2);
      execvpe(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    if (pid_ < 0) return false;
    // Ready when the log shows the version line; gone when it could not
    // open its port.
    for (int i = 0; i < 200; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      if (Log().find("NET-SNMP version") != std::string::npos) return true;
    }
    Stop();
    return false;
  }

  std::filesystem::path folder_;
  Options options_;
  std::uint16_t port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace vx_test
