// UTF-8 story text into the kit font's Shift-JIS.
#include <string>

#include "platform/text_encoding.h"
#include "test_support.h"

namespace {

TEST(TextEncodingTest, ConvertsToShiftJisAndRefusesWhatDoesNotFitOrConvert) {
  const struct {
    const char* utf8;
    int outSize;
    int written;
    std::string bytes;
  } cases[] = {
      {"A;b", 8, 3, "A;b"},
      {"\xE3\x81\x82", 8, 2, "\x82\xA0"},                      // あ
      {"\xE3\x80\x8C\xE8\xA1\xA8\xE3\x80\x8D", 8, 6, "\x81\x75\x95\x5C\x81\x76"},  // 「表」: 0x5C as a trail byte
      {"\xE3\x81\x82", 2, -1, ""},                              // two bytes and the terminator do not fit in two
      {"\xFF\xFE", 8, -1, ""},                                  // not UTF-8
      {"", 1, 0, ""},
  };
  for (const auto& c : cases) {
    char out[16] = "garbage";
    EXPECT_EQ(EncodeShiftJis(c.utf8, out, c.outSize), c.written) << c.utf8;
    EXPECT_EQ(std::string(out), c.bytes) << c.utf8;
  }
}

}  // namespace
