// The value names of the watermark stores and the reading of one stored
// record, shared by the printer data and the registry forms of the lists.
#pragma once

#include <string>
#include <vector>

#include <plat/types.h>
#include <vx/wmkinfo.h>

namespace vx::dproc {

inline constexpr char16_t kWmkCountValue[] = u"WMInfoCnt";

// "WaterMark<number>", decimal from 1.
std::u16string WaterMarkValueName(DWORD number);
// "WMOrder<number>", two digits at least, from 00.
std::u16string WmkOrderValueName(DWORD number);

// A LocalAlloc block of `records` and one zeroed record more, handed to
// `*out`; the number of records, or 0 with nothing handed when memory is short.
LONG HandOutRecords(const std::vector<WmkInfo>& records, WmkInfo** out);

}  // namespace vx::dproc
