// Writing a status reply into the job owner's temporary folder.
#include "reply_writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <plat/codepage.h>
#include <plat/kernel.h>
#include <plat/security.h>

namespace plat::outside {
namespace {

namespace fs = std::filesystem;

// Closes a descriptor when it goes.
class Descriptor {
 public:
  // Takes over the descriptor. A negative one, from a failed open, is allowed and is never closed.
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same number twice, perhaps after it had been given to another file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// write may take only part of the text, so the loop goes on from `done`; a call interrupted by a
// signal is repeated. The final fsync brings late disk errors to light before the file gets its
// real name.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return fsync(fd) == 0;
}

// The folder still is the caller's own: a real folder, the caller's, closed
// to everyone else.
bool OwnFolder(int folder) {
  struct stat info {};
  // Asking the open descriptor rather than the path ties the answer to the very folder openat uses
  // later. Mode 0700 passes; 0750 leaves 050 under the mask 077 and is refused.
  return fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// The name takes 21 characters and the terminator. It need not be unique: if it exists already,
// O_EXCL makes the creation in WriteReply fail.
std::string TemporaryName() {
  unsigned int number = 0;
  RandomBytes(&number, sizeof number);
  char name[32];
  std::snprintf(name, sizeof name, "~vxreply%08X.part", number);
  return name;
}

}  // namespace

std::optional<ReplyTarget> ResolveReplyTarget(const std::string& path, const std::u16string& owner_sid) {
  if (owner_sid != SidTextOfUser(geteuid())) return std::nullopt;
  // With -1 as the source length the count includes the terminating null, so even an empty path
  // gives 1 and `wide` ends in a null.
  const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::u16string wide(size_t(length), u'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
  const fs::path host = HostPath(wide.c_str());
  const fs::path folder = HostTempFolder();
  const std::string name = host.filename().string();
  if (folder.empty() || host.empty() || name.empty() || name == "." || name == "..") return std::nullopt;
  // The comparison is textual and resolves no links. A file in a subfolder has another parent and
  // is refused.
  if (host.parent_path().lexically_normal() != folder.lexically_normal()) return std::nullopt;
  return ReplyTarget{folder, name};
}

// Entries keep their order and end in CRLF; with none, the text is just the section line.
std::string ReplyText(const std::vector<ProfileEntry>& entries) {
  std::string text = "[PrinterStatus]\r\n";
  for (const ProfileEntry& entry : entries) text += entry.key + "=" + entry.value + "\r\n";
  return text;
}

bool WriteReply(const ReplyTarget& target, const std::string& text) {
  // Everything below goes through this descriptor, so replacing the folder's path meanwhile does
  // not redirect the reply. O_NOFOLLOW guards only the last part of the path.
  const Descriptor folder(open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.get() < 0 || !OwnFolder(folder.get())) return false;
  const std::string temporary = TemporaryName();
  bool written = false;
  {
    // The inner block closes the file before it is renamed or removed.
    const Descriptor file(
        openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0) return false;
    written = WriteAll(file.get(), text);
  }
  // The rename makes the complete reply appear in one step; it fails if the name is taken, leaving
  // the existing file alone.
  if (written && renameat2(folder.get(), temporary.c_str(), folder.get(), target.name.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  // Reached after a failed write or rename, so no partial file stays behind.
  unlinkat(folder.get(), temporary.c_str(), 0);
  return false;
}

}  // namespace plat::outside
