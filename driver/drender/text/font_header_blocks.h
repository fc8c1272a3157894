// Font header data: ReadFontHeader blocks of at most 65,535 bytes, as the
// operator's 16-bit length allows; longer data go as several blocks.
#pragma once

#include <vx/pdev.h>

void WriteFontHeaderData(PDEV* pdev, const BYTE* data, DWORD length);
