// Typed readers of the data-file container: the section walk, the item forms,
// texts and numbers. Every reader takes the open VpdFile first; offsets are
// file offsets. A short or damaged file makes a reader fail or deliver empty
// values, never read or write beyond a buffer.
#pragma once

#include <functional>
#include <span>
#include <string>

#include <vx/vpd_file.h>
#include <vx/vpd_format.h>

constexpr DWORD kVpdMaxText = 290;              // characters of a text
constexpr DWORD kVpdTextCapacity = 291;         // VpdReadString/VpdReadWideString buffers
constexpr DWORD kVpdKeyTextCapacity = 260;      // VpdReadKeyText buffers, bytes
constexpr DWORD kVpdShortTextCapacity = 32;     // VpdReadShortWideText buffers, units

// ---- Sections ---------------------------------------------------------------
// Offset of the entry of the named section (whole name, case ignored), 0 when
// absent or at or beyond the end of the directory.
DWORD VpdFindSection(VpdFile* file, LPCSTR name);
BOOL VpdReadSectionHeader(VpdFile* file, DWORD offset, VpdDirectoryEntry* out);
// The caller zeroes `out` first: a missing descriptor reads as count 0.
BOOL VpdReadDescriptor(VpdFile* file, DWORD offset, VpdSectionDescriptor* out);
BOOL VpdReadRange(VpdFile* file, DWORD offset, VpdRange* out);

// ---- Raw values and item forms ----------------------------------------------
BOOL VpdReadBytes(VpdFile* file, DWORD offset, DWORD count, void* out);
BOOL VpdReadU32(VpdFile* file, DWORD offset, DWORD* out);
BOOL VpdReadStringItem(VpdFile* file, DWORD offset, VpdStringItem* out);
BOOL VpdReadOptionItem(VpdFile* file, DWORD offset, VpdOptionItem* out);
BOOL VpdReadOutPaperItem(VpdFile* file, DWORD offset, VpdOutPaperItem* out);
BOOL VpdReadInTrayItem(VpdFile* file, DWORD offset, VpdInTrayItem* out);
BOOL VpdReadResolutionItem(VpdFile* file, DWORD offset, VpdResolutionItem* out);
BOOL VpdReadRecordTable(VpdFile* file, DWORD offset, VpdRecordTable* out);

// ---- Texts ------------------------------------------------------------------
// 8-bit text up to its NUL (at most 290 characters, and it must fit
// `capacity` with its NUL); fails and leaves `out` untouched otherwise.
BOOL VpdReadString(VpdFile* file, DWORD offset, LPSTR out, DWORD capacity = kVpdTextCapacity);
// UTF-16 text up to its NUL; an empty or over-long text fails, `out` untouched.
BOOL VpdReadWideString(VpdFile* file, DWORD offset, LPWSTR out, DWORD capacity = kVpdTextCapacity);
// Zeroes `out` and reads at most capacity - 1 bytes / units; nothing reported.
void VpdReadKeyText(VpdFile* file, DWORD offset, LPSTR out, DWORD capacity = kVpdKeyTextCapacity);
void VpdReadShortWideText(VpdFile* file, DWORD offset, LPWSTR out,
                          DWORD capacity = kVpdShortTextCapacity);
// What those two read, with only the text and its NUL written, for a text
// that is looked at once and dropped (the rest of `out` stays as it was); the
// text's length. The wide text is written only when it is not empty: an empty
// one (or a capacity below 2) leaves `out` untouched and gives 0.
DWORD VpdCopyKeyText(VpdFile* file, DWORD offset, LPSTR out, DWORD capacity = kVpdKeyTextCapacity);
DWORD VpdCopyNonEmptyWideText(VpdFile* file, DWORD offset, LPWSTR out, DWORD capacity);
// Key of the section's default item; `out` is empty on every failure.
BOOL VpdGetFirstString(VpdFile* file, LPCSTR section, LPSTR out, DWORD capacity);

// ---- Bounded walks ----------------------------------------------------------
// Every walk over records whose count comes from the file is bounded here: its
// offsets are computed in 64 bits and it ends at the end of the file, so it
// visits no more records than the file can hold, whatever count it was given.
// Each record handed to a visitor adds one to the file's nRecordsVisited.

// Bytes of the file from `offset` to its end; 0 at or beyond the end.
DWORD VpdBytesFrom(VpdFile* file, DWORD offset);
// How many records of `record_size` bytes, at most `count` (none for a count
// below 1), lie one after another wholly inside the file from `first` on.
DWORD VpdFittingCount(VpdFile* file, DWORD first, LONGLONG count, DWORD record_size);
// Each of those records in file order, read whole (at most 4 KiB each); ends
// early at a read error. Returns the number of records visited.
using VpdFixedRecordVisitor = std::function<void(DWORD offset, std::span<const BYTE> record)>;
DWORD VpdWalkFixedRecords(VpdFile* file, DWORD first, LONGLONG count, DWORD record_size,
                          const VpdFixedRecordVisitor& visit);
constexpr DWORD kVpdMaxFixedRecord = 4096;

// ---- Walks ------------------------------------------------------------------
// Each item of a section's chain: `count` items from `first`, each next at the
// previous item's dwNext, but never more items than the file can hold. The
// walk ends early at an offset it has already visited, so a chain that loops
// ends. Unreadable items arrive zeroed.
using VpdChainVisitor = std::function<void(DWORD offset, const VpdStringItem& item)>;
void VpdWalkChain(VpdFile* file, DWORD first, LONG count, const VpdChainVisitor& visit);
// Each item offset of a section's index table, i below the count; the walk
// ends at the first table entry that lies (partly) beyond the end of the file.
using VpdIndexVisitor = std::function<void(DWORD item_offset)>;
void VpdWalkIndex(VpdFile* file, const VpdSectionDescriptor& descriptor, const VpdIndexVisitor& visit);
// Each section entry of the directory in file order, until the chain leaves the
// directory or loops.
using VpdSectionVisitor = std::function<void(DWORD offset, const VpdDirectoryEntry& entry)>;
void VpdWalkSections(VpdFile* file, const VpdSectionVisitor& visit);

// Each record of a "records" section in file order: the first index-table
// entry names a record table whose records of `record_size` bytes follow each
// other from its first-record offset, walked as VpdWalkFixedRecords walks. No
// record is visited when the index entry or the table does not lie whole
// inside the file. FALSE when the section is absent.
BOOL VpdWalkRecordTable(VpdFile* file, LPCSTR section, DWORD record_size, const VpdFixedRecordVisitor& visit);
// The same walk over key/value records: a 32-byte key then a `value_size`-byte
// value (at most kVpdMaxRecordValue). Key and value end within their fields.
constexpr DWORD kVpdMaxRecordValue = 256;
using VpdRecordVisitor = std::function<void(LPCSTR key, LPCSTR value)>;
BOOL VpdWalkRecords(VpdFile* file, LPCSTR section, DWORD value_size, const VpdRecordVisitor& visit);

// ---- VORMEX_M.VPD -----------------------------------------------------------
// Offset of the named 40-byte section header, 0 when absent.
DWORD VpdFindCommandSection(VpdFile* file, LPCSTR name);
BOOL VpdReadCommandSectionHeader(VpdFile* file, DWORD offset, VpdCommandSectionHeader* out);

// ---- Numbers and keys -------------------------------------------------------
// Blanks (spaces only), one optional sign, decimal digits; 0 without digits;
// overflow wraps.
LONG VpdParseInt(LPCSTR text);
// VpdParseInt at the first decimal digit of the key; 0 without a digit.
LONG VpdKeyIndex(LPCSTR key);
// Keys and names of the data files: equal over the whole text, case ignored.
bool VpdKeyEquals(LPCSTR a, LPCSTR b);
