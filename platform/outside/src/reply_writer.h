// Where a status reply may go and how it is written there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <plat/kernel_ansi.h>

namespace plat::outside {

struct ReplyTarget {
  std::filesystem::path folder;  // the job owner's temporary folder
  std::string name;              // the reply's file name in it
};

// The target of the 8-bit platform path `path` of a job of `owner_sid`:
// only a file directly inside the owner's temporary folder, and only for a
// job of the user this process runs as (no other user's folder is ours to
// write); nothing otherwise.
std::optional<ReplyTarget> ResolveReplyTarget(const std::string& path, const std::u16string& owner_sid);

// The text of a reply: the section "PrinterStatus" with the entries.
std::string ReplyText(const std::vector<ProfileEntry>& entries);

// Writes `text` as the target's file: a temporary file of our own in the
// folder, created exclusively and not through a link, renamed to the name
// unless something is there already. False when nothing was written.
bool WriteReply(const ReplyTarget& target, const std::string& text);

}  // namespace plat::outside
