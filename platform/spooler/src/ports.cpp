// Ports of port monitors: installed into the store and into the registry
// keys their monitors keep.
#include <plat/registry.h>
#include <plat/spool_setup.h>

#include <algorithm>
#include <array>

#include "port_row.h"

namespace plat::spool {
namespace {

// Installs ports for a fixed set of port monitors and looks up installed ones. InstallPort
// resolves the monitor's spelling, checks the setup, then adds a row to the ports table and writes
// the registry keys for that monitor. Lookup and insert both go through a case-folded name key, so
// names differing only in case are the same port. The host-monitor table drives the list of known
// monitors, the host check and the registry value that gets written, so those steps rely on each
// other's checks.
constexpr char16_t kMonitorsKey[] = u"System\\CurrentControlSet\\Control\\Print\\Monitors\\";
constexpr char16_t kLocalMonitor[] = u"Local Port";
constexpr char16_t kWsdMonitor[] = u"WSD Port";
constexpr char16_t kLprMonitor[] = u"LPR Port";
constexpr char16_t kStandardMonitor[] = u"Standard TCP/IP Port";

// The monitors that keep the device's host in one value of the port's key.
struct HostMonitor {
  const char16_t* monitor;
  const char16_t* value;
};
constexpr std::array<HostMonitor, 7> kHostMonitors = {{
    {kStandardMonitor, u"IPAddress"},
    {u"ZVT Port", u"IPAddress"},
    {u"Tavro Port", u"IPAddress"},
    {kLprMonitor, u"Server Name"},
    {u"Tavro Port+", u"IPAddress"},
    {u"Digital Network Port", u"TCP/IP Address"},
    {u"HP Standard TCP/IP Port", u"IPAddress"},
}};

bool Same(std::u16string_view a, std::u16string_view b) { return store::FoldCase(a) == store::FoldCase(b); }

const HostMonitor* FindHostMonitor(std::u16string_view monitor) {
  for (const auto& row : kHostMonitors)
    if (Same(row.monitor, monitor)) return &row;
  return nullptr;
}

// The byte count includes the terminating NUL, as REG_SZ data should: "LPR" is written as (3 + 1)
// * 2 = 8 bytes.
bool SetText(HKEY key, const char16_t* name, const std::u16string& text) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        DWORD((text.size() + 1) * sizeof(WCHAR))) == ERROR_SUCCESS;
}

bool SetDword(HKEY key, const char16_t* name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
         ERROR_SUCCESS;
}

// Opens the key when it already exists, so values are then overwritten in place. The caller owns
// the returned key and must close it; null means failure.
HKEY CreateKey(const std::u16string& path) {
  HKEY key = nullptr;
  return RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
                 ERROR_SUCCESS
             ? key
             : nullptr;
}

// The values the monitor keeps for the port.
bool WriteMonitorValues(const std::u16string& monitor, const PortSetup& setup) {
  // A local port has no key of its own here, so there is nothing to write and that counts as
  // success.
  if (Same(monitor, kLocalMonitor)) return true;
  HKEY key = CreateKey(kMonitorsKey + monitor + u"\\Ports\\" + setup.name);
  if (key == nullptr) return false;
  bool ok = true;
  if (Same(monitor, kWsdMonitor)) {
    ok = SetText(key, u"DeviceID", setup.device_id);
  } else {
    // The lookup cannot be null here: KnownMonitor yields only table monitors, WSD and Local, and
    // the last two are handled above. A monitor added to PortMonitors outside the table needs its
    // own branch before this line.
    ok = SetText(key, FindHostMonitor(monitor)->value, setup.host);
    if (Same(monitor, kStandardMonitor))
      ok = ok && SetText(key, u"HostName", u"") && SetDword(key, u"PortNumber", 9100) && SetDword(key, u"Protocol", 1);
    if (Same(monitor, kLprMonitor)) ok = ok && SetText(key, u"Printer Name", setup.queue);
  }
  // Failures are gathered in `ok` instead of returning early, so the key is closed on each path.
  // After one failed write the && chains skip the rest.
  RegCloseKey(key);
  return ok;
}

// The WSD device's own key with its class and location.
bool WriteWsdDevice(const PortSetup& setup) {
  HKEY key = CreateKey(u"SYSTEM\\CurrentControlSet\\Enum\\" + setup.device_id + u"\\UMB\\" + setup.uuid);
  if (key == nullptr) return false;
  const bool ok = SetText(key, u"Class", u"WSDPrintDevice") && SetText(key, u"LocationInformation", setup.location);
  RegCloseKey(key);
  return ok;
}

// The monitor's name as the platform spells it; empty when unknown.
std::u16string KnownMonitor(std::u16string_view monitor) {
  // The result goes into the registry path and the stored row, so "wsd port" is kept as "WSD Port"
  // whatever the caller typed.
  for (const std::u16string& known : PortMonitors())
    if (Same(known, monitor)) return known;
  return {};
}

DWORD CheckSetup(const std::u16string& monitor, const PortSetup& setup) {
  if (monitor.empty()) return ERROR_UNKNOWN_PORT;
  // The name becomes one component of the registry path, where a backslash would start another key
  // level.
  if (setup.name.empty() || setup.name.size() > kMaxPortName || setup.name.find_first_of(u"\\,") != std::u16string::npos)
    return ERROR_INVALID_PARAMETER;
  if (Same(monitor, kWsdMonitor)) {
    // The device id may hold backslashes inside, since it can span several key levels, but not at
    // either end, where they would leave an empty path component.
    const bool plain_id = !setup.device_id.empty() && setup.device_id.find(u"..") == std::u16string::npos &&
                          setup.device_id.front() != u'\\' && setup.device_id.back() != u'\\';
    // The prefix is matched in any case and at least one character must follow it: "UUID:1"
    // passes, "uuid:" alone does not.
    const bool uuid = setup.uuid.size() > 5 && Same(setup.uuid.substr(0, 5), u"uuid:") &&
                      setup.uuid.find(u'\\') == std::u16string::npos;
    return plain_id && uuid && !setup.location.empty() ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
  }
  // A local port passes without a host because it has no row in the table.
  if (FindHostMonitor(monitor) != nullptr && setup.host.empty()) return ERROR_INVALID_PARAMETER;
  return ERROR_SUCCESS;
}

}  // namespace

std::vector<std::u16string> PortMonitors() {
  std::vector<std::u16string> names;
  for (const auto& row : kHostMonitors) names.emplace_back(row.monitor);
  names.emplace_back(kWsdMonitor);
  names.emplace_back(kLocalMonitor);
  return names;
}

bool LoadPort(store::Session& session, std::u16string_view name, PortRow& out) {
  store::Stmt query(session, "SELECT name, monitor, host, device_id FROM ports WHERE name_key = ?1");
  query.Bind(1, store::FoldCase(name));
  // `out` is left untouched when no port matches.
  if (!query.Step()) return false;
  out = {query.Wide(0), query.Wide(1), query.Wide(2), query.Wide(3)};
  return true;
}

DWORD InstallPort(const PortSetup& setup) {
  const std::u16string monitor = KnownMonitor(setup.monitor);
  if (const DWORD problem = CheckSetup(monitor, setup); problem != ERROR_SUCCESS) return problem;
  store::Session session(store::Session::Mode::Write);
  if (!session.ok()) return session.error();
  PortRow existing;
  // The check runs inside the write session that also does the insert, and returns before anything
  // is written.
  if (LoadPort(session, setup.name, existing)) return ERROR_ALREADY_EXISTS;
  const bool wsd = Same(monitor, kWsdMonitor);
  store::Stmt insert(session, "INSERT INTO ports (name_key, name, monitor, host, device_id) VALUES (?1, ?2, ?3, ?4, ?5)");
  insert.Bind(1, store::FoldCase(setup.name)).Bind(2, setup.name).Bind(3, monitor);
  // A WSD row stores the device id and an empty host; the other monitors store the host and an
  // empty device id.
  insert.Bind(4, wsd ? std::u16string() : setup.host).Bind(5, wsd ? setup.device_id : std::u16string()).Run();
  // The device key is tried only for WSD, and only once the port's own key is written. A failure
  // is handed to the session before Commit, so the result comes from one place.
  if (!WriteMonitorValues(monitor, setup) || (wsd && !WriteWsdDevice(setup))) session.Fail(ERROR_CANTWRITE);
  return session.Commit() ? ERROR_SUCCESS : session.error();
}

}  // namespace plat::spool
