#pragma once
// Sharing from the window: the picture painted as the window paints it, then
// in a browser handed to the page (the system's share sheet, or a download),
// on a desktop saved in the player's pictures folder. A toast says where it
// went, or that it failed.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/look.h"
#include "engine/platform.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/web.h"

// Pixels a unit of a shared picture: sharp on a phone's screen.
inline constexpr int kSharedScale = 2;
inline constexpr int kShareToastFrames = 4 * 30;

// The environment, as the folder's choice reads it.
using Env = std::function<const char*(const char*)>;

// Where a shared picture is saved: the pictures folder the desktop names
// (XDG_PICTURES_DIR in the user-dirs.dirs of XDG_CONFIG_HOME or ~/.config,
// else in the environment), else ~/Pictures when it is there, else `fallback`.
std::filesystem::path pictures_folder(const Env& env, const std::filesystem::path& fallback);
// A file as the player reads it: under the home folder as ~/...
std::string shown_path(const std::filesystem::path& file, const Env& env);

class SdlSharing : public Sharing {
public:
    SdlSharing(Fonts& fonts, const Look& look, Toast& toast, std::filesystem::path fallback, Env env = std::getenv)
        : fonts_(fonts), look_(look), toast_(toast), fallback_(std::move(fallback)), env_(std::move(env)) {}
    void share(std::string_view text, std::string_view name, const Sprite& sprite, int frame) override;

private:
    void say(std::string text) {
        web_speak(text);
        toast_ = {std::move(text), kShareToastFrames};
    }
    Fonts& fonts_;
    const Look& look_;
    Toast& toast_;
    std::filesystem::path fallback_;
    Env env_;
};
