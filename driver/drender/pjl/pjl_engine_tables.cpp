// Engine code names and the key rows of the credential key tables they use
// for encrypted PJL values. Code names are compared over the length of the
// shorter name, so every name here has the same length and none is the start
// of another.
#include "pjl/pjl_value_encryption.h"

namespace {

constexpr PjlEngineKeyRow kAesRows[] = {
    {"VXE-A01", 1, 0},  {"VXE-A02", 2, 0},  {"VXE-A03", 3, 0},  {"VXE-A04", 4, 0},
    {"VXE-A05", 5, 0},  {"VXE-A06", 6, 0},  {"VXE-A07", 7, 0},  {"VXE-A08", 8, 0},
    {"VXE-A09", 9, 0},  {"VXE-A10", 10, 0}, {"VXE-A11", 11, 0}, {"VXE-A12", 12, 0},
    {"VXE-A13", 13, 0}, {"VXE-A14", 14, 0}, {"VXE-A16", 16, 0}, {"VXE-S01", 10001, 0},
    {"VXE-S02", 10002, 0}, {"VXE-S03", 10003, 0},
};

constexpr PjlEngineKeyRow kDesRows[] = {
    {"VXE-D01", 1, 0},   {"VXE-D02", 1, 1},   {"VXE-D03", 1, 2},   {"VXE-D04", 1, 3},
    {"VXE-D05", 2, 0},   {"VXE-D06", 2, 1},   {"VXE-D07", 2, 2},   {"VXE-D08", 3, 0},
    {"VXE-D09", 3, 1},   {"VXE-D10", 4, 0},   {"VXE-D11", 4, 1},   {"VXE-D12", 5, 0},
    {"VXE-D13", 5, 2},   {"VXE-D14", 6, 0},   {"VXE-D15", 6, 3},   {"VXE-T01", 101, 0},
    {"VXE-T02", 101, 1}, {"VXE-T03", 102, 0}, {"VXE-T04", 102, 2}, {"VXE-T05", 103, 0},
};

static_assert(std::size(kAesRows) == 18);
static_assert(std::size(kDesRows) == 20);

}  // namespace

std::span<const PjlEngineKeyRow> PjlAesEngineTable() { return kAesRows; }
std::span<const PjlEngineKeyRow> PjlDesEngineTable() { return kDesRows; }
