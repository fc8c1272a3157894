/*
 * Loads small test modules and system libraries through the Windows-style loader calls and checks
 * handles, load counts, paths, symbols and error codes. The test modules answer through the
 * environment variable VX_TEST_MODULE_EVENTS: their DllMain appends a tag and a letter, and the
 * tests read the string as a trace of attaches and detaches. The fixture clears that variable
 * before each test, while load counts are compared with a value taken earlier in the same test.
 * Loads have to be paired with FreeLibrary, because many checks depend on a module being gone.
 */
#include <stdlib.h>

#include <algorithm>

#include "kernel_fixture.h"
#include <plat/modules.h>
#include <vx/bound_export.h>

namespace {

class ModuleTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // The variable belongs to the process, so without this the letters of an earlier test would
    // stand before those of the next one.
    unsetenv("VX_TEST_MODULE_EVENTS");
  }
  static std::string Events() {
    const char* events = getenv("VX_TEST_MODULE_EVENTS");
    return events ? events : "";
  }
  // The backslash form of a test module's host path.
  static std::u16string ModulePath(const char* file) {
    std::u16string path = plat::FromUtf8(std::string(KTEST_MODULE_DIR) + "/" + file);
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return path;
  }
  static std::u16string FileName(HMODULE module) {
    WCHAR buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, buffer, MAX_PATH);
    return std::u16string(buffer, length);
  }
};

}  // namespace

TEST_F(ModuleTest, AttachBindAndDetachByBackslashPath) {
  const std::u16string path = ModulePath("KTEST_OK.DLL");
  // Counts last for the whole process and other tests load the same modules, so the checks below
  // are relative to these values. The lookup ignores case: later lines ask for the same modules in
  // the other case.
  const unsigned loads = plat::ModuleLoadCount("KTEST_OK.DLL"), sibling_loads = plat::ModuleLoadCount("ktest_sib.dll");
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr) << GetLastError();
  // DllMain records its own 'A' first and loads the sibling after that, so oA comes before dA.
  EXPECT_EQ(Events(), "oAdA");  // its DllMain ran and loaded its sibling
  EXPECT_EQ(plat::ModuleLoadCount("ktest_ok.dll"), loads + 1);
  EXPECT_EQ(plat::ModuleLoadCount("KTEST_SIB.DLL"), sibling_loads + 1);

  auto add = vx::BoundExport<int (*)(int, int)>(module, "TestAdd");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(FileName(module), path);
  EXPECT_EQ(vx::BoundExport<const WCHAR* (*)()>(module, "TestOwnPath")(), path);  // also inside DllMain

  EXPECT_EQ(LoadLibraryW(path.c_str()), module);  // counted, not attached again
  EXPECT_EQ(plat::ModuleLoadCount("KTEST_OK.DLL"), loads + 1);
  EXPECT_EQ(GetModuleHandleW(u"ktest_ok.dll"), module);
  // Two loads are open here, so the first free only lowers the count and adds no event; the second
  // one detaches. DllMain records oD before it frees the sibling, which gives oDdD.
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(Events(), "oAdA");
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(Events(), "oAdAoDdD");

  // The handle is stale now: every use is an error, none a crash.
  EXPECT_EQ(GetModuleFileNameW(module, nullptr, 0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(GetProcAddress(module, "TestAdd"), nullptr);
  EXPECT_FALSE(FreeLibrary(module));
  EXPECT_EQ(GetModuleHandleW(u"KTEST_OK.DLL"), nullptr);
  EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x1234)));

  // Loaded again once freed: a new load.
  module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(plat::ModuleLoadCount("KTEST_OK.DLL"), loads + 2);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ModuleTest, AttachAnsweringFalseRefusesTheModule) {
  EXPECT_EQ(LoadLibraryW(ModulePath("KTEST_NO.DLL").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  EXPECT_EQ(Events(), "rArD");  // told to detach, then unloaded
  EXPECT_EQ(GetModuleHandleW(u"KTEST_NO.DLL"), nullptr);
}

TEST_F(ModuleTest, ExportsAreTheModulesOwn) {
  HMODULE module = LoadLibraryW(ModulePath("KTEST_SIB.DLL").c_str());
  ASSERT_NE(module, nullptr);
  // A plain dlsym search also covers the libraries a module depends on, so GetTickCount or malloc
  // could be found that way; this lookup has to keep to the module itself.
  for (const char* name : {"NoSuchExport", "GetTickCount", "malloc"}) {
    // Cleared in each round, so that the error checked below cannot be left over from the round
    // before.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;  // not from the libraries it uses
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  }
  // A pointer value this small is how Windows callers ask for ordinal 1, so it must not be read as
  // a string.
  EXPECT_EQ(GetProcAddress(module, reinterpret_cast<LPCSTR>(1)), nullptr);  // no ordinals
  EXPECT_FALSE(CloseHandle(module));  // modules are freed by FreeLibrary only
  EXPECT_TRUE(FreeLibrary(module));
}

// A module under a drive reports its path in drive form, and code that cuts
// that path after its last backslash finds the sibling beside it.
TEST_F(ModuleTest, DriveFormRoundTrip) {
  std::filesystem::create_directories(HostC("drv"));
  // Both files are needed: on attach KTEST_OK cuts its own path after the last backslash and loads
  // KTEST_SIB.DLL from the folder that remains.
  for (const char* file : {"KTEST_OK.DLL", "KTEST_SIB.DLL"})
    std::filesystem::copy_file(std::string(KTEST_MODULE_DIR) + "/" + file, HostC("drv") / file);
  HMODULE module = LoadLibraryW(u"C:\\drv\\KTEST_OK.DLL");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(FileName(module), u"C:\\drv\\KTEST_OK.DLL");
  // GetModuleHandleW adds no count, so this handle is not freed here; the detach of KTEST_OK
  // releases the sibling.
  HMODULE sibling = GetModuleHandleW(u"KTEST_SIB.DLL");
  ASSERT_NE(sibling, nullptr);
  EXPECT_EQ(plat::ModuleHostPath(sibling), HostC("drv") / "KTEST_SIB.DLL");
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(Events(), "oAdAoDdD");
}

TEST_F(ModuleTest, DataFileLoadsRunNoCode) {
  const std::u16string path = ModulePath("KTEST_SIB.DLL");
  const unsigned loads = plat::ModuleLoadCount("KTEST_SIB.DLL");
  HMODULE data = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(Events(), "");
  EXPECT_EQ(plat::ModuleLoadCount("KTEST_SIB.DLL"), loads);
  EXPECT_TRUE(plat::IsDataFileModule(data));
  EXPECT_EQ(plat::ModuleHostPath(data), std::filesystem::path(KTEST_MODULE_DIR) / "KTEST_SIB.DLL");
  // GetProcAddress answers null for a data-file module even for a name the file does export;
  // ModuleSymbol still finds that name.
  EXPECT_EQ(GetProcAddress(data, "TestAdd"), nullptr);
  EXPECT_NE(plat::ModuleSymbol(data, "TestAdd"), nullptr);

  // A full load is a module of its own; a data-file load of a loaded module
  // shares it.
  HMODULE full = LoadLibraryW(path.c_str());
  EXPECT_NE(full, data);
  EXPECT_FALSE(plat::IsDataFileModule(full));
  EXPECT_EQ(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE), full);
  EXPECT_EQ(plat::ModuleLoadCount("KTEST_SIB.DLL"), loads + 1);
  // The data-file load above returned the full module and counted as a second load of it, so it
  // takes two frees.
  EXPECT_TRUE(FreeLibrary(full));
  EXPECT_TRUE(FreeLibrary(full));
  EXPECT_TRUE(FreeLibrary(data));
  EXPECT_EQ(Events(), "dAdD");
}

TEST_F(ModuleTest, SystemModulesAndTheProgram) {
  HMODULE kernel = LoadLibraryW(u"Kernel32.dll");
  ASSERT_NE(kernel, nullptr);
  EXPECT_EQ(vx::BoundExport<DWORD (*)()>(kernel, "GetTickCount"), &GetTickCount);
  EXPECT_EQ(GetProcAddress(kernel, "NoSuchFunction"), nullptr);
  EXPECT_TRUE(FreeLibrary(kernel));

  HMODULE program = GetModuleHandleW(nullptr);
  ASSERT_NE(program, nullptr);
  const std::u16string name = FileName(nullptr);
  EXPECT_EQ(name, FileName(program));
  EXPECT_TRUE(name.ends_with(u"\\platform_kernel_test")) << plat::ToUtf8(name);

  WCHAR small[5];
  // With room for 5 units the call writes 4 characters and the terminator, and returns the buffer
  // size instead of a length.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);  // cut to fit and terminated
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::u16string(small), name.substr(0, 4));
}

// A system name by its full path in the system folder is the same module as
// the bare name; a withheld system module loads by neither.
TEST_F(ModuleTest, SystemModulesByTheirSystemFolderPathAndWithheld) {
  WCHAR folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  const std::u16string spool_path = std::u16string(folder, length) + u"\\WINSPOOL.DRV";
  HMODULE by_path = LoadLibraryW(spool_path.c_str());
  ASSERT_NE(by_path, nullptr);
  EXPECT_EQ(GetModuleHandleW(u"winspool.drv"), by_path);
  EXPECT_NE(GetProcAddress(by_path, "XcvDataW"), nullptr);
  EXPECT_TRUE(FreeLibrary(by_path));
  EXPECT_EQ(GetModuleHandleW(u"winspool.drv"), nullptr) << "the path's load was the only one";
  EXPECT_EQ(LoadLibraryW(u"C:\\Windows\\NOSUCH.DLL"), nullptr);

  const std::u16string inet_path = std::u16string(folder, length) + u"\\wininet.dll";
  // Names are matched without regard to case: withheld as WinInet.dll, refused as wininet.dll.
  // This lasts until the call with false below, which the final load of this test needs.
  plat::WithholdSystemModule("WinInet.dll", true);
  EXPECT_EQ(LoadLibraryW(u"wininet.dll"), nullptr);
  EXPECT_EQ(LoadLibraryW(inet_path.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  plat::WithholdSystemModule("wininet.dll", false);
  HMODULE inet = LoadLibraryW(inet_path.c_str());
  ASSERT_NE(inet, nullptr);
  EXPECT_NE(GetProcAddress(inet, "InternetCrackUrlW"), nullptr);
  EXPECT_TRUE(FreeLibrary(inet));
}

TEST_F(ModuleTest, HostProgramPathIsASettingOfTheProgramOnly) {
  const std::u16string own = FileName(nullptr);
  HMODULE module = LoadLibraryW(ModulePath("KTEST_OK.DLL").c_str());
  ASSERT_NE(module, nullptr);
  const std::u16string module_name = FileName(module);

  plat::SetHostProgramPath(u"C:\\Office\\EXCEL.EXE");
  EXPECT_EQ(FileName(nullptr), u"C:\\Office\\EXCEL.EXE");
  EXPECT_EQ(FileName(GetModuleHandleW(nullptr)), u"C:\\Office\\EXCEL.EXE");
  EXPECT_EQ(FileName(module), module_name);  // modules keep their own paths
  WCHAR small[4];
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 4u);  // the same cut protocol
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::u16string(small), u"C:\\");

  // An empty path brings back the program's real one. Leaving the setting in place would change
  // what FileName(nullptr) gives to other tests in this process.
  plat::SetHostProgramPath({});
  EXPECT_EQ(FileName(nullptr), own);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ModuleTest, MissingModules) {
  for (const char16_t* name : {u"C:\\none\\X.DLL", u"NOSUCHMODULE.DLL", u"\\\\server\\share\\X.DLL"}) {
    EXPECT_EQ(LoadLibraryW(name), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  }
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the load tries the file.
  std::ofstream(HostC("junk.dll")) << "not a module";
  EXPECT_EQ(LoadLibraryW(u"C:\\junk.dll"), nullptr);
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}
