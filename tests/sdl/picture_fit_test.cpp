// Every text of every question picture fits its box as the window sets it,
// in the bold font at the text's size: the content check at start can only
// guess a text's width from its number of characters. The same for the
// labels of the picture sheet.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "content/picture.h"
#include "core/catalogue.h"
#include "look/game_look.h"
#include "platform/sdl/fonts.h"
#include "support.h"

// The window's own fonts and the game's content.
class PictureTexts : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        TTF_Init();
        std::string error;
        ASSERT_TRUE(fonts.open(error)) << error;
    }
    Fonts fonts;
    const Content& c = testing_support::game_content();
};

TEST_F(PictureTexts, EveryTextFitsThePictureBoxInTheWindowsFont) {
    int texts = 0;
    for (int level = 1; level <= kLevels; ++level)
        for (const auto& frame : c.pictures[static_cast<size_t>(level)].frames)
            for (const PictureItem& it : frame) {
                if (it.kind != PictureItem::Kind::Text) continue;
                int w = 0, h = 0;
                ASSERT_EQ(TTF_SizeUTF8(fonts.bold(it.size), it.text.c_str(), &w, &h), 0) << it.text;
                EXPECT_GE(it.x - w / 2, 0) << "level " << level << ": '" << it.text << "' reaches out on the left";
                EXPECT_LE(it.x + w / 2, kPictureWidth)
                    << "level " << level << ": '" << it.text << "' reaches out on the right";
                ++texts;
            }
    EXPECT_GT(texts, 100) << "the puzzle pictures alone have more texts than this";
}

// Each label of the picture sheet is read whole: its lines, set as the sheet
// sets them, join to the level and its whole answer, stand above the picture,
// and are narrowed, if at all, no further than a fifth.
TEST_F(PictureTexts, EverySheetLabelShowsItsWholeAnswerReadably) {
    GameLook look(c);
    const PictureSheet sheet = look.picture_sheet();
    ASSERT_EQ(sheet.cells.size(), static_cast<size_t>(kLevels));
    TTF_Font* font = fonts.bold(sheet.label_size);
    for (const PictureSheet::Cell& cell : sheet.cells) {
        const int level = cell.picture;
        std::string joined;
        float height = 0;
        for (std::size_t start = 0; start <= cell.label.size();) {
            std::size_t end = std::min(cell.label.find('#', start), cell.label.size());
            const std::string line = cell.label.substr(start, end - start);
            joined += line;
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &w, &h), 0);
            EXPECT_LE(static_cast<float>(w), cell.label_room * 1.25f)
                << "level " << level << ": '" << line << "' is squeezed too far";
            height += static_cast<float>(h) * std::min(1.f, cell.label_room / static_cast<float>(w));
            start = end + 1;
        }
        EXPECT_EQ(joined, std::to_string(level) + "  " + c.answers[static_cast<size_t>(level)]);
        EXPECT_LE(cell.label_y + height, cell.y) << "level " << level << ": the label runs into the picture";
    }
}

namespace {
// The ink of a text as the window sets it: the columns it spans, and the
// rows its horizontal stroke takes at a quarter of its width.
struct Ink {
    int width = 0, bar = 0;
};

Ink ink_of(TTF_Font* font, const std::string& text) {
    Ink ink;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0, 0, 0, 255});
    if (!drawn) return ink;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!s) return ink;
    auto inked = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        return (row[x] >> 24) >= 128;
    };
    int left = s->w, right = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (inked(x, y)) left = std::min(left, x), right = std::max(right, x);
    if (right >= left) {
        ink.width = right - left + 1;
        const int at = left + ink.width / 4;
        for (int y = 0; y < s->h; ++y) ink.bar += inked(at, y);
    }
    SDL_FreeSurface(s);
    return ink;
}
}  // namespace

// A picture sum that takes away draws its minus as a text, as long and as
// heavy as the plus of the same line: a hyphen is half as long and thinner.
TEST_F(PictureTexts, APictureSumsMinusIsAsLongAndHeavyAsItsPlus) {
    int minuses = 0;
    for (int level = 1; level <= kLevels; ++level) {
        if (level_kind(level) != LevelKind::PictureSum) continue;
        const auto& p = c.puzzles[static_cast<size_t>(level)];
        int takes_away = 0;
        for (const auto& e : p.equations)
            takes_away += static_cast<int>(std::count(e.left.ops.begin(), e.left.ops.end(), '-'));
        takes_away += static_cast<int>(std::count(p.ask.ops.begin(), p.ask.ops.end(), '-'));
        if (takes_away == 0) continue;
        int drawn = 0;
        for (const PictureItem& it : c.pictures[static_cast<size_t>(level)].frames.at(0)) {
            if (it.kind != PictureItem::Kind::Text || it.text == "+" || it.text == "=" || it.text == "?" ||
                it.text == "\xC3\x97" ||
                std::all_of(it.text.begin(), it.text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) ||
                it.y < 30)
                continue;
            ++drawn;
            const Ink minus = ink_of(fonts.bold(it.size), it.text), plus = ink_of(fonts.bold(it.size), "+");
            ASSERT_GT(plus.width, 0);
            EXPECT_GE(minus.width * 10, plus.width * 9)
                << "level " << level << ": the sign '" << it.text << "' is shorter than the plus";
            EXPECT_GE(minus.bar + 1, plus.bar)
                << "level " << level << ": the sign '" << it.text << "' is thinner than the plus";
        }
        EXPECT_EQ(drawn, takes_away) << "level " << level << ": each minus is drawn as a text";
        minuses += drawn;
    }
    EXPECT_GT(minuses, 0) << "some picture sums take away";
}
