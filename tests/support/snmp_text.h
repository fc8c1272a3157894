// A value of the SNMP records written the way net-snmp's snmpget -On prints
// it ("<name> = <type>: <value>"), so that tests compare what the system's
// clients decode with what snmpget decodes.
#pragma once

#include <plat/snmp.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "gcc_false_warnings.h"

namespace vx_test {

// Turns SNMP values into text by appending to strings, with no state kept between calls.
// BindingText joins the name from OidText to the result of ValueText, which picks the type label
// and the union member by asnType. Object identifiers, octets and time ticks go through their own
// helpers, and an unlisted type gives its number instead of failing.
VX_GCC_FALSE_WARNINGS_OFF
inline std::string OidText(const AsnObjectIdentifier& oid) {
  std::string text;
  // The dot goes before each id, so 1, 3, 6 gives ".1.3.6" and an identifier without ids gives an
  // empty text.
  for (UINT i = 0; i < oid.idLength; ++i) text += "." + std::to_string(oid.ids[i]);
  return text;
}

inline std::string HexOctets(const AsnOctetString& octets) {
  std::string text;
  char hex[4];
  for (UINT i = 0; i < octets.length; ++i) {
    std::snprintf(hex, sizeof(hex), "%02X", octets.stream[i]);
    text += (i ? " " : "") + std::string(hex);
  }
  return text;
}
VX_GCC_FALSE_WARNINGS_ON

inline std::string TicksText(UINT ticks) {
  // Ticks are hundredths of a second, 8640000 to a day. For example, 8650123 gives 1 day, 0 hours,
  // 1 minute, 41 seconds and 23 hundredths: "(8650123) 1 day, 0:01:41.23".
  const UINT days = ticks / 8640000, hours = ticks / 360000 % 24, minutes = ticks / 6000 % 60,
             seconds = ticks / 100 % 60, centi = ticks % 100;
  char text[96];
  if (days == 0)
    std::snprintf(text, sizeof(text), "(%u) %u:%02u:%02u.%02u", ticks, hours, minutes, seconds, centi);
  else
    std::snprintf(text, sizeof(text), "(%u) %u day%s, %u:%02u:%02u.%02u", ticks, days, days == 1 ? "" : "s", hours,
                  minutes, seconds, centi);
  return text;
}

inline std::string ValueText(const AsnAny& value) {
  const auto& v = value.asnValue;
  switch (value.asnType) {
    case ASN_INTEGER: return "INTEGER: " + std::to_string(v.number);
    case ASN_OCTETSTRING: {
      bool printable = true;
      for (UINT i = 0; i < v.string.length; ++i)
        printable = printable && (std::isprint(v.string.stream[i]) || std::isspace(v.string.stream[i]));
      // This must come before the other returns: the loop leaves `printable` true for no octets,
      // which would give STRING: "" with its label.
      if (v.string.length == 0) return "\"\"";  // snmpget shows no type for an empty string
      if (!printable) return "Hex-STRING: " + HexOctets(v.string);
      return "STRING: \"" + std::string(reinterpret_cast<const char*>(v.string.stream), v.string.length) + "\"";
    }
    case ASN_OBJECTIDENTIFIER: return "OID: " + OidText(v.object);
    case ASN_IPADDRESS:
      // Any other length stops here, since the next line reads exactly four octets.
      if (v.address.length != 4) return "IpAddress: ?";
      return "IpAddress: " + std::to_string(v.address.stream[0]) + "." + std::to_string(v.address.stream[1]) + "." +
             std::to_string(v.address.stream[2]) + "." + std::to_string(v.address.stream[3]);
    case ASN_COUNTER32: return "Counter32: " + std::to_string(v.counter);
    case ASN_GAUGE32: return "Gauge32: " + std::to_string(v.gauge);
    case ASN_TIMETICKS: return "Timeticks: " + TicksText(v.ticks);
    case ASN_OPAQUE: return "OPAQUE: " + HexOctets(v.arbitrary);
    case ASN_NULL: return "NULL";
    default: return "type " + std::to_string(value.asnType);
  }
}

inline std::string BindingText(const SnmpVarBind& binding) {
  return OidText(binding.name) + " = " + ValueText(binding.value);
}

}  // namespace vx_test
