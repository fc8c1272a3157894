// SettingFile: the settings text of presets, preset files (.VSF), exported
// settings and "DefaultEasySet". Line based like an INI file ("[name]" opens
// a section, key=value lines, ";" comments), but the document keeps every
// line it read (comments, unknown keys, duplicates, spacing) and writes them
// back unchanged; only the lines that are set are rebuilt. Files are UTF-8
// with a byte-order mark; in memory everything is UTF-16.
//
// Lookups take the first section of a name and its first key line of a key,
// both compared exactly (case counts). A document answers them through an
// index it builds at its first lookup and keeps up to date afterwards, so a
// reader that asks for every key of a long section stays linear; the index
// hashes under a secret key, so keys a file picks to collide cost it no more
// than any others.
//
// Every operation that can fail returns FALSE or null and leaves the cause as
// the thread's last error.
#pragma once

#include <plat/types.h>

namespace vx::dproc {

// Line kinds.
inline constexpr LONG kSettingComment = 0;   // trimmed text begins with ";"
inline constexpr LONG kSettingKey = 1;       // a line with a non-empty key
inline constexpr LONG kSettingEmptyKey = 2;  // empty key: written back, never found

// Limits of what the parser keeps: a section name is cut to 255 characters,
// a key and a value to 1,023 each; the stored line text is not cut.
inline constexpr DWORD kSettingNameMax = 255;
inline constexpr DWORD kSettingKeyMax = 1023;
inline constexpr DWORD kSettingValueMax = 1023;
// The largest file SettingFile_Load reads.
inline constexpr ULONGLONG kSettingFileMaxBytes = 16ull << 20;

// One line: the record and its three texts are one allocation. Texts are
// terminated; the counts exclude the terminator.
struct SettingLine {
  SettingLine* pPrev;
  SettingLine* pNext;
  LPWSTR pszText;  // the line as it came, without its line end
  LPWSTR pszKey;   // empty for comments
  LPWSTR pszValue;
  DWORD cchText;
  DWORD cchKey;
  DWORD cchValue;
  LONG nKind;
};

// One section: the record and its name are one allocation. The lines before
// the first header form a section with an empty name.
struct SettingSection {
  SettingSection* pPrev;
  SettingSection* pNext;
  SettingLine* pFirstLine;
  SettingLine* pLastLine;
  LPWSTR pszName;
  DWORD cchName;
};

struct SettingIndex;  // the lookup index, private to the engine

// The document: its sections in file order.
struct SettingFile {
  SettingSection* pFirst;
  SettingSection* pLast;
  SettingIndex* pIndex;  // null until the first lookup
};

// ---- Documents ----------------------------------------------------------------
SettingFile* SettingFile_Create();
// The text's lines (`length` UTF-16 units) as a new document; null with
// ERROR_INVALID_PARAMETER for no text or length 0.
SettingFile* SettingFile_Parse(LPCWSTR text, DWORD length);
// Reads, decodes (UTF-8, with or without its byte-order mark) and parses a
// file. A file above kSettingFileMaxBytes is refused with
// ERROR_FILE_TOO_LARGE before it is read; one that shrinks while it is read
// fails; one that holds no text fails.
SettingFile* SettingFile_Load(LPCWSTR path);
// The document as UTF-16 text (no byte-order mark, no terminator) in a new
// GlobalAlloc block the caller frees with GlobalFree; `bytes` receives its
// length in bytes.
LPWSTR SettingFile_ToText(const SettingFile* document, DWORD* bytes);
// Writes the document as UTF-8 with a byte-order mark. The text is converted
// before the file is created, so a document that cannot be converted (an
// empty one) leaves an existing file untouched.
BOOL SettingFile_Save(const SettingFile* document, LPCWSTR path);
// Frees every line, every section and the document; null is allowed.
void SettingFile_Free(SettingFile* document);

// ---- Values -------------------------------------------------------------------
// The first key line's value, at most capacity - 1 characters, into a buffer
// cleared first; the default when the key is missing or its value empty.
// TRUE in both cases.
BOOL SettingFile_GetRaw(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCWSTR default_text,
                        LPWSTR buffer, DWORD capacity);
// Sets the line key=value in place of the first line of that key, or at the
// end of the section (appended at the end of the document when missing).
BOOL SettingFile_SetRaw(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCWSTR value);
// Texts, written quoted with \n \r \" \' \\ escapes.
BOOL SettingFile_SetString(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCWSTR text);
// The same for the first `length` characters of `text` (stops at a NUL).
BOOL SettingFile_SetStringN(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCWSTR text, DWORD length);
// An ANSI text, converted from the ANSI code page.
BOOL SettingFile_SetStringA(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCSTR text);
BOOL SettingFile_SetStringAN(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCSTR text, DWORD length);
// A text written by SettingFile_SetString, escapes resolved, cut to capacity
// - 1 characters. A missing key or an empty value leaves the buffer as it was.
BOOL SettingFile_GetString(SettingFile* document, LPCWSTR section, LPCWSTR key, LPWSTR buffer, DWORD capacity);
// The same converted to the ANSI code page into `capacity` bytes; a missing
// key gives an empty text. A text that does not fit fails the call and
// leaves the buffer empty.
BOOL SettingFile_GetStringA(SettingFile* document, LPCWSTR section, LPCWSTR key, LPSTR buffer, DWORD capacity);
// Signed decimal.
BOOL SettingFile_SetInt(SettingFile* document, LPCWSTR section, LPCWSTR key, LONG value);
// A decimal integer read as _wtoi does; 0 when the key is missing.
BOOL SettingFile_GetInt(SettingFile* document, LPCWSTR section, LPCWSTR key, LONG* value);

// TRUE when `document` holds every key of `reference` (readers leave a
// missing key's field as it was, so a cut file would pass for a whole one);
// a section that `optional` (may be null) accepts may be absent as a whole,
// never in part.
BOOL SettingFile_HoldsKeysOf(SettingFile* document, const SettingFile* reference, BOOL (*optional)(LPCWSTR section));

// ---- Inner operations of the engine ------------------------------------------
// Trims blanks (space and tab) at both ends of a terminated text in place;
// returns its new length.
DWORD SettingFile_TrimBlanks(LPWSTR text);
// TRUE when the line is a section header; `name` receives the name (at most
// kSettingNameMax characters) and `name_length` its length.
BOOL SettingFile_IsSectionLine(LPCWSTR line, DWORD length, LPWSTR name, DWORD* name_length);
// Appends a section named by `length` characters of `name`.
SettingSection* SettingFile_AddSection(SettingFile* document, LPCWSTR name, DWORD length);
// Splits a line into key and value as the parser does; key and value are
// views into `line`, not cut.
void SettingFile_SplitKeyValue(LPCWSTR line, DWORD length, LPCWSTR* key, DWORD* key_length, LPCWSTR* value,
                               DWORD* value_length);
// A new line record for `length` characters of `text`, not linked.
SettingLine* SettingFile_NewLine(LPCWSTR text, DWORD length);
void SettingFile_AppendLine(SettingFile* document, SettingSection* section, SettingLine* line);
// One parsed line into the document: a header opens a section, any other
// line goes into the current one.
BOOL SettingFile_AddTextLine(SettingFile* document, SettingSection** current, LPCWSTR line, DWORD length);
// Writes the whole block, WriteFile after WriteFile.
BOOL WriteAllBytes(HANDLE file, const void* data, DWORD size);

}  // namespace vx::dproc
