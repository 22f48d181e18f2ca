#pragma once
// Sound through SDL's own audio: the game's sounds are short WAV files,
// mixed here on a few voices. Without an audio device the game goes on silent.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"

class SdlSound : public Sound {
public:
    // Opens the device and loads each named sound from dir/NAME.wav; a
    // missing device or file is reported once in `note` and leaves that sound silent.
    // In a page, a folder not there yet is no fault: load() takes it once it is.
    SdlSound(const std::filesystem::path& dir, std::span<const std::string_view> names, std::string& note);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void play(std::string_view name, bool loop, int priority) override;
    void stop(std::string_view name) override;
    void stop_all() override;
    // Loads (again) each named sound from dir/NAME.wav, as the constructor
    // does; the files that could not be read are added to `missing`.
    void load(const std::filesystem::path& dir, std::span<const std::string_view> names,
              std::vector<std::string>& missing);
    // What to say of those files, once: empty when there are none.
    static std::string missing_note(const std::vector<std::string>& missing);
    void pause(bool paused);  // the app went to the background or came back

    bool open() const { return device_ != 0; }
    int playing() const;  // voices sounding now

private:
    static void mix(void* self, Uint8* out, int bytes);
    int free_voice(int priority) const;

    SDL_AudioDeviceID device_ = 0;
    bool audio_ = false;  // SDL's audio started here, and let go at the end
    std::map<std::string, std::vector<std::int16_t>, std::less<>> sounds_;
    // What each voice plays; changed only with the device locked, as the
    // device's thread reads it.
    struct Voice {
        const std::vector<std::int16_t>* samples = nullptr;
        std::size_t at = 0;
        bool loop = false;
        std::string name;
        int priority = 0;
    };
    std::vector<Voice> voices_;
};
