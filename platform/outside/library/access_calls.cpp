// One call of the device-access library on the wire.
#include "access_calls.h"

#include <cstring>
#include <map>

#include <plat/device_access_wire.h>

#include "tls_exchange.h"

namespace vxo {
namespace {

// Turns one library call into an HTTP/1.1 request and the answer into a result code. Call builds
// the text, hands it to Exchange and maps any status but 200 through FailureResult, which may fill
// the caller's detail buffer. HandleCall adds the handle's host and token, and BlockCall builds on
// it for answers of fixed size. Those blocks are raw bytes from the device, so the Terminate
// overloads must run before their texts or counts are used.
void SetDetail(char* detail, const std::string& text) {
  std::memset(detail, 0, kDlapiErrorDetailBytes);
  std::memcpy(detail, text.data(), std::min(text.size(), kDlapiErrorDetailBytes - 1));
}

// The result of a failure reply: 4 only with a detail, never 0.
int FailureResult(const std::string& body, char* detail) {
  std::map<std::string, std::string> lines;
  if (!plat::outside::dlapi::ParseLines(body, &lines)) return kDlapiFailure;
  const auto result = lines.find("result");
  const auto key = lines.find("detail");
  if (result == lines.end() || result->second == "0") return kDlapiFailure;
  if (result->second == "4") {
    if (key == lines.end() || key->second.empty()) return kDlapiFailure;
    SetDetail(detail, key->second);
    return kDlapiErrorDetail;
  }
  // "7" gives 7; "abc" reads as 0 and "04" as a 4 without its detail, so both become the plain
  // failure.
  const int value = std::atoi(result->second.c_str());
  return value > 0 && value != kDlapiErrorDetail ? value : kDlapiFailure;
}

// N is deduced from the array itself, so a pointer does not compile; a text that fills its field
// loses its last byte.
template <size_t N>
void End(char (&text)[N]) {
  text[N - 1] = 0;
}

// Clamps a count of 200 to 20, but ends the texts of every item, counted or not.
void Terminate(MiddleServerItemList* list) {
  if (list->byCount > 20) list->byCount = 20;
  for (MiddleServerItem& item : list->Items) End(item.szKey), End(item.szLabel);
}

void Terminate(MiddleServerTextRecord* record) {
  End(record->szDefault), End(record->szText257), End(record->szText289);
}

void Terminate(MiddleServerField* field) {
  End(field->szLabel), End(field->szText65), End(field->szKey), End(field->szText355);
  End(field->szDefaultText), End(field->szYesLabel), End(field->szNoLabel);
  End(field->szMonth), End(field->szDay), End(field->szHour), End(field->szMinute);
  End(field->szZoneHours), End(field->szZoneMinutes), End(field->szFixedText), End(field->szDefaultItem);
  Terminate(&field->List);
  if (field->byChosenCount > 20) field->byChosenCount = 20;
  for (auto& text : field->szChosen) End(text);
  Terminate(&field->MultiList);
  Terminate(&field->Text9);
  Terminate(&field->Text10);
}

}  // namespace

// One buffer serves the whole library: the next call made without a handle clears it.
char* LibraryDetail() {
  static char detail[kDlapiErrorDetailBytes];
  return detail;
}

int Call(const std::string& host, const std::string& method, const std::string& path, const std::string& headers,
         std::string* body, char* detail, std::string* answer) {
  std::memset(detail, 0, kDlapiErrorDetailBytes);
  if (!plat::outside::dlapi::IsHostText(host)) return kDlapiFailure;
  std::string request;
  // The body may carry a password, so room is taken up front; growing would leave a copy in freed
  // memory that Wipe does not reach.
  request.reserve(512 + headers.size() + (body != nullptr ? body->size() : 0));
  request.append(method).append(" ").append(path).append(" HTTP/1.1\r\nHost: ").append(host);
  request.append("\r\nConnection: close\r\n").append(headers);
  // A POST without a body, such as the logout, still declares a length of 0.
  if (method == "POST") request.append("Content-Length: ").append(std::to_string(body ? body->size() : 0)).append("\r\n");
  request.append("\r\n");
  if (body != nullptr) request.append(*body);
  Reply reply;
  const bool replied = Exchange(host, request, &reply);
  // Both copies of the body are cleared before the result is looked at, so a failed exchange
  // leaves none either; the caller's string comes back empty.
  Wipe(&request);
  if (body != nullptr) Wipe(body);
  if (!replied) return kDlapiFailure;
  if (reply.status != 200) return FailureResult(reply.body, detail);
  if (answer != nullptr) *answer = std::move(reply.body);
  return kDlapiSuccess;
}

int HandleCall(AccessHandle* handle, const std::string& method, const std::string& path, const std::string& headers,
               std::string* body, std::string* answer) {
  if (handle == nullptr) return kDlapiFailure;
  return Call(handle->host, method, path, "X-Dlapi-Token: " + handle->token + "\r\n" + headers, body,
              handle->detail, answer);
}

int BlockCall(AccessHandle* handle, const std::string& path, const std::string& headers, void* out, size_t size) {
  if (out == nullptr) return kDlapiFailure;
  std::memset(out, 0, size);
  std::string answer;
  const int result = HandleCall(handle, "GET", path, headers, nullptr, &answer);
  if (result != kDlapiSuccess) return result;
  // A shorter or longer answer is refused whole, so no partly filled block reaches the caller.
  if (answer.size() != size) return kDlapiFailure;
  std::memcpy(out, answer.data(), size);
  return kDlapiSuccess;
}

void Terminate(DLAPIAuthCapability* capability) {
  End(capability->szAuthType), End(capability->szAccountTrack);
  if (capability->wServerCount > kDlapiMaxServers) capability->wServerCount = kDlapiMaxServers;
  for (DLAPIAuthServer& server : capability->Servers) End(server.szName);
}

void Terminate(MiddleServerForm* form) {
  End(form->szKey), End(form->szTag);
  if (form->wCount > kMiddleServerFormFields) form->wCount = kMiddleServerFormFields;
  for (MiddleServerField& field : form->Fields) Terminate(&field);
}

}  // namespace vxo
