#include "platform/sdl/sdl_sound.h"

#include <algorithm>

#include "platform/sdl/web.h"

namespace {
constexpr int kVoices = 16;
// The sounds are made at this rate, mono, 16 bits; the page's at half of it
// (web/tools/sounds.sh), played at their own rate, so that loading one does
// not resample it whole in a display frame: the device's stream does it as
// it plays.
constexpr int kRate = kInBrowser ? 22050 : 44100;

// A WAV file as samples at the device's format; empty when it cannot be read.
std::vector<std::int16_t> load_wav(const std::filesystem::path& file) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &buf, &len)) return {};
    std::vector<std::int16_t> out;
    SDL_AudioCVT cvt;
    int need = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, kRate);
    if (need == 0) {
        out.resize(len / 2);
        SDL_memcpy(out.data(), buf, out.size() * 2);
    } else if (need > 0) {
        std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
        SDL_memcpy(work.data(), buf, len);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(len);
        if (SDL_ConvertAudio(&cvt) == 0) {
            out.resize(static_cast<size_t>(cvt.len_cvt) / 2);
            SDL_memcpy(out.data(), work.data(), out.size() * 2);
        }
    }
    SDL_FreeWAV(buf);
    return out;
}
}  // namespace

SdlSound::SdlSound(const std::filesystem::path& dir, std::span<const std::string_view> names, std::string& note)
    : voices_(kVoices) {
    audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlSound::mix;
    want.userdata = this;
    // No changes allowed: SDL turns the mono samples into what the device takes.
    if (audio_) device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        note = std::string("no sound device (") + SDL_GetError() + "); playing silent";
        return;
    }
    // In a page the sounds come after the title: they are loaded when the page has them.
    if (!kInBrowser || std::filesystem::is_directory(dir)) {
        std::vector<std::string> missing;
        load(dir, names, missing);
        note = missing_note(missing);
    }
    SDL_PauseAudioDevice(device_, 0);
}

void SdlSound::load(const std::filesystem::path& dir, std::span<const std::string_view> names,
                    std::vector<std::string>& missing) {
    if (!device_) return;
    for (std::string_view name : names) {
        std::filesystem::path file = dir / (std::string(name) + ".wav");
        auto samples = load_wav(file);
        if (samples.empty()) {
            missing.push_back(file.string());
            continue;
        }
        // A voice plays from the map's nodes, which an insertion leaves where they are.
        SDL_LockAudioDevice(device_);
        sounds_.insert_or_assign(std::string(name), std::move(samples));
        SDL_UnlockAudioDevice(device_);
    }
}

std::string SdlSound::missing_note(const std::vector<std::string>& missing) {
    if (missing.empty()) return {};
    return "sound file " + missing.front() + (missing.size() > 1 ? " and others are" : " is") +
        " missing: reinstall the game, or build the sounds with cmake --build (they need sox and espeak-ng)";
}

SdlSound::~SdlSound() {
    if (device_) SDL_CloseAudioDevice(device_);  // the device's thread ends before the sounds go
    if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On the device's thread: every voice summed, clipped to 16 bits.
void SdlSound::mix(void* self, Uint8* out, int bytes) {
    auto& voices = static_cast<SdlSound*>(self)->voices_;
    auto* dst = reinterpret_cast<std::int16_t*>(out);
    int n = bytes / 2;
    for (int i = 0; i < n; ++i) {
        int sum = 0;
        for (Voice& v : voices) {
            if (!v.samples) continue;
            if (v.at >= v.samples->size()) {
                if (!v.loop || v.samples->empty()) {
                    v.samples = nullptr;
                    continue;
                }
                v.at = 0;
            }
            sum += (*v.samples)[v.at++];
        }
        dst[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
    }
}

int SdlSound::playing() const {
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    int n = static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples; }));
    SDL_UnlockAudioDevice(device_);
    return n;
}

// A free voice, else the one playing the least important sound, if it is
// less important than this one; -1 when none. The device is locked.
int SdlSound::free_voice(int priority) const {
    int victim = -1;
    for (int i = 0; i < kVoices; ++i) {
        const Voice& v = voices_[static_cast<size_t>(i)];
        if (!v.samples) return i;
        if (v.priority < priority && (victim < 0 || v.priority < voices_[static_cast<size_t>(victim)].priority))
            victim = i;
    }
    return victim;
}

void SdlSound::play(std::string_view name, bool loop, int priority) {
    if (!device_) return;
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    SDL_LockAudioDevice(device_);
    if (int i = free_voice(priority); i >= 0)
        voices_[static_cast<size_t>(i)] = {&it->second, 0, loop, std::string(name), priority};
    SDL_UnlockAudioDevice(device_);
}

// Every instance: a sound may be playing on several voices at once.
void SdlSound::stop(std::string_view name) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    for (Voice& v : voices_)
        if (v.samples && v.name == name) v.samples = nullptr;
    SDL_UnlockAudioDevice(device_);
}

void SdlSound::stop_all() {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    for (Voice& v : voices_) v.samples = nullptr;
    SDL_UnlockAudioDevice(device_);
}

void SdlSound::pause(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}
