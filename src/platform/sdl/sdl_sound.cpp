#include "platform/sdl/sdl_sound.h"

#include <SDL.h>

namespace {
constexpr int kChannels = 16;
}

SdlSound::SdlSound(const std::filesystem::path& dir, std::span<const std::string_view> names, std::string& note) {
    device_.audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!device_.audio || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        note = std::string("no sound device (") + SDL_GetError() + "); playing silent";
        return;
    }
    device_.open = true;
    Mix_AllocateChannels(kChannels);
    channels_.resize(kChannels);
    std::vector<std::string> missing;
    for (std::string_view name : names) {
        std::filesystem::path file = dir / (std::string(name) + ".wav");
        if (sdl::ChunkPtr c{Mix_LoadWAV(file.string().c_str())}) chunks_.emplace(name, std::move(c));
        else missing.push_back(file.string());
    }
    if (!missing.empty()) {
        note = "sound file " + missing.front() + (missing.size() > 1 ? " and others are" : " is") +
               " missing: build the sounds with 'cmake --build build' (they need sox from the Debian package sox)";
    }
}

// A free channel, else the one playing the least important sound, if it is
// less important than this one.
int SdlSound::free_channel(int priority) {
    int victim = -1;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (!Mix_Playing(ch)) return ch;
        if (channels_[static_cast<size_t>(ch)].priority < priority &&
            (victim < 0 || channels_[static_cast<size_t>(ch)].priority < channels_[static_cast<size_t>(victim)].priority))
            victim = ch;
    }
    if (victim >= 0) Mix_HaltChannel(victim);
    return victim;
}

void SdlSound::play(std::string_view name, bool loop, int priority) {
    if (!device_.open) return;
    auto it = chunks_.find(name);
    if (it == chunks_.end()) return;
    int ch = free_channel(priority);
    if (ch < 0) return;
    ch = Mix_PlayChannel(ch, it->second.get(), loop ? -1 : 0);
    if (ch >= 0 && ch < kChannels) channels_[static_cast<size_t>(ch)] = {std::string(name), priority};
}

// Every instance: a sound may be playing on several channels at once.
void SdlSound::stop(std::string_view name) {
    if (!device_.open) return;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<size_t>(ch)].name == name && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

void SdlSound::stop_all() {
    if (device_.open) Mix_HaltChannel(-1);
}

void SdlSound::pause(bool paused) {
    if (!device_.open) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}
