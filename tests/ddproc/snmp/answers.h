// GetResponse datagrams for the decoder and the scripted agent, built from a
// value element in hex.
#pragma once

#include <string>
#include <vector>

#include "ber_encode.h"

namespace snmptest {

using Bytes = std::vector<BYTE>;

inline Bytes Hex(const std::string& text) {
  Bytes out;
  for (size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(BYTE(std::stoul(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

// Lengths in the shortest long form, as agents send them (0x81 up to 255).
inline Bytes Wrap(BYTE tag, const Bytes& contents) {
  const DWORD size = DWORD(contents.size());
  Bytes out{tag};
  if (size < 0x80) out.push_back(BYTE(size));
  else if (size < 0x100) out.insert(out.end(), {0x81, BYTE(size)});
  else out.insert(out.end(), {0x82, BYTE(size >> 8), BYTE(size)});
  out.insert(out.end(), contents.begin(), contents.end());
  return out;
}

inline void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// A GetResponse with request-id `id`, status and index 0 and one binding of
// .1.3.6.1.2.1.1.5.0 whose value element is `value` (hex).
inline Bytes Response(const std::string& value, const std::string& community = "public", INT id = 257) {
  Bytes binding = Hex("06 08 2B 06 01 02 01 01 05 00");
  Append(binding, Hex(value));
  BYTE id_octets[4];
  Bytes pdu = Wrap(0x02, Bytes(id_octets, id_octets + vx::ddproc::BerIntegerContents(id, id_octets)));
  Append(pdu, Hex("02 01 00 02 01 00"));
  Append(pdu, Wrap(0x30, Wrap(0x30, binding)));
  Bytes message = Hex("02 01 00");
  Append(message, Wrap(0x04, Bytes(community.begin(), community.end())));
  Append(message, Wrap(0xA2, pdu));
  return Wrap(0x30, message);
}

}  // namespace snmptest
