#pragma once
// Sound through SDL2_mixer. Without an audio device the game goes on silent.
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform.h"

// The six sounds of the game, made by assets/sounds/make.sh into the build.
inline constexpr const char* kSoundNames[] = {"snd_key_berulang", "snd_key_level", "snd_benar",
                                              "snd_salah",        "snd_welcome",   "sound6"};

class SdlSound : public Sound {
public:
    // Opens the device and loads every sound from dir; a missing device or
    // file is reported once in `note` and leaves that sound silent.
    SdlSound(const std::filesystem::path& dir, std::string& note);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void play(std::string_view name, bool loop, int priority) override;
    void stop(std::string_view name) override;
    void stop_all() override;
    void pause(bool paused);  // the app went to the background or came back

    bool open() const { return open_; }

private:
    int free_channel(int priority);
    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    struct Playing {
        std::string name;
        int priority = 0;
    };
    std::vector<Playing> channels_;  // what each channel was last given
};
