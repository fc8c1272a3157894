// A tiny module for the loader tests, built in three forms. Each call of its
// DllMain appends the module's tag and 'A' (attach) or 'D' (detach) to the
// environment variable VX_TEST_MODULE_EVENTS. KTEST_REFUSE makes the attach
// fail; KTEST_LOADS_SIBLING makes the module load KTEST_SIB.DLL from its own
// folder on attach (cutting its own path after the last backslash, as the
// driver's modules do) and free it on detach.
#include <plat/win.h>
#include <stdlib.h>
#include <vx/export.h>

#include <string>

#define KTEST_STRING2(x) #x
#define KTEST_STRING(x) KTEST_STRING2(x)

namespace {

WCHAR g_own_path[MAX_PATH];
HMODULE g_sibling = nullptr;

void Record(char event) {
  const char* old = getenv("VX_TEST_MODULE_EVENTS");
  std::string text = old ? old : "";
  text += KTEST_STRING(KTEST_TAG);
  text += event;
  setenv("VX_TEST_MODULE_EVENTS", text.c_str(), 1);
}

#ifdef KTEST_LOADS_SIBLING
void LoadSibling() {
  std::u16string path(g_own_path);
  path.erase(path.rfind(u'\\') + 1);
  g_sibling = LoadLibraryW((path + u"KTEST_SIB.DLL").c_str());
}
#endif

}  // namespace

VX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    Record('A');
    GetModuleFileNameW(instance, g_own_path, MAX_PATH);
#ifdef KTEST_LOADS_SIBLING
    LoadSibling();
#endif
#ifdef KTEST_REFUSE
    return FALSE;
#endif
  } else if (reason == DLL_PROCESS_DETACH) {
    Record('D');
    if (g_sibling) FreeLibrary(g_sibling);
  }
  return TRUE;
}

VX_EXPORT int TestAdd(int a, int b) { return a + b; }

// The path DllMain was given for this module by GetModuleFileNameW.
VX_EXPORT const WCHAR* TestOwnPath() { return g_own_path; }
