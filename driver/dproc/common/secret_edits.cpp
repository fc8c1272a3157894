// See secret_edits.h.
#include <dproc/secret_edits.h>

#include <cstring>

#include <vx/credential_text.h>

#include <dproc/wipe.h>

namespace vx::dproc {
namespace {

// Moves secrets between enciphered settings fields and edit controls. Showing and comparing go
// through Decipher, which yields a terminated text or an empty one, and storing enciphers the edit
// text in a local buffer before touching the field. The clear buffers are wiped once used. This
// constant bounds those buffers, so no field's block may be larger.
constexpr int kMaxBlock = 96;

// The deciphered block in `clear` (kMaxBlock bytes), cut to `max_bytes`.
void Decipher(HANDLE printer, const BYTE* stored, SHORT length, int block, int max_bytes, BYTE* clear) {
  // Clearing first makes every early return below leave an empty string.
  std::memset(clear, 0, kMaxBlock);
  if (stored == nullptr || block > kMaxBlock || length <= 0 || length > block) return;
  std::memcpy(clear, stored, size_t(block));
  const int n = DecryptUserString(printer, clear, length, block);
  // A result as long as the block counts as a failure, and whatever was written is wiped.
  if (n <= 0 || n >= block) {
    Wipe(clear, kMaxBlock);
    return;
  }
  // With n = 10 the bytes 10 to 95 become zero, which also terminates the text.
  std::memset(clear + n, 0, size_t(kMaxBlock - n));
  if (max_bytes < kMaxBlock) std::memset(clear + max_bytes, 0, size_t(kMaxBlock - max_bytes));
}

}  // namespace

void ShowStoredSecret(HWND dialog, int edit, HANDLE printer, const BYTE* stored, SHORT length, int block,
                      int max_bytes) {
  BYTE clear[kMaxBlock];
  Decipher(printer, stored, length, block, max_bytes, clear);
  SetDlgItemTextA(dialog, edit, reinterpret_cast<LPCSTR>(clear));
  Wipe(clear, sizeof clear);
}

void StoreSecretFromEdit(HWND dialog, int edit, HANDLE printer, BYTE* stored, int block, SHORT* length,
                         int max_bytes, EmptySecret empty) {
  if (stored == nullptr || length == nullptr || block > kMaxBlock) return;
  CHAR text[kMaxBlock] = {};
  // The limit counts the terminating null: max_bytes 8 with block 32 reads up to 8 characters,
  // with block 8 only 7.
  GetDlgItemTextA(dialog, edit, text, max_bytes + 1 < block ? max_bytes + 1 : block);
  const int n = text[0] == 0 ? 0 : EncryptUserString(printer, text, block);
  // The old field is replaced only after enciphering has succeeded.
  if (n > 0 && n < block) {
    std::memset(stored, 0, size_t(block));
    std::memcpy(stored, text, size_t(n));
    *length = SHORT(n);
  } else {
    // Empty text and failed enciphering both end here; length 0 alone makes Decipher return an
    // empty text, whatever bytes remain.
    if (empty == EmptySecret::kClearHead) std::memset(stored, 0, size_t(block < 8 ? block : 8));
    *length = 0;
  }
  Wipe(text, sizeof text);
}

// An empty edit matches a field that holds nothing or cannot be deciphered.
BOOL EditShowsSecret(HWND dialog, int edit, HANDLE printer, const BYTE* stored, SHORT length, int block,
                     int max_bytes) {
  BYTE clear[kMaxBlock];
  Decipher(printer, stored, length, block, max_bytes, clear);
  CHAR text[kMaxBlock] = {};
  GetDlgItemTextA(dialog, edit, text, max_bytes + 1 < kMaxBlock ? max_bytes + 1 : kMaxBlock);
  const BOOL same = std::strcmp(text, reinterpret_cast<const char*>(clear)) == 0 ? TRUE : FALSE;
  Wipe(clear, sizeof clear);
  Wipe(text, sizeof text);
  return same;
}

}  // namespace vx::dproc
