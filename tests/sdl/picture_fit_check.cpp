// Every text of every question picture fits its box as the window sets it,
// in the bold font at the text's size: the content check at start can only
// guess a text's width from its number of characters.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "content/picture.h"
#include "core/catalogue.h"
#include "platform/sdl/fonts.h"
#include "support.h"

TEST(PictureTexts, EveryTextFitsThePictureBoxInTheWindowsFont) {
    SDL_Init(0);
    TTF_Init();
    Fonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.open(error)) << error;
    const Content& c = testing_support::game_content();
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
