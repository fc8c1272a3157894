// Edit-field sections: a container section whose range block is followed by
// the rules of one edit field (four character filters, a mode block and a
// check block). Source lines, after the section's `range` line:
//   field class=N minlength=N maxlength=N
//   filter <kind> ["<bytes>"]          (three times: letters, digits, other)
//   filter <kind> [codes=N,N,...]      (double-byte characters)
//   mode <mode> caption=N text=N range=N inchrange=N
//   check <check> caption=N text=N format=N
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source_tokens.h"
#include "vpd_source.h"

namespace vpdc {

inline constexpr uint32_t kFlagEditField = 2;  // entry flags: edit-field rules follow the range block

bool IsEditFieldStatement(const std::string& word);
bool ParseEditFieldLine(const std::vector<Token>& t, Section* section, std::string* error);
// A section that began edit-field lines must have all of them.
bool CheckEditFieldSection(const Section& section, std::string* error);
std::string PrintEditField(const EditFieldValues& edit);

// Bytes after the range block.
size_t EditFieldSize(const EditFieldValues& edit);
// Writes the class and lengths into the range block at `range` and the rest
// from range + 48.
void WriteEditField(const EditFieldValues& edit, std::vector<uint8_t>& b, size_t range);
// Reads them back; a filter or block that runs past the end of the file is
// noted and ends the reading (the section then has no edit-field part).
bool ReadEditField(const std::vector<uint8_t>& b, uint64_t range, EditFieldValues* out, std::string* note);

}  // namespace vpdc
