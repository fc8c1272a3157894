// The settings document and its parser: sections and lines as linked
// records, each one allocation from the process heap with its texts behind
// it, and the cutting of a text into lines at CR LF.
#include <cstring>

#include <plat/error.h>
#include <plat/memory.h>

#include <dproc/setting_file.h>

#include "setting_index.h"

namespace vx::dproc {
namespace {

// Only space and tab count; a lone CR or LF inside a line is kept as text.
bool IsBlank(WCHAR c) { return c == u' ' || c == u'\t'; }

// The blank-trimmed part of `length` characters of `text`.
void Trimmed(LPCWSTR text, DWORD length, DWORD* begin, DWORD* end) {
  // For text of blanks only, both ends meet at `length`, which gives an empty range.
  DWORD b = 0, e = length;
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  *begin = b;
  *end = e;
}

// The zeroed block lets new records start with null links. HeapAlloc does not set the last error
// itself, so it is set here for callers that report it.
LPVOID HeapBlock(SIZE_T bytes) {
  LPVOID block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes);
  if (block == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return block;
}

// Copies `length` characters and a terminator to `at`; returns the place after.
LPWSTR PutText(LPWSTR at, LPCWSTR text, DWORD length) {
  // `length` excludes the terminator, so `at` needs room for one character more.
  if (length != 0) std::memcpy(at, text, SIZE_T(length) * sizeof(WCHAR));
  at[length] = 0;
  return at + length + 1;
}

}  // namespace

SettingFile* SettingFile_Create() { return static_cast<SettingFile*>(HeapBlock(sizeof(SettingFile))); }

// Each `next` is read before its record is freed. The texts lie inside the records' own blocks and
// must not be freed separately.
void SettingFile_Free(SettingFile* document) {
  if (document == nullptr) return;
  SettingSection* section = document->pFirst;
  while (section != nullptr) {
    SettingLine* line = section->pFirstLine;
    while (line != nullptr) {
      SettingLine* next = line->pNext;
      HeapFree(GetProcessHeap(), 0, line);
      line = next;
    }
    SettingSection* next = section->pNext;
    HeapFree(GetProcessHeap(), 0, section);
    section = next;
  }
  SettingIndex_Free(document);
  HeapFree(GetProcessHeap(), 0, document);
}

DWORD SettingFile_TrimBlanks(LPWSTR text) {
  if (text == nullptr) return 0;
  DWORD length = 0;
  while (text[length] != 0) ++length;
  DWORD begin = 0, end = 0;
  Trimmed(text, length, &begin, &end);
  // Source and target overlap, hence memmove: "  ab " becomes "ab" and 2 is returned.
  if (begin != 0) std::memmove(text, text + begin, SIZE_T(end - begin) * sizeof(WCHAR));
  text[end - begin] = 0;
  return end - begin;
}

// Text after the first "]" is ignored, and blanks inside the brackets stay in the name. `name`
// needs room for kSettingNameMax + 1 characters, as longer names are cut. "[]" is refused and so
// is handled as an ordinary line.
BOOL SettingFile_IsSectionLine(LPCWSTR line, DWORD length, LPWSTR name, DWORD* name_length) {
  DWORD begin = 0, end = 0;
  Trimmed(line, length, &begin, &end);
  if (end - begin < 3 || line[begin] != u'[') return FALSE;
  DWORD close = begin + 1;
  while (close < end && line[close] != u']') ++close;
  if (close == end || close == begin + 1) return FALSE;
  DWORD count = close - begin - 1;
  if (count > kSettingNameMax) count = kSettingNameMax;
  PutText(name, line + begin + 1, count);
  *name_length = count;
  return TRUE;
}

// Does not look for an existing section, so a repeated name gives a second record at the end of
// the chain. The index is told only once the section is linked.
SettingSection* SettingFile_AddSection(SettingFile* document, LPCWSTR name, DWORD length) {
  auto* section = static_cast<SettingSection*>(HeapBlock(sizeof(SettingSection) + (SIZE_T(length) + 1) * sizeof(WCHAR)));
  if (section == nullptr) return nullptr;
  section->pszName = reinterpret_cast<LPWSTR>(section + 1);
  PutText(section->pszName, name, length);
  section->cchName = length;
  section->pPrev = document->pLast;
  if (document->pLast != nullptr) document->pLast->pNext = section;
  else document->pFirst = section;
  document->pLast = section;
  SettingIndex_SectionAdded(document, section);
  return section;
}

// The results point into `line` and have no terminators; use them with their lengths. The first
// "=" divides: " a = b=c " gives "a" and "b=c".
void SettingFile_SplitKeyValue(LPCWSTR line, DWORD length, LPCWSTR* key, DWORD* key_length, LPCWSTR* value,
                               DWORD* value_length) {
  DWORD begin = 0, end = 0;
  Trimmed(line, length, &begin, &end);
  DWORD equals = begin;
  while (equals < end && line[equals] != u'=') ++equals;
  if (equals == end) {  // no "=": the whole line as it came is the key
    *key = line;
    *key_length = length;
    *value = line + length;
    *value_length = 0;
    return;
  }
  DWORD kb = 0, ke = 0, vb = 0, ve = 0;
  Trimmed(line + begin, equals - begin, &kb, &ke);
  Trimmed(line + equals + 1, end - equals - 1, &vb, &ve);
  *key = line + begin + kb;
  *key_length = ke - kb;
  *value = line + equals + 1 + vb;
  *value_length = ve - vb;
}

// Keeps the line exactly as it came next to the separated key and value. A first non-blank ";"
// makes a comment, which has neither.
SettingLine* SettingFile_NewLine(LPCWSTR text, DWORD length) {
  DWORD begin = 0, end = 0;
  Trimmed(text, length, &begin, &end);
  const bool comment = end > begin && text[begin] == u';';
  LPCWSTR key = text, value = text;
  DWORD key_length = 0, value_length = 0;
  if (!comment) SettingFile_SplitKeyValue(text, length, &key, &key_length, &value, &value_length);
  // The limits cut only the separate copies; the full text stays in pszText.
  if (key_length > kSettingKeyMax) key_length = kSettingKeyMax;
  if (value_length > kSettingValueMax) value_length = kSettingValueMax;

  // Three texts and their three terminators: " a = b" needs 6 + 1 + 1 + 3 = 11 characters.
  const SIZE_T units = SIZE_T(length) + key_length + value_length + 3;
  auto* line = static_cast<SettingLine*>(HeapBlock(sizeof(SettingLine) + units * sizeof(WCHAR)));
  if (line == nullptr) return nullptr;
  line->pszText = reinterpret_cast<LPWSTR>(line + 1);
  line->pszKey = PutText(line->pszText, text, length);
  line->pszValue = PutText(line->pszKey, key, key_length);
  PutText(line->pszValue, value, value_length);
  line->cchText = length;
  line->cchKey = key_length;
  line->cchValue = value_length;
  line->nKind = comment ? kSettingComment : key_length != 0 ? kSettingKey : kSettingEmptyKey;
  return line;
}

// The section takes over the line, which SettingFile_Free later releases.
void SettingFile_AppendLine(SettingFile* document, SettingSection* section, SettingLine* line) {
  line->pPrev = section->pLastLine;
  line->pNext = nullptr;
  if (section->pLastLine != nullptr) section->pLastLine->pNext = line;
  else section->pFirstLine = line;
  section->pLastLine = line;
  SettingIndex_LineAdded(document, section, line);
}

// `*current` carries the open section from one call to the next, starting as null. It moves only
// when a section line has been added.
BOOL SettingFile_AddTextLine(SettingFile* document, SettingSection** current, LPCWSTR text, DWORD length) {
  WCHAR name[kSettingNameMax + 1];
  DWORD name_length = 0;
  if (SettingFile_IsSectionLine(text, length, name, &name_length)) {
    SettingSection* section = SettingFile_AddSection(document, name, name_length);
    if (section == nullptr) return FALSE;
    *current = section;
    return TRUE;
  }
  // Lines ahead of the first section line go into a section with an empty name, made only when
  // needed.
  if (*current == nullptr && (*current = SettingFile_AddSection(document, u"", 0)) == nullptr) return FALSE;
  SettingLine* line = SettingFile_NewLine(text, length);
  if (line == nullptr) return FALSE;
  SettingFile_AppendLine(document, *current, line);
  return TRUE;
}

SettingFile* SettingFile_Parse(LPCWSTR text, DWORD length) {
  if (text == nullptr || length == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  SettingFile* document = SettingFile_Create();
  if (document == nullptr) return nullptr;
  SettingSection* current = nullptr;
  DWORD start = 0;
  BOOL ok = TRUE;
  // Only the pair CR LF ends a line. Testing i + 1 keeps the look-ahead inside the text, which
  // needs no terminator.
  for (DWORD i = 0; ok && i + 1 < length; ++i) {
    if (text[i] != u'\r' || text[i + 1] != u'\n') continue;
    ok = SettingFile_AddTextLine(document, &current, text + start, i - start);
    // Steps over the LF. For "a=1\r\nb=2" the CR is at 3, so the next line starts at 5.
    start = ++i + 1;
  }
  // Takes a last line without CR LF. A text that ends in CR LF has start == length here and gets
  // no extra empty line.
  if (ok && start < length) ok = SettingFile_AddTextLine(document, &current, text + start, length - start);
  if (!ok) {
    // Saved first because freeing the document may change the last error.
    const DWORD error = GetLastError();
    SettingFile_Free(document);
    SetLastError(error);
    return nullptr;
  }
  return document;
}

}  // namespace vx::dproc
