// Bitmap text: which glyph images are drawn where, checked through the recorded kit calls.
#include "frontend/bitmap_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/test_hooks.h"
#include "services/images.h"

namespace {

// Fake handles make every glyph image distinguishable in the recording: image n is n + 7000.
constexpr int kFirstGlyph = 201;
// Glyph images run from 201 to 239: letters are 201 to 226 and digits are 230 to 239.
constexpr int kLastGlyph = 239;
constexpr int kHandleBase = 7000;

struct Glyph {
  int x;
  int image;  // image number: 201 + letter, 230 + digit
};

// Gives every glyph a fake handle for each test and restores the real ones afterwards.
class BitmapTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = kFirstGlyph; n <= kLastGlyph; ++n) {
      savedImages_[n - kFirstGlyph] = Images[n];
      Images[n] = kHandleBase + n;
    }
    KitStartRecording();
  }
  void TearDown() override {
    KitStopRecording();
    for (int n = kFirstGlyph; n <= kLastGlyph; ++n) Images[n] = savedImages_[n - kFirstGlyph];
  }

  // Every recorded call must be a transparent DrawImage of the listed glyph, 4 pixels up.
  static void ExpectDrawn(int y, const std::vector<Glyph>& expected) {
    // Builds the call expected for each glyph: x, y - 4, the fake handle, then 1.0.
    std::vector<KitCall> wanted;
    for (const Glyph& g : expected) {
      wanted.push_back({"DrawImage", {double(g.x), double(y - 4), double(kHandleBase + g.image), 1.0}, ""});
    }
    const std::vector<KitCall>& calls = KitRecordedCalls();
    ASSERT_EQ(calls.size(), wanted.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].operation, wanted[i].operation) << "call " << i;
      EXPECT_EQ(calls[i].args, wanted[i].args) << "call " << i;
    }
  }

 private:
  // Holds the real glyph handles until TearDown.
  int32_t savedImages_[kLastGlyph - kFirstGlyph + 1] = {};
};

// L('A') is 201 and L('Z') is 226.
constexpr int L(char letter) { return 201 + (letter - 'A'); }
// D(0) is 230 and D(9) is 239.
constexpr int D(int digit) { return 230 + digit; }

TEST_F(BitmapTextTest, TextDrawsLettersAndDigitsInThirteenPixelCells) {
  struct Case {
    const char* text;
    int x;
    int y;
    std::vector<Glyph> glyphs;
  };
  // Every character takes a 13-pixel cell, drawable or not. Spaces, '-', '.', '?', lower case, a
  // high byte and ':' leave their cells empty. In "a\xC8:Z", Z lands at 10 + 3 × 13 = 49. Empty
  // and null text draw nothing.
  const std::vector<Case> cases = {
      {"RESTART?", 100, 50,
       {{100, L('R')}, {113, L('E')}, {126, L('S')}, {139, L('T')}, {152, L('A')}, {165, L('R')}, {178, L('T')}}},
      {"RANK IN NO.", 0, 4,
       {{0, L('R')}, {13, L('A')}, {26, L('N')}, {39, L('K')}, {65, L('I')}, {78, L('N')}, {104, L('N')},
        {117, L('O')}}},
      {"TYPE-A", 200, 300, {{200, L('T')}, {213, L('Y')}, {226, L('P')}, {239, L('E')}, {265, L('A')}}},
      {"RETURN TO TITLE", -20, 20,
       {{-20, L('R')}, {-7, L('E')}, {6, L('T')}, {19, L('U')}, {32, L('R')}, {45, L('N')}, {71, L('T')},
        {84, L('O')}, {110, L('T')}, {123, L('I')}, {136, L('T')}, {149, L('L')}, {162, L('E')}}},
      {"Z0A9", 10, 0, {{10, L('Z')}, {23, D(0)}, {36, L('A')}, {49, D(9)}}},
      {"a\xC8:Z", 10, 0, {{49, L('Z')}}},
      {"", 10, 10, {}},
      {nullptr, 10, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text == nullptr ? "(null)" : c.text);
    KitStartRecording();
    DrawBitmapText(c.x, c.y, c.text);
    ExpectDrawn(c.y, c.glyphs);
  }
}

TEST_F(BitmapTextTest, NumbersDrawDigitsWithAnEmptyCellForTheMinus) {
  struct Case {
    int32_t value;
    std::vector<Glyph> glyphs;
  };
  // A minus takes the first cell without drawing, so -56 starts at 313. INT_MIN is printed in full
  // as 2147483648 without overflowing.
  const std::vector<Case> cases = {
      {0, {{300, D(0)}}},
      {1234, {{300, D(1)}, {313, D(2)}, {326, D(3)}, {339, D(4)}}},
      {-56, {{313, D(5)}, {326, D(6)}}},
      {-2147483647 - 1,
       {{313, D(2)}, {326, D(1)}, {339, D(4)}, {352, D(7)}, {365, D(4)}, {378, D(8)}, {391, D(3)},
        {404, D(6)}, {417, D(4)}, {430, D(8)}}},
      {2147483647,
       {{300, D(2)}, {313, D(1)}, {326, D(4)}, {339, D(7)}, {352, D(4)}, {365, D(8)}, {378, D(3)},
        {391, D(6)}, {404, D(4)}, {417, D(7)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    KitStartRecording();
    DrawBitmapNumber(300, 40, c.value);
    ExpectDrawn(40, c.glyphs);
  }
}

}  // namespace
