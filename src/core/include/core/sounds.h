#pragma once
// Every sound the game plays, by name, and the one way the game plays them:
// through GameSound, so that silencing the game is one switch.
#include <string_view>

#include "engine/platform.h"

namespace sound {
inline constexpr std::string_view kClick = "snd_key_berulang";  // every button
inline constexpr std::string_view kKeyLevel = "snd_key_level";  // keys and the page selector
inline constexpr std::string_view kBenar = "snd_benar";  // a correct answer
inline constexpr std::string_view kSalah = "snd_salah";  // a wrong answer
inline constexpr std::string_view kWelcome = "snd_welcome";  // the title
inline constexpr std::string_view kGerak = "sound6";  // the motion screen's loop
}  // namespace sound

// The platform's sound, as the game uses it. While off, nothing starts;
// stopping still reaches the platform, so nothing keeps playing either.
class GameSound : public Sound {
public:
    explicit GameSound(Sound& out) : out_(out) {}
    void play(std::string_view name, bool loop, int priority) override {
        if (on) out_.play(name, loop, priority);
    }
    void stop(std::string_view name) override { out_.stop(name); }
    void stop_all() override { out_.stop_all(); }

    bool on = true;

private:
    Sound& out_;
};
