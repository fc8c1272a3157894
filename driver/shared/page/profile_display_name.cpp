// The display text of a printer-resident colour profile.
#include <string>

#include <vx/device_model.h>
#include <vx/profile_locations.h>

#include <vx/profile_display.h>

namespace vx {
namespace {

constexpr DWORD kLocationNameCapacity = 49;

template <size_t N>
std::u16string Bounded(const WCHAR (&text)[N]) {
  size_t length = 0;
  while (length < N && text[length] != 0) ++length;
  return std::u16string(text, length);
}

// The display name of the model's storage location of that value; empty
// when the model has none.
std::u16string LocationName(LONG value) {
  WCHAR name[kLocationNameCapacity];
  GetLocationDisplayName(value, name, kLocationNameCapacity);
  return name;
}

}  // namespace

BOOL FormatProfileDisplayName(const ColorProfileRef& profile, LPWSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return FALSE;
  const std::u16string profile_name = Bounded(profile.szProfileName);
  std::u16string text = Bounded(profile.szDownloadName);
  if (!profile_name.empty()) text += u" (" + profile_name + u")";
  text.append(u" ").append(LocationName(profile.dwSrcType));
  const size_t length = text.size() < capacity ? text.size() : capacity - 1;
  text.copy(out, length);
  out[length] = 0;
  return TRUE;
}

}  // namespace vx
