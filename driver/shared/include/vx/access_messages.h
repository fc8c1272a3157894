// The device-access message table: which "MessageStr" text of the device
// description describes the result of a login at the device. Both the
// settings pages and the printer interface load it at start-up and free it
// at the end; its texts are read-only in between.
#pragma once

#include <vx/vpd_file.h>

namespace vx {

// Characters of a loaded text, terminator included.
inline constexpr DWORD kAccessMessageChars = 290;
inline constexpr DWORD kAccessMessageRows = 22;
// The caption of login messages.
inline constexpr LONG kAccessMessageCaption = 8;

// Loads the texts of the table's message numbers from section "MessageStr",
// each backslash-n pair turned into a space and a line feed; rows that share a
// number get their own copy. FALSE, with every text freed, when the section is
// missing or memory runs out.
BOOL LoadMessageStrTable(VpdFile* file);
// Frees every loaded text.
void FreeMessageStrTable();

// The text of the first row that matches a login's result code and
// error-detail key (null: none; compared without case), or null when that
// row's text is not loaded. The last rows match anything.
LPCWSTR FindMessageStr(DWORD result, LPCSTR key);
// The caption text of login messages, or null.
LPCWSTR GetAccessMessageCaption();
// The loaded text of the first row with message number `number`, or null.
LPCWSTR AccessMessageText(LONG number);

}  // namespace vx
