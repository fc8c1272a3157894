// The process-wide values: a map under a lock, in the platform library, which
// lives as long as the process, so the values outlive the modules that made them.
#include <plat/process_values.h>

#include <map>
#include <mutex>
#include <string>

namespace plat {
namespace {

std::mutex& ValuesLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::map<std::string, ProcessValue, std::less<>>& Values() {
  static auto* values = new std::map<std::string, ProcessValue, std::less<>>;
  return *values;
}

}  // namespace

ProcessValue FindProcessValue(std::string_view name) {
  std::lock_guard lock(ValuesLock());
  auto found = Values().find(name);
  return found == Values().end() ? nullptr : found->second;
}

void KeepProcessValue(std::string_view name, std::vector<BYTE> bytes) {
  auto value = std::make_shared<const std::vector<BYTE>>(std::move(bytes));
  std::lock_guard lock(ValuesLock());
  Values()[std::string(name)] = std::move(value);
}

}  // namespace plat
