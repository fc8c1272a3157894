// Choosing the printer font of a text call. A TrueType face is printed in a
// device font when the job's substitution table names the face (by the byte
// sum of its name), the string's characters are all in the device font and
// the two have the same character set; else the face is downloaded.
#include <cstring>

#include "registry/ansi_text.h"
#include "text/cp932_repertoire.h"
#include "text/text_encoding.h"
#include "text/text_font_choice.h"

namespace {

constexpr int kSubstitutionEntries = 27;

BYTE StyleByte(bool bold, bool italic) { return bold && italic ? 4 : italic ? 2 : bold ? 1 : 0; }

WORD SymbolSetOfCharSet(BYTE char_set) {
  if (char_set == SYMBOL_CHARSET) return 621;
  if (char_set == SHIFTJIS_CHARSET) return 619;
  return 629;
}

const WCHAR* FamilyName(const IFIMETRICS* ifi) {
  if (ifi->dpwszFamilyName < static_cast<PTRDIFF>(sizeof(IFIMETRICS)) ||
      static_cast<ULONG>(ifi->dpwszFamilyName) >= ifi->cjThis)
    return u"";
  return reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFamilyName);
}

void AnsiFamilyName(const IFIMETRICS* ifi, char (&out)[64]) {
  const int code_page = ifi->jWinCharSet == ANSI_CHARSET ? 1252 : ifi->jWinCharSet == SHIFTJIS_CHARSET ? 932 : -1;
  const WCHAR* family = FamilyName(ifi);
  const size_t room = (ifi->cjThis - static_cast<ULONG>(ifi->dpwszFamilyName)) / 2;
  int length = 0;
  while (size_t(length) < room && family[length] != 0) ++length;
  const int n = WideToAnsi(family, length, out, sizeof out - 1, code_page);
  out[n >= 0 && n < int(sizeof out) ? n : sizeof out - 1] = 0;
}

// Whether every character of the string can be printed in a device font of
// the face's character set. The ANSI fonts hold code page 1252 and nothing
// else: a character without a code there would print as a stand-in, so the
// face goes as a download instead.
bool CharactersFit(STROBJ* text, DWORD code_page, BYTE char_set) {
  if (text->pwszOrg == nullptr) return false;
  for (ULONG i = 0; i < text->cGlyphs; ++i) {
    const WCHAR c = text->pwszOrg[i];
    if (char_set == SHIFTJIS_CHARSET) {
      if (!IsCp932Char(c)) return false;
    } else if (code_page != 1252 && c > 0xFF) {
      return false;
    }
  }
  return char_set != ANSI_CHARSET || HasCodePageCodes(text->pwszOrg, text->cGlyphs, 1252);
}

// The device font standing in for the face, or none.
DeviceFontEntry* Substitute(PDEV* pdev, FONTOBJ* font, STROBJ* text, const TextFontChoice& face, ULONG* index) {
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  const IFIMETRICS* ifi = face.ifi;
  const int entries = oem.SubFontEntryNum < kSubstitutionEntries ? oem.SubFontEntryNum : kSubstitutionEntries;
  const LONG checksum = FaceNameChecksum(face.ansiName);
  int j = 0;
  while (j < entries && oem.SubTTFontNameNumber[j] != checksum) ++j;
  if (j == entries || oem.bySubPrnFontIndex[j] == 0) return nullptr;
  if (!CharactersFit(text, STROBJ_dwGetCodePage(text), ifi->jWinCharSet)) return nullptr;
  const bool bold = (font->flFontType & FO_SIM_BOLD) || (ifi->fsSelection & FM_SEL_BOLD);
  const bool italic = (font->flFontType & FO_SIM_ITALIC) || (ifi->fsSelection & FM_SEL_ITALIC);
  *index = (ULONG(oem.bySubPrnFontIndex[j]) - 1) * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
  DeviceFontEntry* entry = DeviceFontOf(pdev, *index + 1);
  if (entry == nullptr || entry->pIfi == nullptr || entry->pIfi->jWinCharSet != ifi->jWinCharSet) return nullptr;
  return entry;
}

bool MaySubstitute(PDEV* pdev, STROBJ* text, const IFIMETRICS* ifi, bool glyph_index) {
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  const DWORD code_page = STROBJ_dwGetCodePage(text);
  return oem.nTTFont == 0 && oem.SubFontEntryNum != 0 && !glyph_index &&
         (code_page == 0 || code_page == 932 || code_page == 1252 || (ifi->flInfo & FM_INFO_DSIG));
}

}  // namespace

LONG FaceNameChecksum(const char* ansi_name) {
  const auto* p = reinterpret_cast<const BYTE*>(ansi_name);
  if (*p == '@') ++p;
  LONG sum = 0;
  while (*p != 0) sum += *p++;
  return sum;
}

TextFontChoice ChooseTextFont(PDEV* pdev, FONTOBJ* font, STROBJ* text, bool glyph_index) {
  TextFontChoice choice;
  if (font == nullptr) return choice;
  IFIMETRICS* ifi = FONTOBJ_pifi(font);
  choice.outlinePostScript = (font->flFontType & FO_POSTSCRIPT) || (ifi != nullptr && (ifi->flInfo & FM_INFO_TECH_TYPE1));
  if ((font->flFontType & FO_TYPE_DEVICE) && DeviceFontOf(pdev, font->iFace) != nullptr) {
    choice.device = DeviceFontOf(pdev, font->iFace);
    if (choice.device->pIfi == nullptr) return choice;
    choice.kind = TextFontKind::kDevice;
    choice.deviceIndex = font->iFace - 1;
    choice.ifi = choice.device->pIfi;
    choice.unitsPerEm = choice.ifi->fwdUnitsPerEm;
    choice.symbolSet = choice.device->wSymbolSet;
    return choice;
  }
  const bool truetype = (font->flFontType & FO_TYPE_TRUETYPE) != 0;
  if (ifi == nullptr || (!truetype && !choice.outlinePostScript)) return choice;
  choice.ifi = ifi;
  choice.unitsPerEm = ifi->fwdUnitsPerEm;
  choice.symbolSet = SymbolSetOfCharSet(ifi->jWinCharSet);
  choice.simStyle = StyleByte(font->flFontType & FO_SIM_BOLD, font->flFontType & FO_SIM_ITALIC);
  choice.faceStyle = StyleByte(ifi->fsSelection & FM_SEL_BOLD, ifi->fsSelection & FM_SEL_ITALIC);
  AnsiFamilyName(ifi, choice.ansiName);
  choice.vertical = FamilyName(ifi)[0] == u'@';
  choice.kind = TextFontKind::kDownload;
  if (!truetype || !MaySubstitute(pdev, text, ifi, glyph_index)) return choice;
  ULONG index = 0;
  if (DeviceFontEntry* entry = Substitute(pdev, font, text, choice, &index)) {
    choice.kind = TextFontKind::kDevice;
    choice.device = entry;
    choice.deviceIndex = index;
    choice.ifi = entry->pIfi;
    choice.symbolSet = entry->wSymbolSet;
    // The transform is the face's: its em stays the one lengths are measured in.
  }
  return choice;
}
