// Sharing from the desktop window: the picture saved is the question picture
// as the window shows it, in the pictures folder the desktop names.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/game.h"
#include "engine/draw_list.h"
#include "look/game_look.h"
#include "platform/sdl/share.h"
#include "platform/sdl/window.h"
#include "riddle/answer_screen.h"
#include "riddle/share.h"
#include "support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {
struct Pixels {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};
Pixels read_png(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Pixels p;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return p;
    image.format = PNG_FORMAT_RGB;
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) return {};
    p.w = static_cast<int>(image.width), p.h = static_cast<int>(image.height);
    return p;
}
// The mean difference of two pictures' channels over boxes of the same size.
double mean_difference(const Pixels& a, int ax, int ay, const Pixels& b, int bx, int by, int w, int h) {
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(a.at(ax + x, ay + y)[c] - b.at(bx + x, by + y)[c]);
    return sum / (3.0 * w * h);
}

}  // namespace

// Where the picture goes, by what the desktop says.
TEST(ShareFolder, TheDesktopsPicturesFolderElsePicturesElseTheDataFolder) {
    TempDir dir;
    const fs::path home = dir.path() / "home", data = dir.path() / "data";
    fs::create_directories(home / ".config");
    fs::create_directories(dir.path() / "cfg");
    const struct {
        const char* what;
        std::string user_dirs;  // ~/.config/user-dirs.dirs; empty: none
        bool pictures;  // ~/Pictures is there
        std::map<std::string, std::string> env;
        fs::path want;
    } rows[] = {
        {"named under home", "XDG_PICTURES_DIR=\"$HOME/Gambar\"\n", false, {}, home / "Gambar"},
        {"named absolute, last line counts",
         "XDG_PICTURES_DIR=\"/x\"\nXDG_PICTURES_DIR=\"/srv/foto\"\n",
         true,
         {},
         "/srv/foto"},
        {"named as home: none", "XDG_PICTURES_DIR=\"$HOME/\"\n", true, {}, home / "Pictures"},
        {"in the environment", "", false, {{"XDG_PICTURES_DIR", "/media/pic"}}, "/media/pic"},
        {"another config folder", "", false, {{"XDG_CONFIG_HOME", (dir.path() / "cfg").string()}}, home / "Lain"},
        {"~/Pictures", "", true, {}, home / "Pictures"},
        {"nothing: the data folder", "", false, {}, data},
    };
    dir.write("cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Lain\"\n");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fs::remove(home / ".config" / "user-dirs.dirs");
        if (!r.user_dirs.empty()) dir.write("home/.config/user-dirs.dirs", r.user_dirs);
        fs::remove_all(home / "Pictures");
        if (r.pictures) fs::create_directories(home / "Pictures");
        std::map<std::string, std::string> env = r.env;
        env["HOME"] = home.string();
        Env get = [&env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(fs::path(pictures_folder(get, data)).lexically_normal(), r.want.lexically_normal());
        EXPECT_EQ(shown_path(home / "Gambar" / "a.png", get), "~/Gambar/a.png");
        EXPECT_EQ(shown_path("/srv/a.png", get), "/srv/a.png");
    }
}

// A level's share writes terka-level-N.png into the pictures folder: the
// question picture as the window draws it (the window's frame at the same
// density, cut to the card), another level's another picture, and a toast
// says where; a folder that cannot be made is told, and nothing is written.
TEST(WindowShare, SavesTheQuestionPictureTheWindowShowsAndSaysWhere) {
    SdlLibs libs(0);
    ASSERT_TRUE(libs.ok) << libs.error;
    Fonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.open(error)) << error;
    GameLook look(game_content());
    TempDir dir;
    const fs::path home = dir.path() / "home";
    fs::create_directories(home / "Pictures");
    std::map<std::string, std::string> vars{{"HOME", home.string()},
                                            {"XDG_CONFIG_HOME", (dir.path() / "cfg").string()}};
    Env env = [&vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
    Toast toast;
    SdlSharing sharing(fonts, look, toast, dir.path() / "data", env);
    DrawList drawn;
    FileStore files(dir.path() / "data");
    RecordingPlatform rec(Platform{.renderer = drawn, .store = files, .sharing = sharing});
    Game game(rec.platform, game_content());
    game.start();
    // The window's frame at twice the display, as a window of scale 2 paints it.
    sdl::SurfacePtr frame(
        SDL_CreateRGBSurfaceWithFormat(0, 2 * kDisplayWidth, 2 * kDisplayHeight, 32, SDL_PIXELFORMAT_RGB888));
    sdl::RendererPtr sr(SDL_CreateSoftwareRenderer(frame.get()));
    SDL_RenderSetLogicalSize(sr.get(), kDisplayWidth, kDisplayHeight);
    auto share_level = [&](int level) {
        game.g.skor = level;
        game.world.goto_screen(level_screen(level));
        game.world.step(Input{});
        Rect b = game.world.find(type::kBagikan)->area();
        game.world.step(Input{true, b.centre_x(), b.centre_y()});
        game.world.step(Input{false, b.centre_x(), b.centre_y()});
    };

    std::map<int, Pixels> shared;
    for (int level : {1, 42, 103}) {
        SCOPED_TRACE(level);
        share_level(level);
        const std::string name = "terka-level-" + std::to_string(level) + ".png";
        EXPECT_EQ(toast.text, "Gambar disimpan di\n~/Pictures/" + name);
        Pixels p = read_png(home / "Pictures" / name);
        ASSERT_EQ(p.w, 720);
        ASSERT_EQ(p.h, 480);
        {
            SdlRenderer r(sr.get(), fonts, look);
            r.paint(drawn.last(game.world.screen()), nullptr);
            SDL_RenderPresent(sr.get());
        }
        const std::string shot = (dir.path() / "shot.png").string();
        ASSERT_TRUE(write_png(frame.get(), shot, error)) << error;
        Pixels screen = read_png(shot);
        // Inside the card's rounded corners, where the screen's ground does not show.
        const int in = 24;
        double d = mean_difference(p, in, in, screen, 2 * static_cast<int>(answer_layout::kPictureX) + in,
                                   2 * static_cast<int>(answer_layout::kPictureY) + in, 720 - 2 * in, 480 - 2 * in);
        EXPECT_LT(d, 2.0) << "the shared picture is not the one on the screen";
        shared[level] = std::move(p);
    }
    EXPECT_GT(mean_difference(shared[1], 0, 0, shared[42], 0, 0, 720, 480), 5.0);
    EXPECT_GT(mean_difference(shared[42], 0, 0, shared[103], 0, 0, 720, 480), 5.0);

    // The folder the desktop names lies under a file: it cannot be made.
    dir.write("home/blocker", "");
    fs::create_directories(dir.path() / "cfg");
    dir.write("cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/blocker/foto\"\n");
    share_level(5);
    EXPECT_EQ(toast.text, "Gambar tidak bisa disimpan di\n~/blocker/foto");
    EXPECT_FALSE(fs::exists(home / "blocker" / "foto"));
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "terka-level-5.png"));
}
