// The 8-bit forms of the kernel's file functions and the profile (INI) file
// reader. Names go through the ANSI code page onto the wide forms of
// plat/kernel.h; kept apart so that only their callers include them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <plat/kernel.h>

extern "C" {
// The 8-bit forms: names through the ANSI code page onto the wide forms.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags, HANDLE template_file);
BOOL DeleteFileA(LPCSTR name);
DWORD GetTempPathA(DWORD capacity, LPSTR buffer);
UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR buffer);

// Profile (INI) files: sections "[name]" of lines "key=value"; section and
// key names match without regard to case. With no key, the section's key
// names, each ended by NUL, plus a final NUL (size - 2 when they do not
// fit); a value without its surrounding blanks and quotes; the default
// otherwise. Answers are cut to the buffer and always terminated.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR out, DWORD size,
                               LPCSTR file);
}

namespace plat {
// One "key=value" line of a profile section: both without their surrounding
// blanks, the value as written (quotes kept).
struct ProfileEntry {
  std::string key, value;
};
// The entries of `section` of the profile file at the host path `file`, read
// as GetPrivateProfileStringA reads it, in file order (the first of a key
// name wins); nothing when the file or the section is absent.
std::optional<std::vector<ProfileEntry>> ReadProfileSection(const std::filesystem::path& file,
                                                            const std::string& section);
}  // namespace plat
