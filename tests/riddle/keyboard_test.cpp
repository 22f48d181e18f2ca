#include <gtest/gtest.h>

#include <set>

#include "riddle/answer_screen.h"
#include "riddle/keyboard.h"
#include "riddle_support.h"

using namespace testing_support;
using namespace riddle_support;

namespace {

std::string chars_of(Play& play) {
    std::string out;
    for (const auto& e : play.world().entities())
        if (const KeyDef* k = find_key(e->type_name())) out += k->ch ? k->ch : '<';
    std::set<char> unique(out.begin(), out.end());
    return std::string(unique.begin(), unique.end());
}

}  // namespace

// Each answer screen offers what its answers are typed with, every key the
// size of a thumb, inside the display between the answer line and the check.
TEST(Keyboard, EachAnswerScreenHasTheKeysItsAnswersNeedLaidOutForAThumb) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", digits = "0123456789";
    struct Case {
        int level;
        std::string keys;  // sorted, '<' for delete
    } cases[] = {
        {1, "<ABCDEFGHIJKLMNOPQRSTUVWXYZ_"},
        {8, "<ABCDEFGHIJKLMNOPQRSTUVWXYZ_"},
        {98, "0123456789<"},
        {99, "0123456789<ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {100, "0123456789<"},
    };
    for (int l = 1; l <= 8; ++l) {
        TempDir dir;
        Play play(dir.path());
        open_level(play, l);
        EXPECT_EQ(chars_of(play), cases[0].keys) << level_screen(l);
    }
    for (const Case& c : cases) {
        TempDir dir;
        Play play(dir.path());
        open_level(play, c.level);
        SCOPED_TRACE(play.world().screen());
        EXPECT_EQ(chars_of(play), c.keys);
        std::vector<Rect> areas;
        for (const auto& e : play.world().entities()) {
            if (!find_key(e->type_name())) continue;
            Rect a = e->area();
            EXPECT_GE(a.right - a.left, 40) << e->type_name();
            EXPECT_GE(a.bottom - a.top, 52) << e->type_name();
            EXPECT_GE(a.left, 0) << e->type_name();
            EXPECT_LE(a.right, kDisplayWidth) << e->type_name();
            EXPECT_GE(a.top, 420) << e->type_name();
            EXPECT_LE(a.bottom, 650) << e->type_name();
            for (const Rect& b : areas)
                EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
                    << e->type_name() << " overlaps another key";
            areas.push_back(a);
        }
    }
    // Every answer can be typed on its own level's screen.
    for (int l = 1; l <= kLevels; ++l) {
        if (level_kind(l) == LevelKind::Motion) continue;
        TempDir dir;
        Play play(dir.path());
        open_level(play, l);
        std::string have = chars_of(play);
        for (char ch : game_content().answers[l])
            EXPECT_NE(have.find(ch), std::string::npos) << "level " << l << " needs " << ch;
    }
}

// The limits are on the length before the append: 30 for letters and digits,
// 35 for "_"; the sound and the release animation happen either way.
TEST(Keyboard, LimitsAndDeleteFollowTheLengthOfTheTypedText) {
    struct Case {
        const char* what;
        int level;
        std::string before, typed, after;
    } cases[] = {
        {"29 -> 30 with a letter", 1, std::string(29, 'A'), "B", std::string(29, 'A') + "B"},
        {"29 -> 30 with a digit", 100, std::string(29, '1'), "7", std::string(29, '1') + "7"},
        {"30 stays for letters", 1, std::string(30, 'A'), "BC", std::string(30, 'A')},
        {"30 stays for digits", 100, std::string(30, '1'), "7", std::string(30, '1')},
        {"_ goes on to 35 and stops", 1, std::string(30, 'A'), "______", std::string(30, 'A') + "_____"},
        {"delete below 30 lets a letter in", 1, std::string(30, 'A'), "<B", std::string(29, 'A') + "B"},
        {"delete at 35 leaves 34", 1, std::string(30, 'A') + "_____", "<", std::string(30, 'A') + "____"},
        {"delete on empty stays empty", 1, "", "<", ""},
        {"typed at the end, nothing folded", 1, "AB", "X_Y", "ABX_Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Play play(dir.path());
        open_level(play, c.level);
        play.g().isi = c.before;
        play.run("log\n");
        auto lines = play.run("type " + c.typed + "\nstate\nlog\n");
        EXPECT_EQ(field(of_kind(lines, "state")[0], "isi"), c.after);
        int plays = 0;
        for (const auto& s : of_kind(lines, "sound"))
            if (field(s, "op") == "play") {
                ++plays;
                EXPECT_EQ(field(s, "priority"), "1");
            }
        EXPECT_EQ(plays, static_cast<int>(c.typed.size()));
        // The last key pressed is animating its release.
        char last = c.typed.back();
        Entity& key = the(play, last == '<' ? "o_hapus" : std::string(key_for(last)->type));
        EXPECT_DOUBLE_EQ(key.speed, 0.3);
    }
}

// Each key's look: pressed frame and its sound stopped on Press, its sound and
// 20 frames of animation on Release, then frame 0. The delete key's sound is
// snd_key_level in both places.
TEST(Keyboard, KeysHaveTheStandardLookWithTheirOwnSound) {
    struct Case {
        std::string type, sound;
    } cases[] = {{"o_key_Q", "snd_key_berulang"}, {"o_spasi", "snd_key_berulang"}, {"o_hapus", "snd_key_level"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TempDir dir;
        Play play(dir.path());
        open_level(play, 1);
        play.run("log\n");
        Entity& key = the(play, c.type);
        // One script: the driver's pointer lasts only as long as its run.
        auto lines = play.run("down " + at(key) + "\nlog\nentities " + c.type + "\nup\nlog\n");
        auto entity = of_kind(lines, "entity");
        ASSERT_EQ(entity.size(), 1u);
        EXPECT_EQ(num(entity[0], "frame"), 1);
        EXPECT_EQ(num(entity[0], "speed"), 0);
        auto sounds = of_kind(lines, "sound");
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(field(sounds[0], "op"), "stop");
        EXPECT_EQ(field(sounds[0], "name"), c.sound);
        sounds.erase(sounds.begin());
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(field(sounds[0], "op"), "play");
        EXPECT_EQ(field(sounds[0], "name"), c.sound);
        EXPECT_EQ(field(sounds[0], "loop"), "false");
        EXPECT_DOUBLE_EQ(key.speed, 0.3);
        play.run("frames 19\n");
        EXPECT_DOUBLE_EQ(key.speed, 0.3);
        play.run("frames 1\n");
        EXPECT_EQ(key.frame(), 0);
        EXPECT_EQ(key.speed, 0);
    }
}

// A press that starts on one key and comes up over another types the second;
// the first keeps its pressed frame until a release over it.
TEST(Keyboard, PressOnOneKeyReleaseOnAnotherTypesTheSecond) {
    TempDir dir;
    Play play(dir.path());
    open_level(play, 1);
    Entity& a = the(play, "o_key_A");
    Entity& s = the(play, "o_key_S");
    auto lines = play.run("down " + at(a) + "\nmove " + at(s) + "\nup\nstate\ntexts\nframes 30\n");
    EXPECT_EQ(field(of_kind(lines, "state")[0], "isi"), "S");
    // Drawn in the frame of the release.
    auto texts = drawn_texts(of_kind(lines, "texts")[0]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "S"), texts.end());
    EXPECT_EQ(a.frame(), 1);
    EXPECT_EQ(s.frame(), 0);
    EXPECT_EQ(s.speed, 0);
    // A press that leaves every key types nothing.
    play.run("down " + at(s) + "\nmove 216 300\nup\n");
    EXPECT_EQ(play.g().isi, "S");
    // The later release over A types A and starts its look over.
    play.run("tap " + at(a) + "\n");
    EXPECT_EQ(play.g().isi, "SA");
    EXPECT_DOUBLE_EQ(a.speed, 0.3);
}

// A typed kind of level has its keys and its question pictures, a frame for
// each of its levels; a kind with no keyboard of its own is refused when the
// screens are built, rather than given another kind's keys.
TEST(Keyboard, EveryTypedKindHasItsKeysAndPicturesAndOneWithoutKeysIsRefused) {
    TempDir dir;
    Play play(dir.path());
    Game& game = play.session->game;
    for (const KindInfo& k : kKinds) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        ScreenDef def{"r_test", kDisplayHeight, {}};
        if (!k.typed) {
            EXPECT_THROW(place_keys(game, def, k.kind), std::logic_error);
            continue;
        }
        place_keys(game, def, k.kind);
        EXPECT_GE(def.placements.size(), 11u) << "ten digits and delete at least";
        for (int n = 1; n <= k.count; ++n) {
            const int level = kind_level(k, n);
            QuestionFrame q = question_frame(level);
            ASSERT_NE(q.sprite, nullptr) << level;
            EXPECT_LT(q.frame, q.sprite->frames) << level;
            EXPECT_EQ(picture_level(q.sprite->name, q.frame), level);
        }
    }
}

namespace {
// Keeps the labels the last frame drew, as the window letters them.
class LabelRecorder : public Renderer {
public:
    struct Label {
        std::string text;
        double x, y;
    };
    void begin_frame(double) override { building_.clear(); }
    void sprite(const Sprite&, int, double, double, double, double) override {}
    void text(std::string_view, double, double, const DrawState&) override {}
    void label(std::string_view t, double x, double y, int, std::uint32_t) override {
        building_.push_back({std::string(t), x, y});
    }
    void end_frame() override { last_.swap(building_); }
    const std::vector<Label>& last() const { return last_; }

private:
    std::vector<Label> building_, last_;
};
}  // namespace

// On every keyboard, each key's face shows the very character a tap on it
// types ("_" the space bar, "<" the delete key), drawn within its own area:
// two keys showing each other's letters would send a player's answer wrong.
TEST(Keyboard, EveryKeyShowsOnItsOwnFaceTheCharacterItTypes) {
    std::set<std::string> screens_seen;
    for (int l = 1; l <= kLevels; ++l) {
        const std::string screen(level_screen(l));
        if (!is_answer_screen(screen) || !screens_seen.insert(screen).second) continue;
        SCOPED_TRACE(screen);
        FreshFolder folder;
        LabelRecorder labels;
        RecordingPlatform rec(Platform{.renderer = labels, .store = folder.files});
        Game game(rec.platform, game_content());
        game.start();
        game.g.skor = l;
        game.world.goto_screen(screen);
        game.world.step(Input{});
        int keys = 0;
        for (Entity* key : [&] {
                 std::vector<Entity*> out;
                 for (const auto& e : game.world.entities())
                     if (find_key(e->type_name())) out.push_back(e.get());
                 return out;
             }()) {
            SCOPED_TRACE(key->type_name());
            ++keys;
            game.world.step(Input{});
            const Rect a = key->area();
            std::vector<std::string> on_face;
            for (const auto& label : labels.last())
                if (label.x >= a.left && label.x < a.right && label.y >= a.top && label.y < a.bottom)
                    on_face.push_back(label.text);
            ASSERT_EQ(on_face.size(), 1u) << "labels on the key's area";
            // What a tap at its centre types, told by the typed text itself.
            game.g.isi = "QZ";
            const double x = a.centre_x(), y = a.centre_y() - game.world.view_top();
            game.world.step(Input{true, x, y});
            game.world.step(Input{false, x, y});
            std::string typed;
            if (game.g.isi == "Q")
                typed = "<";
            else if (game.g.isi.size() == 3 && game.g.isi.rfind("QZ", 0) == 0)
                typed = game.g.isi.substr(2);
            ASSERT_FALSE(typed.empty()) << "a tap made '" << game.g.isi << "' of 'QZ'";
            EXPECT_EQ(on_face[0], typed);
        }
        EXPECT_GE(keys, 11) << "too few keys found";
    }
    EXPECT_GE(screens_seen.size(), 11u);
}
