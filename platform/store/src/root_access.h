// Who may use a root: the modes and owners its folder and database files
// are made with, and the check every opening of the database makes first.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace plat::store {

// Makes the root folder if it is missing (private, or shared by `group`),
// then the database file with the modes the folder calls for, and checks
// both. "" when the root may be used, else what is wrong with it.
std::string PrepareRoot(const std::filesystem::path& root, const std::filesystem::path& database,
                        std::optional<gid_t> group);

}  // namespace plat::store
