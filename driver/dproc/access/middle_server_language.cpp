// The language code of the middle-server form, and fetching the form.
#include <cstring>

#include <plat/codepage.h>
#include <plat/text.h>

#include <dproc/common_helpers.h>
#include <dproc/device_access.h>

#include <dproc/session_record.h>

namespace vx::dproc {
namespace {

// The library's language codes, in its order.
const char* const kLanguageCodes[] = {
    "Ja", "En", "De", "Fr", "It", "Nl", "Es", "Da", "Cs", "Pt", "Sv", "No", "Fi", "Hu", "El", "Tr", "Zh_Tw",
    "Zh_Cn", "Ko", "Ru", "Hr", "Uk", "Ro", "Sl", "Ar", "Th", "Ms", "Pl",
    "aa", "ab", "af", "am", "as", "ay", "az", "ba", "be", "bg", "bh", "bi", "bn", "bo", "br", "ca", "co", "cy",
    "dz", "eo", "et", "eu", "fa", "fj", "fo", "fy", "ga", "gd", "gl", "gn", "gu", "ha", "he", "hi", "hy", "ia",
    "id", "ie", "ik", "is", "iu", "jw", "ka", "kk", "kl", "km", "kn", "ks", "ku", "ky", "la", "ln", "lo", "lt",
    "lv", "mg", "mi", "mk", "ml", "mn", "mo", "mr", "mt", "my", "na", "ne", "oc", "om", "or", "pa", "ps", "qu",
    "rm", "rn", "rw", "sa", "sd", "sg", "sh", "si", "sk", "sm", "sn", "so", "sq", "sr", "ss", "st", "su", "sw",
    "ta", "te", "tg", "ti", "tk", "tl", "tn", "to", "ts", "tt", "tw", "ug", "ur", "uz", "vi", "vo", "wo", "xh",
    "yi", "yo", "za", "zu", "Other"};
// Adding or removing a code stops the build until this count is changed with it.
static_assert(sizeof kLanguageCodes / sizeof kLanguageCodes[0] == 141);

}  // namespace

// Turns a language tag into the spelling used in the table. The code is zeroed first, so a null
// tag gives an empty one.
void MiddleServerLanguageCode(LPCSTR tag, CHAR (&code)[32]) {
  std::memset(code, 0, sizeof code);
  if (tag == nullptr) return;
  const char* chosen = tag;
  // These two tags need their own cases: they have a hyphen where the table has an underscore, so
  // the search below would not match them.
  if (lstrcmpA(tag, "ZH-TW") == 0) {
    chosen = "Zh_Tw";
  } else if (lstrcmpA(tag, "ZH-CN") == 0) {
    chosen = "Zh_Cn";
  } else {
    // Case is ignored, so "EN" comes out as "En". A tag that matches no entry is passed on
    // unchanged.
    for (const char* entry : kLanguageCodes)
      if (lstrcmpiA(tag, entry) == 0) {
        chosen = entry;
        break;
      }
  }
  // At most 31 bytes are copied, which keeps the terminator.
  std::memcpy(code, chosen, strnlen(chosen, sizeof code - 1));
}

BOOL FetchMiddleServerSetting(DeviceAccessSession* session, MiddleServerForm* form) {
  if (session == nullptr || session->hLibrary == nullptr || form == nullptr) return FALSE;
  const DeviceModel* model = ModuleDeviceModel();
  CHAR tag[64] = {};
  // The size given leaves out the last byte of the zeroed buffer, so the tag stays terminated.
  WideCharToMultiByte(CP_ACP, 0, GetLangTagString(model != nullptr ? model->nCountry : 0), -1, tag, sizeof tag - 1,
                      nullptr, nullptr);
  CHAR code[32];
  MiddleServerLanguageCode(tag, code);
  const int result = DeviceAccessTable().GetMiddleServerSetting(session->hAccess, code, form);
  // The result is recorded on failure as well as on success, before it is reduced to a BOOL.
  RecordResult(session, result);
  return result == kDlapiSuccess;
}

}  // namespace vx::dproc
