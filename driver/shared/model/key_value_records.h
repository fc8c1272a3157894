// The 64-byte key/value records of "FeatureSetting", "DevInfo" and
// "PaperSizeFigure": the first index-table entry names a record table, whose
// records follow each other from its first-record offset.
#pragma once

#include <functional>

#include <vx/vpd_file.h>
#include <vx/vpd_format.h>

namespace vx::model {

using KeyValueVisitor = std::function<void(LPCSTR key, LPCSTR value)>;

// Visits each record in file order; false when the section is absent. The
// walk ends at the first record that does not lie whole inside the file,
// whatever count the table states. Keys and values end within their 32 bytes.
bool WalkKeyValueRecords(VpdFile* file, LPCSTR section, const KeyValueVisitor& visit);

// Descriptor of a present section, or false when it is absent.
bool FindSectionDescriptor(VpdFile* file, LPCSTR section, DWORD* entry_offset,
                           VpdSectionDescriptor* descriptor);

}  // namespace vx::model
