// RemoveFont: the printer forgets a font the job downloaded.
#pragma once

#include <vx/pdev.h>

// ubyte_array of the font name (without its terminator), FontName, RemoveFont.
void WriteXLRemoveFont(PDEV* pdev, const char* font_name);
