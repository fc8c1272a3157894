// The "templates" form of VORMEX_M.VPD sections ("BeginPage",
// "PJL_StartCommand", "PJL_EndCommand"): items of 40 bytes {name[32],
// variant count, first variant}, each with a chain of 44-byte variants
// {name[32], text length with its NUL, text offset, next variant}.
//
// Source form: an item line, then one line per variant:
//   item "JobName"
//     variant "JobNameAuto" "@PJL SET JOBNAME=\"%s{API(JobName),80,UTF8,NONE}\"\r\n"/OMIT
// The quoted text is the template text as it stands, its quotes and escapes
// included, followed by its tail; texts that cannot be written so (bytes
// outside printable ASCII, no closing quote) are written text="..." with the
// quoting of other 8-bit texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vpd_source.h"

namespace vpdc {

constexpr uint32_t kTemplateItemSize = 40;
constexpr uint32_t kTemplateVariantSize = 44;
constexpr size_t kTemplateTextLimit = 511;  // the driver keeps 511 bytes
constexpr size_t kTemplateNameLimit = 31;

// The text of a variant line from the body of its quoted token and the word
// after it (the tail, may be empty).
std::string TemplateTextFromSource(const std::string& quoted_body, const std::string& tail);
// The source form of a variant's text: the raw quoted template when it can
// be written so, else text="...".
std::string TemplateTextToSource(const std::string& text);
bool CheckTemplateVariant(const TemplateVariant& v, std::string* error);

// Lays the items of a templates section out at the end of `b`: item records,
// then per item its variant records and texts. The item offsets, in order,
// go to `offsets`.
void WriteTemplateItems(const Section& s, std::vector<uint8_t>& b, std::vector<uint32_t>* offsets);
// Reads the items at `offsets` of a templates section; damage goes to `notes`.
void ReadTemplateItems(const std::vector<uint8_t>& b, const std::vector<uint32_t>& offsets, Section* s,
                       std::vector<std::string>* notes);

}  // namespace vpdc
