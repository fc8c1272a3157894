// The device's side of the device-access wire for tests: a certificate
// authority and device certificates of the test's own made with the openssl
// command, and two services on a free loopback TCP port, each a second
// process stopped with the test: vxdevice answering from a device file, and
// `openssl s_server -HTTP` serving reply files from a folder (the peer nobody
// here wrote). Both log what they received (vxdevice its request lines,
// s_server a "FILE:" line per request served).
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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "free_port.h"
#include "gcc_false_warnings.h"

namespace vx_test {

inline bool RunShell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A certificate and its key, PEM files.
struct CertificatePair {
  std::filesystem::path cert, key;
};

// A certificate authority of the test in `folder` named `name`.
inline CertificatePair MakeTestCa(const std::filesystem::path& folder, const std::string& name) {
  CertificatePair ca{folder / (name + ".pem"), folder / (name + ".key")};
  RunShell("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj '/CN=" + name +
           "' -keyout '" + ca.key.string() + "' -out '" + ca.cert.string() + "'");
  return ca;
}

// A device certificate signed by `ca`, for the names of `alt_names`
// (openssl's subjectAltName form, "DNS:localhost,IP:127.0.0.1").
inline CertificatePair MakeDeviceCertificate(const std::filesystem::path& folder, const std::string& name,
                                             const CertificatePair& ca, const std::string& alt_names) {
  CertificatePair pair{folder / (name + ".pem"), folder / (name + ".key")};
  const auto request = folder / (name + ".csr"), extension = folder / (name + ".ext");
  std::ofstream(extension) << "subjectAltName=" << alt_names << "\n";
  RunShell("openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj '/CN=" + name + "' -keyout '" +
           pair.key.string() + "' -out '" + request.string() + "'");
  RunShell("openssl x509 -req -days 2 -in '" + request.string() + "' -CA '" + ca.cert.string() + "' -CAkey '" +
           ca.key.string() + "' -CAcreateserial -extfile '" + extension.string() + "' -out '" + pair.cert.string() +
           "'");
  return pair;
}

// A program run as a second process, its standard output and error in a log
// file, ready once the log holds a text; killed with the test.
class ServiceProcess {
 public:
  ServiceProcess() = default;
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;
  ~ServiceProcess() { Stop(); }

  bool running() const { return pid_ > 0; }
  std::string Log() const {
    std::ifstream in(log_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::filesystem::path& log_path() const { return log_; }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; waitpid(pid_, &status, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (i == 100) kill(pid_, SIGKILL);
    }
    pid_ = -1;
  }

 protected:
  bool Start(std::vector<std::string> args, const std::filesystem::path& folder, const std::filesystem::path& log,
             const std::string& ready) {
    log_ = log;
    std::filesystem::remove(log_);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int null = open("/dev/null", O_RDONLY);
      dup2(null, 0), dup2(out, 1), dup2(out, 2);
      if (chdir(folder.c_str()) != 0) _exit(126);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    if (pid_ < 0) return false;
    for (int i = 0; i < 400; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      if (Log().find(ready) != std::string::npos) return true;
    }
    Stop();
    return false;
  }

 private:
  std::filesystem::path log_;
  pid_t pid_ = -1;
};

// vxdevice serving `device_file` with `pair` on a free loopback port.
class DeviceService : public ServiceProcess {
 public:
  DeviceService(const std::filesystem::path& program, const std::filesystem::path& device_file,
                const CertificatePair& pair, const std::filesystem::path& log) {
    for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
      const std::uint16_t port = FreeTcpPort();
      if (port != 0 && Start({program.string(), "serve", "--port", std::to_string(port), "--cert",
                              pair.cert.string(), "--key", pair.key.string(), device_file.string()},
                             device_file.parent_path(), log, "listening on"))
        port_ = port;
    }
  }
  std::uint16_t port() const { return port_; }
  VX_GCC_FALSE_WARNINGS_OFF
  // How many logged request lines begin with `start` ("GET /dlapi/middleserver").
  int Requests(const std::string& start) const {
    const std::string log = "\n" + Log();
    int count = 0;
    for (size_t at = log.find("\n" + start); at != std::string::npos; at = log.find("\n" + start, at + 1)) ++count;
    return count;
  }
  VX_GCC_FALSE_WARNINGS_ON

 private:
  std::uint16_t port_ = 0;
};

// `openssl s_server -HTTP` serving the files below `folder` (each a whole
// HTTP reply) with `pair` on a free loopback port.
class OpensslHttpServer : public ServiceProcess {
 public:
  OpensslHttpServer(const std::filesystem::path& folder, const CertificatePair& pair,
                    const std::filesystem::path& log) {
    for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
      const std::uint16_t port = FreeTcpPort();
      if (port != 0 && Start({"openssl", "s_server", "-HTTP", "-accept", "127.0.0.1:" + std::to_string(port), "-cert",
                              pair.cert.string(), "-key", pair.key.string()},
                             folder, log, "ACCEPT"))
        port_ = port;
    }
  }
  std::uint16_t port() const { return port_; }
  // The requests it served a file for.
  int Served() const {
    const std::string log = Log();
    int count = 0;
    for (size_t at = log.find("FILE:"); at != std::string::npos; at = log.find("FILE:", at + 1)) ++count;
    return count;
  }

 private:
  std::uint16_t port_ = 0;
};

// Writes `body` as the whole HTTP reply file `path` (status 200).
inline void WriteReplyFile(const std::filesystem::path& path, const std::string& body) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << "HTTP/1.0 200 OK\r\nContent-Length: " << body.size() << "\r\n\r\n" << body;
}

}  // namespace vx_test
