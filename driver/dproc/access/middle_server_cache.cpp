// "ControlInfo" and "ResetFlag" below the printer's per-user key.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <plat/registry.h>
#include <vx/colour_lists.h>
#include <vx/credential_text.h>
#include <vx/printer_names.h>

#include <dproc/middle_server_cache.h>
#include <dproc/user_registry.h>

#include <dproc/wipe.h>

namespace vx::dproc {
namespace {

// Keeps the middle-server form in the registry as one fixed-size record per user and printer, next
// to a separate DWORD flag. Saving fills a zeroed record, converts the fields, encrypts the tag
// and writes the whole block; loading accepts a block only if its size, magic and version match,
// then undoes those conversions. Both directions find their place through OpenMiddleServerKey,
// which hands the open key to the caller to close.
constexpr WCHAR kSubKey[] = u"\\Middle Server Setting";
constexpr WCHAR kControlInfo[] = u"ControlInfo";
constexpr WCHAR kResetFlag[] = u"ResetFlag";
constexpr int kTagBuffer = 49;

// The open key, closed when it goes.
struct Key {
  HKEY handle = nullptr;
  ~Key() {
    if (handle != nullptr) RegCloseKey(handle);
  }
};

void PutTag(HANDLE printer, MiddleServerControlInfo* record, const CHAR (&tag)[32]) {
  char plain[kTagBuffer + 16] = {};
  // The 16 bytes beyond the limit given to the cipher call stay outside what is copied into the
  // record.
  std::memcpy(plain, tag, strnlen(tag, sizeof tag));
  int length = EncryptUserStringAes(printer, plain, kTagBuffer);
  // A failed or oversized result is stored as length 0 with zero bytes, so the unencrypted tag is
  // not written; GetTag turns length 0 into an empty tag.
  if (length <= 0 || length > kTagBuffer) length = 0, std::memset(plain, 0, sizeof plain);
  std::memcpy(record->FormTag, plain, kTagBuffer);
  record->nFormTagLen = SHORT(length);
}

void GetTag(HANDLE printer, const MiddleServerControlInfo& record, CHAR (&tag)[32]) {
  std::memset(tag, 0, sizeof tag);
  // The length comes from the registry, so it is checked before it sizes the copy: 50 or -1 leaves
  // the tag empty.
  if (record.nFormTagLen <= 0 || record.nFormTagLen > kTagBuffer) return;
  BYTE data[kTagBuffer + 16] = {};
  std::memcpy(data, record.FormTag, size_t(record.nFormTagLen));
  const int plain = DecryptUserStringAes(printer, data, record.nFormTagLen, kTagBuffer);
  // The text is cut at its first null and at 31 characters, so the zeroed last byte still ends it.
  if (plain > 0) std::memcpy(tag, data, std::min(strnlen(reinterpret_cast<char*>(data), size_t(plain)), size_t(31)));
  Wipe(data, sizeof data);
}

}  // namespace

BOOL OpenMiddleServerKey(HANDLE printer, HKEY* key) {
  if (key == nullptr) return FALSE;
  *key = nullptr;
  WCHAR name[kPrinterNameUnits] = {}, driver[kDriverNameCapacity] = {};
  // The path needs the printer's name, so without one there is no key to open.
  if (!GetPrinterNameByHandle(printer, name, kPrinterNameUnits)) return FALSE;
  GetDriverNameByHandle(printer, driver);
  const std::u16string path = UserPrinterKeyPath(ModuleDeviceSettings().vendorName, name, driver) + kSubKey;
  return OpenUserRegistryKey(path.c_str(), key) == ERROR_SUCCESS;
}

LONG SaveMiddleServerControlInfo(HANDLE printer, DWORD stamp, const MiddleServerForm* form) {
  if (form == nullptr) return ERROR_INVALID_PARAMETER;
  auto record = std::make_unique<MiddleServerControlInfo>();
  // The structure is written as raw bytes, so whatever is not filled in below must be zero.
  std::memset(record.get(), 0, sizeof *record);
  std::memcpy(record->Magic, kControlInfoMagic, sizeof record->Magic);
  record->dVersion = kControlInfoVersion;
  record->dwStamp = stamp;
  std::memcpy(record->szFormKey, form->szKey, strnlen(form->szKey, 31));
  record->wCount = form->wCount;
  // wCount is stored unclipped, but only the fields the record has room for are converted.
  const int fields = std::min<int>(form->wCount, kControlInfoFields);
  for (int i = 0; i < fields; ++i) ConvertMiddleServerField(printer, &form->Fields[i], &record->Fields[i]);
  PutTag(printer, record.get(), form->szTag);
  Key key;
  if (!OpenMiddleServerKey(printer, &key.handle)) return ERROR_FILE_NOT_FOUND;
  return RegSetValueExW(key.handle, kControlInfo, 0, REG_BINARY, reinterpret_cast<const BYTE*>(record.get()),
                        sizeof *record);
}

BOOL LoadMiddleServerControlInfo(HANDLE printer, DWORD* stamp, MiddleServerForm* form) {
  Key key;
  if (!OpenMiddleServerKey(printer, &key.handle)) return FALSE;
  auto record = std::make_unique<MiddleServerControlInfo>();
  DWORD type = 0, size = sizeof *record;
  // A longer stored value fails the query and a shorter one fails the size test. On FALSE neither
  // output has been touched.
  if (RegQueryValueExW(key.handle, kControlInfo, nullptr, &type, reinterpret_cast<BYTE*>(record.get()), &size) !=
          ERROR_SUCCESS ||
      size != sizeof *record || std::memcmp(record->Magic, kControlInfoMagic, sizeof record->Magic) != 0 ||
      record->dVersion != kControlInfoVersion)
    return FALSE;
  if (stamp != nullptr) *stamp = record->dwStamp;
  // With a null form the call just tests for a valid record and reads its stamp.
  if (form == nullptr) return TRUE;
  std::memset(form, 0, sizeof *form);
  std::memcpy(form->szKey, record->szFormKey, strnlen(record->szFormKey, 31));
  form->wCount = record->wCount;
  const int fields = std::min<int>(record->wCount, kControlInfoFields);
  for (int i = 0; i < fields; ++i) ConvertControlInfoField(printer, &record->Fields[i], &form->Fields[i]);
  GetTag(printer, *record, form->szTag);
  return TRUE;
}

void DeleteMiddleServerControlInfo(HANDLE printer) {
  Key key;
  // ResetFlag stays as it is; only the record goes.
  if (OpenMiddleServerKey(printer, &key.handle)) RegDeleteValueW(key.handle, kControlInfo);
}

LONG SetMiddleServerResetFlag(HANDLE printer, DWORD value) {
  Key key;
  if (!OpenMiddleServerKey(printer, &key.handle)) return ERROR_FILE_NOT_FOUND;
  // The result is ignored because the value may not exist yet.
  RegDeleteValueW(key.handle, kResetFlag);
  return RegSetValueExW(key.handle, kResetFlag, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

}  // namespace vx::dproc
