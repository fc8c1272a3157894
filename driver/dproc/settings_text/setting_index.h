// The lookup index of a settings document: an open-addressing table of the
// first section of each name and the first key line of each key of a
// section, placed by a hash under a secret key of the table. It is built at
// a document's first lookup and kept up to date by every later change, so
// readers that ask for hundreds of keys stay linear, whatever names and keys
// the file holds; without it (its allocation or the random source failed)
// lookups walk the lists, with the same first-match answers.
#pragma once

#include <dproc/setting_file.h>

namespace vx::dproc {

// The first section named `name` (`length` characters), or null.
SettingSection* SettingIndex_FindSection(SettingFile* document, LPCWSTR name, DWORD length);
// The first key line of `section` whose key is `key`, or null.
SettingLine* SettingIndex_FindKey(SettingFile* document, SettingSection* section, LPCWSTR key, DWORD length);

// Changes the index follows once it exists.
void SettingIndex_SectionAdded(SettingFile* document, SettingSection* section);
void SettingIndex_LineAdded(SettingFile* document, SettingSection* section, SettingLine* line);
void SettingIndex_LineReplaced(SettingFile* document, SettingSection* section, SettingLine* old_line,
                               SettingLine* new_line);
void SettingIndex_Free(SettingFile* document);

}  // namespace vx::dproc
