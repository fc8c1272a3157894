// Sessions with an SNMP agent on net-snmp's library, in plain terms, so that
// net-snmp's headers and the platform's records never meet in one
// translation unit. SNMPv1 over UDP/IPv4 only; the library reads no
// configuration, MIB or state file, and each session is net-snmp's
// single-session kind, so sessions on different threads stay apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vxsnmp {

struct AgentValue {
  std::vector<std::uint64_t> name;
  unsigned char type = 0;
  std::int64_t integer = 0;
  std::vector<std::uint8_t> octets;
  std::vector<std::uint64_t> ids;
};

struct AgentAnswer {
  long error_status = 0;
  long error_index = 0;
  std::vector<AgentValue> values;
};

enum class AgentResult { Answered, TimedOut, Failed };

// Null when the session cannot be made.
void* OpenAgent(std::uint32_t address, std::uint16_t port, const std::string& community, int timeout_ms,
                int retries);
void CloseAgent(void* agent);
// A GetRequest for `names`, waiting as the session was opened.
AgentResult AskAgent(void* agent, const std::vector<std::vector<std::uint32_t>>& names, AgentAnswer& answer);
// Keeps net-snmp's library loaded for the life of the process; at load.
void PinAgentLibrary();
// Releases what the library set up for the sessions; at unload.
void ReleaseAgentLibrary();

}  // namespace vxsnmp
