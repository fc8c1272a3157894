// Recognising a status job in a job's text: the line "@PJL INFO ZQOPTSTATUS"
// and the reply path between the quotes of the "@PJL COMMENT" line.
#include <plat/outside.h>

#include <algorithm>
#include <cctype>

namespace plat::outside {
namespace {

constexpr std::string_view kUel = "\x1b%-12345X";

bool StartsWithNoCase(std::string_view text, std::string_view head) {
  return text.size() >= head.size() && std::equal(head.begin(), head.end(), text.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
         });
}

// A line without its line end, the universal exits before it and the blanks
// after it.
std::string_view CleanLine(std::string_view line) {
  while (line.substr(0, kUel.size()) == kUel) line.remove_prefix(kUel.size());
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

// The text between the first two quotes of a comment line; nothing when
// there are not two, or the path is empty, too long or holds control bytes.
std::optional<std::string> QuotedPath(std::string_view line) {
  const size_t open = line.find('"');
  const size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view path = line.substr(open + 1, close - open - 1);
  if (path.empty() || path.size() >= MAX_PATH) return std::nullopt;
  if (std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return std::nullopt;
  return std::string(path);
}

}  // namespace

std::optional<std::string> StatusReplyPath(std::string_view job) {
  job = job.substr(0, kMaxStatusJobBytes);
  bool asks_status = false;
  std::optional<std::string_view> comment;
  while (!job.empty()) {
    const size_t end = job.find('\n');
    const std::string_view line = CleanLine(job.substr(0, end));
    job.remove_prefix(end == std::string_view::npos ? job.size() : end + 1);
    if (StartsWithNoCase(line, "@PJL INFO ZQOPTSTATUS") && line.size() == 21) asks_status = true;
    if (!comment && StartsWithNoCase(line, "@PJL COMMENT") && line.find_first_of(" \t=", 12) == 12) comment = line;
  }
  if (!asks_status || !comment) return std::nullopt;
  return QuotedPath(*comment);
}

}  // namespace plat::outside
