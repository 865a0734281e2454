/*
 * Checks which glyph lands where when numbers and texts are drawn in the sheet font. The fixture
 * gives each glyph a handle made from its character code and leaves logging on, so a test draws,
 * then compares the fake's call list with calls built by Glyph, order included. The log keeps
 * growing within a test and has to be cleared before each further draw.
 */
#include "frame/font.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "frame/assets.h"
#include "platform/fake/fake_platform.h"

namespace {

constexpr int kGlyphBase = 1000;

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        // The index is the character code itself, so handle 1065 in the log means 'A'.
        for (int k = 0; k < kFontGlyphCount; ++k) FontGlyphs[k] = kGlyphBase + k;
        fake::logging = true;
    }
};

// The draw a glyph of character code c makes at (x, y).
std::string Glyph(int x, int y, int c) {
    return "DrawImage " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(kGlyphBase + c) + " 1";
}

// The glyphs are listed in drawing order, last digit first. Digit j from the right goes to (cells
// - 1 - j) * advance, so 123 in 5 cells of 10 puts the 3 at 40 and leaves the two left cells
// empty.
struct NumberCase {
    int value;
    int cells;
    int16_t advance;
    std::vector<std::pair<int, char>> glyphs;  // x offset and character drawn there
};

TEST_F(FontTest, NumbersDrawRightAlignedInTheirCells) {
    // Digits that don't fit are dropped from the left, so 123 in 2 cells shows 23. A negative
    // advance runs the cells leftwards. For -3 the remainder -3 is added to '0' (48), giving 45,
    // which is '-'. Zero still draws one digit, and with no cells nothing is drawn.
    const NumberCase cases[] = {
        {0, 8, 16, {{112, '0'}}},
        {123, 2, 16, {{16, '3'}, {0, '2'}}},
        {123, 5, 10, {{40, '3'}, {30, '2'}, {20, '1'}}},
        {99999999, 8, 14, {{98, '9'}, {84, '9'}, {70, '9'}, {56, '9'}, {42, '9'}, {28, '9'}, {14, '9'}, {0, '9'}}},
        {100000000, 9, 1, {{8, '0'}, {7, '0'}, {6, '0'}, {5, '0'}, {4, '0'}, {3, '0'}, {2, '0'}, {1, '0'}, {0, '1'}}},
        {10, 3, -5, {{-10, '0'}, {-5, '1'}}},
        {-3, 1, 16, {{0, '-'}}},
        // Only the last digit of a negative value shows, with the glyphs below '0'.
        {-15, 4, 16, {{48, '+'}}},
        {7, 0, 16, {}},
        {7, -2, 16, {}},
    };
    for (const NumberCase& c : cases) {
        fake::calls.clear();
        DrawFontNumber(100, 50, c.value, c.cells, c.advance);
        std::vector<std::string> expected;
        for (const auto& [dx, ch] : c.glyphs) expected.push_back(Glyph(100 + dx, 50, ch));
        EXPECT_EQ(fake::calls, expected) << c.value << " in " << c.cells << " cells";
    }
}

TEST_F(FontTest, HugeValuesFinishAndDrawTheirDigits) {
    DrawFontNumber(0, 0, INT_MAX, 12, 10);
    std::vector<std::string> expected;
    const std::string digits = "2147483647";
    // Ten digits in 12 cells fill cells 11 down to 2. digits is read from its end because the last
    // digit is drawn first.
    for (int j = 0; j < 10; ++j) expected.push_back(Glyph((11 - j) * 10, 0, digits[9 - j]));
    EXPECT_EQ(fake::calls, expected);

    fake::calls.clear();
    DrawFontNumber(0, 0, INT_MIN, 3, 10);
    // -2147483648: the last digit alone, as a negative remainder.
    EXPECT_EQ(fake::calls, std::vector<std::string>{Glyph(20, 0, '0' - 8)});

    fake::calls.clear();
    // This is the largest power of ten a 32-bit int holds, so a digit count that compares with the
    // next power would overflow here.
    DrawFontNumber(0, 0, 1000000000, 10, 1);
    EXPECT_EQ(fake::calls.size(), 10u);
    EXPECT_EQ(fake::calls.front(), Glyph(9, 0, '0'));
    EXPECT_EQ(fake::calls.back(), Glyph(0, 0, '1'));
}

TEST_F(FontTest, TextAdvancesOverEveryCharacterAndFoldsCase) {
    DrawFontText(10, 20, "Ab c", 12);
    // The blank has a glyph and is drawn like the letters, which gives four calls for four
    // characters.
    const std::vector<std::string> expected = {Glyph(10, 20, 'A'), Glyph(22, 20, 'B'), Glyph(34, 20, ' '),
                                               Glyph(46, 20, 'C')};
    EXPECT_EQ(fake::calls, expected);

    fake::calls.clear();
    DrawFontText(10, 20, "aB C", 12);
    EXPECT_EQ(fake::calls, expected) << "lower case draws as upper case";
}

// The string holds codes 91 to 96 in order, and all six come out as glyph 91 while still taking a
// cell each.
TEST_F(FontTest, CodesNinetyOneToNinetySixShareAGlyph) {
    DrawFontText(0, 0, "[\\]^_`", 10);
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) expected.push_back(Glyph(i * 10, 0, 91));
    EXPECT_EQ(fake::calls, expected);
}

// The literal is split in places because A and B are hex digits and would otherwise be read as
// part of the escape before them.
TEST_F(FontTest, LowAndHighBytesLeaveGaps) {
    // 16 and 0x82 draw nothing but still take a cell; 17 is the first code drawn; '{' (123) and
    // above fall outside the sheet.
    DrawFontText(0, 0, "\x10" "A\x82" "B\x11{", 10);
    // Six bytes take the cells at 0 to 50. Those at 0, 20 and 50 stay empty, so the drawn glyphs
    // keep the places their position in the text gives them.
    const std::vector<std::string> expected = {Glyph(10, 0, 'A'), Glyph(30, 0, 'B'), Glyph(40, 0, 17)};
    EXPECT_EQ(fake::calls, expected);
}

}  // namespace
