#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/game.h"
#include "levelmap/level_buttons.h"
#include "map_support.h"
#include "platform/files/file_store.h"
#include "platform/headless/recording_platform.h"

using namespace levelmap_testing;

namespace {
// Keeps what one frame drew: the sprites, and the labels by their text.
class LookRenderer : public Renderer {
public:
    struct Label {
        double x, y;
        int size;
        std::uint32_t colour;
        int drawn_after;  // sprites drawn before it in the frame
    };
    struct Drawn {
        std::string sprite;
        int frame;
        double x, y;
    };
    void begin_frame(double) override {
        labels.clear();
        sprites.clear();
    }
    void sprite(const Sprite& s, int frame, double x, double y, double, double) override {
        sprites.push_back({std::string(s.name), frame, x, y});
    }
    void text(std::string_view, double, double, const DrawState&) override {}
    void label(std::string_view t, double x, double y, int size, std::uint32_t colour) override {
        labels[std::string(t)] = {x, y, size, colour, static_cast<int>(sprites.size())};
    }
    void end_frame() override {}
    std::map<std::string, Label> labels;
    std::vector<Drawn> sprites;
};

struct LookedAt {
    explicit LookedAt(long long high)
        : files(stored_high(dir, high)),
          rec(Platform{.renderer = renderer, .store = files}),
          game(rec.platform, game_content()) {
        game.start();
        game.world.goto_screen("r_level");
        game.world.step({});
    }
    TempDir dir;
    LookRenderer renderer;
    FileStore files;
    RecordingPlatform rec;
    Game game;
};
}  // namespace

// Each button shows its number on its sprite, centred, in a colour that tells
// open from locked; the locked ones draw the locked frame.
TEST(LevelLooks, EachButtonShowsItsNumberOverItsSprite) {
    LookedAt look(40);
    look.game.world.step({});
    auto& r = look.renderer;
    ASSERT_EQ(r.labels.size(), static_cast<size_t>(kLevels));
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        Entity& b = *look.game.world.find(level_button_type(level));
        auto it = r.labels.find(std::to_string(level));
        ASSERT_NE(it, r.labels.end());
        const auto& l = it->second;
        EXPECT_EQ(l.x, b.x);
        EXPECT_NEAR(l.y, b.y, 4);  // a little below the middle, under a locked tile's padlock
        EXPECT_GE(l.size, 18);  // readable at a glance
        EXPECT_EQ(l.colour, level <= 40 ? kNumberOpen : kNumberLocked);
        ASSERT_GT(l.drawn_after, 0);
        const auto& under = r.sprites[static_cast<size_t>(l.drawn_after - 1)];
        EXPECT_EQ(under.x, b.x);
        EXPECT_EQ(under.y, b.y);
        EXPECT_EQ(under.frame, level <= 40 ? 0 : 2);
    }
    EXPECT_NE(kNumberOpen, kNumberLocked);
}

TEST(LevelLooks, ThePressedNumberShrinksWithItsButton) {
    LookedAt look(40);
    Entity& b = *look.game.world.find(level_button_type(12));
    Input in{true, b.x, b.y, false};
    look.game.world.step(in);
    ASSERT_EQ(b.xscale, 0.7);
    EXPECT_EQ(look.renderer.labels.at("12").size, static_cast<int>(std::lround(kNumberSize * 0.7)));
    EXPECT_EQ(look.renderer.labels.at("13").size, kNumberSize);
}
