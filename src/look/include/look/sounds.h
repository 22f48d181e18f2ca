#pragma once
// The game's six sounds, made by assets/sounds/make.sh into the build, one
// NAME.wav each.
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 6> kSoundNames = {"snd_key_berulang", "snd_key_level", "snd_benar",
                                                                "snd_salah",        "snd_welcome",   "sound6"};
