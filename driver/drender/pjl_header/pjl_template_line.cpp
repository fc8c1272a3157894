// Writing one template line: unescape, expand the placeholders in order,
// write the whole line or nothing.
#include <cstring>
#include <memory>
#include <new>

#include "output/xl_sink.h"
#include "pjl_header/pjl_template_line.h"
#include "pjl_header/pjl_template_text.h"

namespace {

struct LineBuffers {
  char content[kPjlContentCapacity];
  char value[kPjlValueCapacity];
  char line[kPjlLineCapacity];
};

bool Append(LineBuffers& b, DWORD& used, const char* bytes, size_t length) {
  if (length >= kPjlLineCapacity - used) return false;  // the line keeps its terminator
  std::memcpy(b.line + used, bytes, length);
  used += DWORD(length);
  return true;
}

// An omit line: the first "/" at or after raw position content length + 2
// (where the tail of a quoted text without escapes begins) starts "/OMIT".
bool IsOmitLine(LPCSTR text, DWORD content_length) {
  const size_t start = size_t(content_length) + 2;
  if (std::strlen(text) <= start) return false;
  const char* slash = std::strchr(text + start, '/');
  return slash != nullptr && std::strncmp(slash, "/OMIT", 5) == 0;
}

}  // namespace

int WritePjlTemplateLine(PDEV* pdev, LPCSTR text) {
  if (text == nullptr) return 0;
  if (text[0] == 0) return 1;
  std::unique_ptr<LineBuffers> b(new (std::nothrow) LineBuffers());
  if (b == nullptr) return 0;
  const bool omit_line = IsOmitLine(text, UnescapeTemplateText(text, b->content, kPjlContentCapacity));
  DWORD used = 0;
  const char* cursor = b->content;
  const char* percent = std::strchr(cursor, '%');
  while (percent != nullptr && std::strncmp(percent, "%s{", 3) == 0) {
    if (!Append(*b, used, cursor, size_t(percent - cursor))) return 0;
    ULONGLONG length = 0;
    int cipher = 0;
    const int result = ExpandPjlPlaceholder(pdev, percent, b->value, kPjlValueCapacity, &length, &cipher);
    if (result == 0) return 0;
    if (omit_line && b->value[0] == 0) return result;
    if (!Append(*b, used, b->value, size_t(length))) return 0;
    cursor = std::strchr(percent, '}') + 1;  // the parse found it
    percent = std::strchr(cursor, '%');
  }
  if (!Append(*b, used, cursor, std::strlen(cursor))) return 0;
  b->line[used] = 0;
  WriteXLBytes(pdev, reinterpret_cast<const BYTE*>(b->line), DWORD(std::strlen(b->line)));
  return 1;
}
