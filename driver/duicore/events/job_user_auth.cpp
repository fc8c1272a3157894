// SaveJobUserAuth: the job's authentication values stored under the job
// owner's per-user key, where the renderer reads them back.
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <plat/winspool.h>
#include <vx/job_user_auth.h>
#include <vx/printer_key_name.h>
#include <vx/printer_names.h>
#include <vx/user_hive.h>

#include <duicore/document_events.h>
#include <duicore/job_id.h>
#include <duicore/module.h>
#include <duicore/print_authentication.h>

namespace vx::duicore {
namespace {

using GetCompanyNameFn = void (*)(LPWSTR buffer, DWORD capacity);
constexpr DWORD kNameChars = 260;

constexpr DWORD kMiddleServerOffset = kUserAuthMiddleServerOemOffset;
// SaveJobUserAuth copies kJobMiddleServerBytes from this offset, so the whole block has to lie
// inside OEMDEV.
static_assert(kMiddleServerOffset + kJobMiddleServerBytes <= sizeof(OEMDEV));

}  // namespace

// Gathers the fields scattered over OEMDEV into one block by the offsets in kUserAuthFields.
// Clearing the block first makes the bytes between fields zero instead of leftover stack content.
void BuildJobUserAuth(const OEMDEV& oemdev, BYTE (&value)[kJobUserAuthBytes]) {
  const BYTE* oem = reinterpret_cast<const BYTE*>(&oemdev);
  std::memset(value, 0, sizeof value);
  for (const UserAuthField& f : kUserAuthFields) std::memcpy(value + f.value_offset, oem + f.oem_offset, f.size);
  const UserAuthField& name = kUserAuthNameField;
  std::memcpy(value + name.value_offset, oem + name.oem_offset, name.size);
  // The 8-bit texts keep their terminators.
  value[246 + 8] = 0;
  // The zeros go in after the copies, which would otherwise overwrite them; 332 + 80 is byte 412,
  // just before the text at 413.
  value[332 + 80] = 0;
  value[413 + 8] = 0;
}

// Stores the blocks through set, then a flag and the identifier. UserAuthSet becomes 1 when at
// least one block was stored and 0 when none was. The result is that of the DriverJobId write
// alone. job_id must have kDriverJobIdBytes readable bytes.
LONG WriteJobUserAuth(HKEY key, const BYTE (&user_auth)[kJobUserAuthBytes], const BYTE* middle_server,
                      const CHAR* job_id, RegSetValueFn set) {
  LONG status = set(key, u"UserAuth", 0, REG_BINARY, user_auth, kJobUserAuthBytes);
  DWORD written = status == ERROR_SUCCESS ? 1 : 0;
  if (middle_server != nullptr) {
    status = set(key, u"UserAuth_MiddleServer", 0, REG_BINARY, middle_server, kJobMiddleServerBytes);
    if (status == ERROR_SUCCESS) written = 1;
  }
  status = set(key, u"UserAuthSet", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&written), sizeof written);
  return set(key, u"DriverJobId", 0, REG_BINARY, reinterpret_cast<const BYTE*>(job_id), kDriverJobIdBytes);
}

// Collects the vendor, driver and printer names for the key path and the values from a fresh PDEV
// copy, then writes them under the job owner's key. It has to run after SendDriverJobId, whose
// kept identifier is stored along with them.
LONG SaveJobUserAuth(HANDLE printer, HDC dc) {
  auto company = BoundExport<GetCompanyNameFn>(LoadUiProcLibrary(), "GetCompanyName");
  if (company == nullptr) return ERROR_INVALID_HANDLE;
  WCHAR vendor[kNameChars] = {};
  company(vendor, kNameChars);
  vendor[kNameChars - 1] = 0;
  WCHAR name[kNameChars] = {}, driver[kDriverNameCapacity] = {};
  GetPrinterNameByHandle(printer, name, kNameChars);
  GetDriverNameByHandle(printer, driver);
  auto pdev = FetchPdev(dc);
  if (!pdev) return ERROR_INVALID_HANDLE;
  const OEMDEV& oem = JobOemDev(*pdev);
  BYTE user_auth[kJobUserAuthBytes];
  BuildJobUserAuth(oem, user_auth);
  // When memory is short the pointer stays null, and WriteJobUserAuth leaves out the middle server
  // value but stores the rest.
  std::unique_ptr<BYTE[]> middle(new (std::nothrow) BYTE[kJobMiddleServerBytes]);
  if (middle) std::memcpy(middle.get(), reinterpret_cast<const BYTE*>(&oem) + kMiddleServerOffset, kJobMiddleServerBytes);
  // The printer part of the key: the name without its leading backslashes,
  // as the renderer finds it for the same job.
  const WCHAR* bare = name;
  while (*bare == u'\\') ++bare;
  WCHAR key_name[kNameChars] = {};
  LONG status = ResolveJobPrinterKeyName(bare, printer, pdev->dwJobId, key_name, kNameChars);
  if (status == ERROR_SUCCESS) {
    // The path reads Software, vendor, driver and key name, separated by backslashes. Only the key
    // name depends on the job.
    const std::u16string path = u"Software\\" + std::u16string(vendor) + u"\\" + driver + u"\\" + key_name;
    HKEY key = nullptr;
    status = OpenJobUserRegKey(printer, pdev->dwJobId, TRUE, path.c_str(), &key);
    if (status == ERROR_SUCCESS) {
      status = WriteJobUserAuth(key, user_auth, middle.get(), KeptDriverJobId(), RegSetValueExW);
      RegCloseKey(key);
    }
  }
  // Clears the authentication values from memory whether or not the key could be written. The
  // early returns above come before these buffers are filled.
  std::memset(user_auth, 0, sizeof user_auth);
  if (middle) std::memset(middle.get(), 0, kJobMiddleServerBytes);
  return status;
}

}  // namespace vx::duicore
