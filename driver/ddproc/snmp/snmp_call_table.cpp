// The SNMP call table and its set-up at attach: the system SNMP manager when
// both of its libraries load from the system folder, else the built-in
// client.
#include <plat/kernel.h>

#include <string>

#include <vx/bound_export.h>

#include <ddproc/snmp.h>

namespace vx::ddproc {
namespace {

// Holds the one table of SNMP operations that Snmp() hands out, and fills it from the system's two
// libraries or from the built-in functions. The system entries point into the loaded libraries, so
// unloading these goes together with clearing the table. dwReady becomes nonzero only after a
// successful load and makes later loads return at once; a failed load leaves it 0, so the next
// call starts over. A load must succeed before anything is called through the table.
struct SnmpLayerState {
  SnmpCallTable table{};
  HMODULE hMgmtApi = nullptr;
  HMODULE hSnmpApi = nullptr;
  DWORD dwReady = 0;
};

SnmpLayerState g_layer;

HMODULE LoadSystemLibrary(LPCWSTR name) {
  WCHAR path[MAX_PATH];
  const UINT length = GetSystemDirectoryW(path, MAX_PATH);
  // A length of MAX_PATH or more means the folder did not fit, so path holds no usable text.
  if (length == 0 || length >= MAX_PATH) return nullptr;
  std::u16string full(path, length);
  full += u"\\";
  full += name;
  return LoadLibraryW(full.c_str());
}

// The entries are positional and must follow the member order of SnmpCallTable.
const SnmpCallTable kBuiltIn = {Snmp_MemAlloc, MIB_FreeOverlayInfo, Snmp_OidFree,  Snmp_VarBindFree,
                                Snmp_VarBindListFree, Snmp_Open,  Snmp_Close, Snmp_Request,
                                Snmp_StrToOid};

void FreeLibraries() {
  if (g_layer.hMgmtApi != nullptr) FreeLibrary(g_layer.hMgmtApi);
  if (g_layer.hSnmpApi != nullptr) FreeLibrary(g_layer.hSnmpApi);
  // Null handles keep a second call, such as detach after a failed load, from freeing a library
  // twice.
  g_layer.hMgmtApi = g_layer.hSnmpApi = nullptr;
}

}  // namespace

const SnmpCallTable& Snmp() { return g_layer.table; }

BOOL MIB_LoadSnmpApi() {
  if (g_layer.dwReady != 0) return TRUE;
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  GetVersionExW(&version);
  if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) {
    g_layer.hMgmtApi = LoadSystemLibrary(u"MGMTAPI.DLL");
    g_layer.hSnmpApi = LoadSystemLibrary(u"SNMPAPI.DLL");
  }
  if (g_layer.hMgmtApi == nullptr || g_layer.hSnmpApi == nullptr) {
    // A library that did load stays loaded, unused, until detach.
    g_layer.table = kBuiltIn;
    ++g_layer.dwReady;
    return TRUE;
  }
  SnmpCallTable& table = g_layer.table;
  const HMODULE snmp = g_layer.hSnmpApi;
  const HMODULE mgmt = g_layer.hMgmtApi;
  table.MemAlloc = BoundExport<SnmpUtilMemAllocProc>(snmp, "SnmpUtilMemAlloc");
  table.MemFree = BoundExport<SnmpUtilMemFreeProc>(snmp, "SnmpUtilMemFree");
  table.OidFree = BoundExport<SnmpUtilOidFreeProc>(snmp, "SnmpUtilOidFree");
  table.VarBindFree = BoundExport<SnmpUtilVarBindFreeProc>(snmp, "SnmpUtilVarBindFree");
  table.VarBindListFree = BoundExport<SnmpUtilVarBindListFreeProc>(snmp, "SnmpUtilVarBindListFree");
  table.Open = BoundExport<SnmpMgrOpenProc>(mgmt, "SnmpMgrOpen");
  table.Close = BoundExport<SnmpMgrCloseProc>(mgmt, "SnmpMgrClose");
  table.Request = BoundExport<SnmpMgrRequestProc>(mgmt, "SnmpMgrRequest");
  table.StrToOid =
      version.dwMajorVersion < 5 ? Snmp_StrToOid : BoundExport<SnmpMgrStrToOidProc>(mgmt, "SnmpMgrStrToOid");
  // One missing export rejects the whole set: the built-in client is not substituted here, and the
  // caller gets FALSE with an empty table.
  if (!MIB_IsSnmpReady()) {
    FreeLibraries();
    table = SnmpCallTable{};
    return FALSE;
  }
  ++g_layer.dwReady;
  return TRUE;
}

BOOL MIB_IsSnmpReady() {
  const SnmpCallTable& t = g_layer.table;
  return t.MemAlloc && t.MemFree && t.OidFree && t.VarBindFree && t.VarBindListFree && t.Open && t.Close &&
         t.Request && t.StrToOid;
}

// One call undoes any number of loads, as dwReady never rises above 1.
void MIB_FreeSnmpApi() {
  FreeLibraries();
  g_layer.table = SnmpCallTable{};
  g_layer.dwReady = 0;
}

}  // namespace vx::ddproc
