// Whether a document read from a file holds every key a reference holds.
#include <string>

#include <dproc/setting_file.h>

namespace vx::dproc {
namespace {

// The compared length includes the terminator, so a name that is only the beginning of another
// does not match.
bool HasSection(const SettingFile* document, LPCWSTR name) {
  for (const SettingSection* s = document->pFirst; s != nullptr; s = s->pNext)
    if (std::char_traits<char16_t>::compare(s->pszName, name, std::char_traits<char16_t>::length(name) + 1) == 0)
      return true;
  return false;
}

}  // namespace

BOOL SettingFile_HoldsKeysOf(SettingFile* document, const SettingFile* reference, BOOL (*optional)(LPCWSTR section)) {
  if (document == nullptr || reference == nullptr) return FALSE;
  // Serves as the default for a key that is not found. Coming back unchanged means the key is
  // missing, while a key with an empty value counts as held.
  constexpr char16_t kMissing[] = u"\x01";
  WCHAR value[4];
  for (const SettingSection* s = reference->pFirst; s != nullptr; s = s->pNext) {
    // An optional section may be absent as a whole, but once present it needs all the reference's
    // keys.
    if (optional != nullptr && optional(s->pszName) && !HasSection(document, s->pszName)) continue;
    for (const SettingLine* l = s->pFirstLine; l != nullptr; l = l->pNext) {
      if (l->nKind != kSettingKey) continue;
      SettingFile_GetRaw(document, s->pszName, l->pszKey, kMissing, value, 4);
      if (value[0] == kMissing[0] && value[1] == 0) return FALSE;
    }
  }
  return TRUE;
}

}  // namespace vx::dproc
