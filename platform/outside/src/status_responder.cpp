// The status responder: at the end of each RAW job on a port with a device
// file, a status job is answered with the device's "PrinterStatus" section,
// written on a thread of its own after the device's delay. Replies still
// waiting when the platform library unloads are dropped.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include <plat/outside.h>
#include <plat/spool_hooks.h>
#include <plat/text.h>

#include "reply_writer.h"

namespace plat::outside {
namespace {

struct Reply {
  ReplyTarget target;
  std::string text;
  DWORD delay_ms = 0;
};

class ReplyThreads {
 public:
  ~ReplyThreads() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (Worker& worker : workers_) worker.thread.join();
  }

  void Start(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    ReapFinished();
    ++pending_;
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({std::thread([this, reply = std::move(reply), done] { Run(reply, *done); }), done});
  }

  void Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return pending_ == 0; });
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  void Run(const Reply& reply, std::atomic<bool>& done) {
    std::unique_lock<std::mutex> lock(mutex_);
    const bool stopped =
        changed_.wait_for(lock, std::chrono::milliseconds(reply.delay_ms), [this] { return stopping_; });
    if (!stopped) {
      lock.unlock();
      WriteReply(reply.target, reply.text);
      lock.lock();
    }
    --pending_;
    done = true;
    changed_.notify_all();
  }

  // Joins the threads that have ended (the caller holds the lock).
  void ReapFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (*it->done) {
        it->thread.join();
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  size_t pending_ = 0;
  std::list<Worker> workers_;
};

ReplyThreads& Threads() {
  static ReplyThreads threads;
  return threads;
}

// The first kMaxStatusJobBytes of the job's spool file.
std::string JobStart(const std::filesystem::path& spool_file) {
  const int fd = open(spool_file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  std::string bytes(kMaxStatusJobBytes, '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += size_t(n);
  }
  close(fd);
  bytes.resize(got);
  return bytes;
}

void OnJobEnd(const spool::EndedJob& job) {
  if (ToUtf8(job.datatype) != "RAW") return;
  const std::filesystem::path device_file = PortDeviceFile(job.port);
  if (device_file.empty()) return;
  const std::optional<std::string> path = StatusReplyPath(JobStart(job.spool_file));
  if (!path) return;
  const std::optional<DeviceFile> device = ReadDeviceFile(device_file);
  if (!device || !device->answers_status) return;
  std::optional<ReplyTarget> target = ResolveReplyTarget(*path, job.owner_sid);
  if (!target) return;
  Threads().Start(Reply{std::move(*target), ReplyText(device->printer_status), device->reply_delay_ms});
}

const bool installed = [] {
  Threads();  // made before the hook can run, so it outlives every reply thread
  spool::SetJobEndHook(OnJobEnd);
  return true;
}();

}  // namespace

void FinishStatusReplies() { Threads().Finish(); }

}  // namespace plat::outside
