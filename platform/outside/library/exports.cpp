// The 13 exports of VORMEX_O.DLL (plat/device_access.h).
#include <cstdio>
#include <cstring>
#include <map>
#include <new>

#include <plat/device_access.h>
#include <plat/device_access_wire.h>

#include "access_calls.h"
#include "tls_exchange.h"

// Offers the device-access calls as C functions over the vxo wire helpers. DLAPIAccessInit trades
// a version, code and flag for a token and returns it in a heap handle; the calls that take that
// handle send the token and leave their error detail in it, until DLAPIAccessEnd frees it. The
// configuration check and the access call itself have no handle and use the library's shared
// detail buffer. Calls that fill a block end its texts and clamp its counts before returning
// success.
#define VXO_EXPORT extern "C" __attribute__((visibility("default")))

namespace vxo {
namespace {

namespace wire = plat::outside::dlapi;

// The token is pasted into a header line of later calls, so only 1 to 64 hex digits pass; a line
// break in it would start another header.
bool IsToken(const std::string& token) {
  if (token.empty() || token.size() > 64) return false;
  for (const char c : token)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A language code goes into a header: letters, digits, '_' and '-' only.
bool IsLanguageCode(const CHAR* code, std::string* out) {
  // Reads at most 31 bytes, so the code need not be terminated within them; a longer one is cut to
  // its first 31 characters rather than refused.
  const size_t length = strnlen(code, 31);
  out->assign(code, length);
  if (out->empty()) return false;
  for (const char c : *out)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

// A null text becomes an empty one, so its line is still sent, with an empty value.
std::string Text(LPCSTR text) { return text != nullptr ? std::string(text) : std::string(); }

// The six lines are written whatever the kind of login. AppendLine encodes the values, so a line
// break inside a password cannot start a line of its own.
void AppendLogin(std::string* body, const DLAPILoginData& login) {
  wire::AppendLine(body, "kind", std::to_string(login.lKind));
  wire::AppendLine(body, "user", Text(login.pszUser));
  wire::AppendLine(body, "password", Text(login.pszPassword));
  wire::AppendLine(body, "department", Text(login.pszDepartment));
  wire::AppendLine(body, "departmentpassword", Text(login.pszDepartmentPassword));
  wire::AppendLine(body, "server", std::to_string(login.wServer));
}

// Writes the form key, the form's tag and one "value." line for each usable entry; without values
// only the form key is sent.
void AppendAnswers(std::string* body, LPCSTR form_key, const MiddleServerValueList* values) {
  wire::AppendLine(body, "form", form_key);
  if (values == nullptr) return;
  wire::AppendLine(body, "tag", Text(values->pszFormTag));
  // The caller's count is capped at the array's length, so the loop stays inside Entries.
  const int count = values->wCount < kMiddleServerListEntries ? values->wCount : kMiddleServerListEntries;
  for (int i = 0; i < count; ++i) {
    const MiddleServerValueEntry& entry = values->Entries[i];
    // Entries without a key or a first value are passed over, and of several values only the first
    // is sent.
    if (entry.pszKey == nullptr || entry.wValueCount == 0 || entry.pszValues[0] == nullptr) continue;
    // AppendLine encodes the value only, so the key is encoded here: "a b" goes out as
    // "value.a%20b", and a '=' in a key cannot be taken for the separator.
    wire::AppendLine(body, std::string("value.") + wire::PercentEncode(entry.pszKey), entry.pszValues[0]);
  }
}

}  // namespace
}  // namespace vxo

using vxo::AccessHandle;

VXO_EXPORT int DLAPIConfigurationCheck(double version, double revision, LPCSTR host, DLAPIConfiguration* out) {
  if (out == nullptr || host == nullptr) return kDlapiFailure;
  // Cleared before the call, so a failure from here on leaves zeros and not the caller's old
  // bytes.
  std::memset(out, 0, sizeof *out);
  char header[96];
  // Versions 1.5 and 2 are sent as "1.50/2.00".
  std::snprintf(header, sizeof header, "X-Dlapi-Version: %.2f/%.2f\r\n", version, revision);
  std::string answer;
  const int result = vxo::Call(host, "GET", "/dlapi/configuration", header, nullptr, vxo::LibraryDetail(), &answer);
  if (result != kDlapiSuccess) return result;
  if (answer.size() != sizeof *out) return kDlapiFailure;
  std::memcpy(out, answer.data(), sizeof *out);
  return kDlapiSuccess;
}

// Gives a handle that the caller must release with DLAPIAccessEnd, or null on any failure; the
// detail of a refusal is then read with DLAPIGetErrorDetail(nullptr). The two unnamed numbers are
// ignored.
VXO_EXPORT void* DLAPIAccessInit(double version, int, int, LPCSTR host, WORD code, BYTE flag) {
  if (host == nullptr) return nullptr;
  char headers[160];
  std::snprintf(headers, sizeof headers, "X-Dlapi-Version: %.2f\r\nX-Dlapi-Code: %u\r\nX-Dlapi-Flag: %u\r\n", version,
                unsigned(code), unsigned(flag));
  std::string answer;
  if (vxo::Call(host, "GET", "/dlapi/access", headers, nullptr, vxo::LibraryDetail(), &answer) != kDlapiSuccess)
    return nullptr;
  std::map<std::string, std::string> lines;
  // A missing token line makes lines["token"] an empty string, which IsToken refuses.
  if (!plat::outside::dlapi::ParseLines(answer, &lines) || !vxo::IsToken(lines["token"])) return nullptr;
  auto* handle = new (std::nothrow) AccessHandle;
  if (handle == nullptr) return nullptr;
  handle->host = host;
  handle->token = lines["token"];
  return handle;
}

// The handle is freed even when the device refuses or cannot be reached, so it must not be used
// again whatever the result; a detail pointer taken from it ends with it.
VXO_EXPORT int DLAPIAccessEnd(void* access) {
  auto* handle = static_cast<AccessHandle*>(access);
  if (handle == nullptr) return kDlapiFailure;
  const int result = vxo::HandleCall(handle, "POST", "/dlapi/end", "", nullptr, nullptr);
  delete handle;
  return result;
}

// The pointer leads into the handle's own buffer, which the next call on that handle clears; a
// caller that needs the text longer must copy it.
VXO_EXPORT LPCSTR DLAPIGetErrorDetail(void* access) {
  auto* handle = static_cast<AccessHandle*>(access);
  return handle != nullptr ? handle->detail : vxo::LibraryDetail();
}

VXO_EXPORT int DLAPIGetAuthCapability(void* access, DLAPIAuthCapability* out) {
  const int result =
      vxo::BlockCall(static_cast<AccessHandle*>(access), "/dlapi/capability", "", out, sizeof(DLAPIAuthCapability));
  // Only a success is touched: after a failure `out` may be null.
  if (result == kDlapiSuccess) vxo::Terminate(out);
  return result;
}

// A form key selects the middle-server login, and `login` is then ignored. With neither given, an
// empty body is still posted and the device decides.
VXO_EXPORT int DLAPILogin(void* access, const DLAPILoginData* login, LPCSTR form_key,
                          const MiddleServerValueList* values) {
  std::string body;
  body.reserve(16 * 1024);  // one allocation: no copy of a secret is left behind by growth
  if (form_key != nullptr)
    vxo::AppendAnswers(&body, form_key, values);
  else if (login != nullptr)
    vxo::AppendLogin(&body, *login);
  return vxo::HandleCall(static_cast<AccessHandle*>(access), "POST", "/dlapi/login", "", &body, nullptr);
}

// Ends the login but keeps the handle, which still needs DLAPIAccessEnd.
VXO_EXPORT int DLAPILogout(void* access) {
  return vxo::HandleCall(static_cast<AccessHandle*>(access), "POST", "/dlapi/logout", "", nullptr, nullptr);
}

// Bound by the session, never called: no device service answers them.
VXO_EXPORT int DLAPIGetDeviceInfo(void*, void*) { return kDlapiFailure; }
VXO_EXPORT int DLAPIGetDeviceInfoDetail(void*, void*) { return kDlapiFailure; }

VXO_EXPORT int DLAPIGetPrinterEncryptionSetting(void* access, DLAPIEncryptionSetting* out) {
  const int result =
      vxo::BlockCall(static_cast<AccessHandle*>(access), "/dlapi/encryption", "", out, sizeof(DLAPIEncryptionSetting));
  if (result == kDlapiSuccess) out->szKind[31] = 0, out->szPassphrase[31] = 0;
  return result;
}

VXO_EXPORT int DLAPIGetDevicePermanentSetting(void* access, LONG kind, void* out) {
  // The kind alone fixes how many bytes are written to `out`, so the caller's buffer must fit that
  // kind's block. An unknown kind has size 0 and is refused before `out` is touched.
  const size_t size = DlapiPermanentBlockSize(kind);
  if (size == 0) return kDlapiFailure;
  const int result =
      vxo::BlockCall(static_cast<AccessHandle*>(access), "/dlapi/permanent/" + std::to_string(kind), "", out, size);
  if (result != kDlapiSuccess) return result;
  if (kind == kDlapiPermanentFlags) {
    auto* block = static_cast<DLAPIPermanentFlags*>(out);
    block->szState1088[31] = 0, block->szState1652[31] = 0;
  } else {
    auto* block = static_cast<DLAPIPermanentEntryList*>(out);
    if (block->wCount > 20) block->wCount = 20;
    // Every entry is ended, also those past the count, so reading beyond wCount still meets
    // terminated texts.
    for (DLAPIPermanentEntry& entry : block->Entries) entry.szState[31] = 0;
  }
  return result;
}

VXO_EXPORT int DLAPIGetFileInfo(void* access, LONG kind, const DLAPIFileInfoRequest* request, void* out) {
  const size_t size = DlapiFileInfoBlockSize(kind);
  // Without a request nothing is sent and `out` keeps its old content; BlockCall would have
  // cleared it.
  if (size == 0 || request == nullptr) return kDlapiFailure;
  char header[128];
  std::snprintf(header, sizeof header, "X-Dlapi-Request: %u,%u,%u,%u\r\n", request->dwReserved0, request->dwFirst,
                request->dwMost, request->dwReserved3);
  const int result =
      vxo::BlockCall(static_cast<AccessHandle*>(access), "/dlapi/fileinfo/" + std::to_string(kind), header, out, size);
  if (result != kDlapiSuccess) return result;
  // The kind that chose the size also chooses the layout; the two must agree, or the texts would
  // be ended at the wrong offsets.
  if (kind == kDlapiFileInfoProfiles) {
    auto* block = static_cast<DeviceProfileFileBlock*>(out);
    if (block->wCount > kDeviceProfileFileEntries) block->wCount = kDeviceProfileFileEntries;
    for (auto& entry : block->Entries) entry.szColorSpace[sizeof entry.szColorSpace - 1] = 0;
  } else {
    auto* block = static_cast<DLAPICopyProtectInfo*>(out);
    if (block->dwCount > 8) block->dwCount = 8;
    for (auto& text : block->szTexts) text[sizeof text - 1] = 0;
  }
  return result;
}

VXO_EXPORT int DLAPIGetMiddleServerSetting(void* access, const CHAR* language, MiddleServerForm* out) {
  if (out == nullptr) return kDlapiFailure;
  // BlockCall clears the form too, but a refused language code returns before reaching it.
  std::memset(out, 0, sizeof *out);
  std::string code;
  if (language == nullptr || !vxo::IsLanguageCode(language, &code)) return kDlapiFailure;
  const int result = vxo::BlockCall(static_cast<AccessHandle*>(access), "/dlapi/middleserver",
                                    "X-Dlapi-Language: " + code + "\r\n", out, sizeof *out);
  if (result == kDlapiSuccess) vxo::Terminate(out);
  return result;
}
