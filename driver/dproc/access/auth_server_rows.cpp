// See auth_server_rows.h.
#include "auth_server_rows.h"

#include <cstring>

#include <plat/codepage.h>
#include <plat/device_access.h>
#include <vx/static_choice_lists.h>

namespace vx::dproc {
namespace {

// "Server01" to "Server20" with the numbers 1 to 20, unmarked; the data
// file's names are loaded into them at attach.
struct Rows {
  // The extra entry stays zero. Its empty keyword makes it the end row, where the walk in
  // MergeDeviceServers stops.
  MarkedOptionEntry rows[kAuthServerRows + 1] = {};
  Rows() {
    for (int i = 0; i < kAuthServerRows; ++i) {
      // The two digits are built by hand: i = 8 gives "Server09" and i = 9 gives "Server10".
      const CHAR keyword[] = {'S', 'e', 'r', 'v', 'e', 'r', CHAR('0' + (i + 1) / 10), CHAR('0' + (i + 1) % 10), 0};
      const OptionEntry row = ChoiceRow(keyword, i + 1);
      std::memcpy(&rows[i].entry, &row, sizeof row);
    }
  }
};

}  // namespace

MarkedOptionEntry* AuthServerRows() {
  static Rows table;
  return table.rows;
}

void MergeDeviceServers(const BYTE (&capability)[768]) {
  DLAPIAuthCapability block;
  std::memcpy(&block, capability, sizeof block);
  const int count = block.wServerCount < kDlapiMaxServers ? block.wServerCount : kDlapiMaxServers;
  MarkedOptionEntry* rows = AuthServerRows();
  int next = 0;
  // The entries must come in ascending number order. With entries 2 and 5, rows 2 and 5 are named
  // and rows 1, 3 and 4 are passed over.
  for (int i = 0; i < kAuthServerRows && rows[i].entry.head.szKeyword[0] != 0 && next < count; ++i) {
    const DLAPIAuthServer& server = block.Servers[next];
    if (server.wNumber != i + 1) continue;
    // One zero byte more than the field, so a name that fills it still ends for the conversion,
    // which is told to look for the terminator.
    CHAR utf8[sizeof server.szName + 1] = {};
    std::memcpy(utf8, server.szName, sizeof server.szName);
    WCHAR name[kMarkedNameChars] = {};
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, name, kMarkedNameChars);
    // A conversion that runs out of room may leave no terminator, so the last character is set by
    // hand.
    name[kMarkedNameChars - 1] = 0;
    std::memcpy(&rows[i].entry.szDisplay, name, sizeof name);
    rows[i].bMark = 1;
    ++next;
  }
}

}  // namespace vx::dproc
