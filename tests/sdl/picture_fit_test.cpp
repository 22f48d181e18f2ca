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
                EXPECT_LE(it.x + w / 2, kPictureWidth) << "level " << level << ": '" << it.text << "' reaches out on the right";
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
            EXPECT_LE(static_cast<float>(w), cell.label_room * 1.25f) << "level " << level << ": '" << line << "' is squeezed too far";
            height += static_cast<float>(h) * std::min(1.f, cell.label_room / static_cast<float>(w));
            start = end + 1;
        }
        EXPECT_EQ(joined, std::to_string(level) + "  " + c.answers[static_cast<size_t>(level)]);
        EXPECT_LE(cell.label_y + height, cell.y) << "level " << level << ": the label runs into the picture";
    }
}
