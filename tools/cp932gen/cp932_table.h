// The code page 932 table as glibc iconv decodes it, and the repertoire of the
// printer's Japanese fonts drawn from it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace cp932gen {

// Every code unit the table maps to, with the codes (single byte, or lead byte
// * 256 + trail byte) that decode to it, lowest first.
std::map<uint16_t, std::vector<uint16_t>> DecodeTable();

// Whether a code unit of the table belongs to the printer's repertoire: all but
// the controls, U+007F, U+0080, the user-defined area U+E000-U+E757 and the
// single bytes 0xA0, 0xFD-0xFF (U+F8F0-U+F8F3).
bool InRepertoire(uint16_t unit);

// The glyph handle of a character: its lowest code, except that codes of lead
// bytes 0xED and 0xEE yield to those of 0xFA to 0xFC.
uint16_t GlyphCode(const std::vector<uint16_t>& codes);

}  // namespace cp932gen
