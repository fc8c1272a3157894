// The pieces of the device-access wire (plat/device_access.h) that the
// library VORMEX_O and the device's service share: the host text check, the
// percent-encoded "key=value" lines and the reply's status and detail.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace plat::outside::dlapi {

// TRUE when `host` is a host name or an IP literal: 1 to 253 letters,
// digits, '.', '-', '_' and ':' (an IPv6 literal), nothing else.
bool IsHostText(std::string_view host);

// Every byte but letters, digits, '-', '.' and '_' as %XX.
std::string PercentEncode(std::string_view text);
// The reverse; nothing for a malformed escape.
bool PercentDecode(std::string_view text, std::string* out);

// Appends "key=<encoded value>\n".
void AppendLine(std::string* body, std::string_view key, std::string_view value);
// The lines of a body as a map (the first of a key wins); FALSE when a line
// lacks '=' or a value is malformed.
bool ParseLines(std::string_view body, std::map<std::string, std::string>* out);

// A failure reply's body: "result=<n>" and, when given, "detail=<key>".
std::string FailureBody(int result, std::string_view detail);

}  // namespace plat::outside::dlapi
