#pragma once
// Sound through SDL2_mixer. Without an audio device the game goes on silent.
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"
#include "platform/sdl/handles.h"

class SdlSound : public Sound {
public:
    // Opens the device and loads each named sound from dir/NAME.wav; a
    // missing device or file is reported once in `note` and leaves that sound silent.
    SdlSound(const std::filesystem::path& dir, std::span<const std::string_view> names, std::string& note);
    ~SdlSound() override { stop_all(); }  // before the sounds are freed

    void play(std::string_view name, bool loop, int priority) override;
    void stop(std::string_view name) override;
    void stop_all() override;
    void pause(bool paused);  // the app went to the background or came back

    bool open() const { return device_.open; }

private:
    int free_channel(int priority);
    // Closed last, once every sound is halted and freed; SDL's audio is let
    // go too, so that a later sound starts afresh.
    struct Device {
        bool audio = false, open = false;
        Device() = default;
        Device(const Device&) = delete;
        Device& operator=(const Device&) = delete;
        ~Device() {
            if (open) Mix_CloseAudio();
            if (audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    } device_;
    std::map<std::string, sdl::ChunkPtr, std::less<>> chunks_;
    struct Playing {
        std::string name;
        int priority = 0;
    };
    std::vector<Playing> channels_;  // what each channel was last given
};
