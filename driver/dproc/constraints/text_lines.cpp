// Composing the message, hint and tooltip texts line by line.
#include <dproc/constraint_engine.h>

namespace vx::dproc {

// Appends lines to a bounded buffer, with a line break between lines but none before the first,
// cutting what does not fit; a second routine turns written-out newline marks into real ones in
// place.
void AppendTextLine(LPWSTR buffer, DWORD capacity, LPCWSTR text) {
  if (buffer == nullptr || capacity == 0) return;
  buffer[capacity - 1] = 0;
  DWORD at = 0;
  while (buffer[at] != 0) ++at;
  auto put = [&](LPCWSTR from) {
    for (; from != nullptr && *from != 0 && at + 1 < capacity; ++from) buffer[at++] = *from;
    buffer[at] = 0;
  };
  if (at != 0) put(u"\r\n");
  put(text);
}

// Two characters replace two, so the length never changes: a\nb becomes a, space, line feed, b.
void UnescapeNewlines(LPWSTR text) {
  for (; text != nullptr && *text != 0; ++text)
    if (text[0] == u'\\' && text[1] == u'n') text[0] = u' ', text[1] = u'\n';
}

}  // namespace vx::dproc
