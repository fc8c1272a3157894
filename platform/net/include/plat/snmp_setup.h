// The SNMP part of a platform root, for tools, tests and the platform's own
// modules: installing the system SNMP manager (MGMTAPI.DLL and SNMPAPI.DLL)
// into the root's system folder, the root setting that sends loopback SNMP
// traffic to a test agent's port, and the agent address resolution that the
// sockets and the manager share.
#pragma once

#include <cstdint>
#include <filesystem>

#include <plat/types.h>

namespace plat::net {

// Root setting: the UDP port used instead of 161 for loopback destinations.
inline constexpr const char* kSnmpAgentPortSetting = "SnmpAgentPort";
inline constexpr std::uint16_t kSnmpPort = 161;

// The port a datagram or connection to `address`:`port` (host byte order)
// really goes to: port 161 of a loopback address (127.0.0.0/8) becomes the
// root's "SnmpAgentPort" when that holds a port number; everything else is
// kept.
std::uint16_t AgentPort(std::uint32_t address, std::uint16_t port);

// The IPv4 address (host byte order) of a dotted address or a host name;
// false with the WSA error code as the last error when there is none.
bool ResolveIpv4(const char* host, std::uint32_t* address);

// The host folder of the root's "C:\Windows\System32".
std::filesystem::path SystemFolder();
// Copies the system SNMP manager modules MGMTAPI.DLL and SNMPAPI.DLL (built
// beside the platform library) into the root's system folder; false with
// the last error set when it cannot.
bool InstallSnmpManager();

}  // namespace plat::net
