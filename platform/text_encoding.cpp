#include "platform/text_encoding.h"

#include <iconv.h>

#include <cstring>

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// CP932 is the form the kit's font reads; plain Shift-JIS is the fallback where the C
// library lacks it. Opened once and kept: the game converts its texts at start-up only.
iconv_t Converter() {
  static iconv_t converter = [] {
    iconv_t opened = iconv_open("CP932", "UTF-8");
    return opened != kNoConverter ? opened : iconv_open("SHIFT_JIS", "UTF-8");
  }();
  return converter;
}

}  // namespace

int EncodeShiftJis(const char* utf8, char* out, int outSize) {
  if (outSize <= 0) return -1;
  out[0] = '\0';
  const iconv_t converter = Converter();
  if (converter == kNoConverter) return -1;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(utf8);
  size_t inLeft = std::strlen(utf8);
  char* cursor = out;
  size_t outLeft = static_cast<size_t>(outSize - 1);
  if (iconv(converter, &in, &inLeft, &cursor, &outLeft) == static_cast<size_t>(-1) ||
      iconv(converter, nullptr, nullptr, &cursor, &outLeft) == static_cast<size_t>(-1)) {
    out[0] = '\0';
    return -1;
  }
  *cursor = '\0';
  return static_cast<int>(cursor - out);
}
