/*
 * Each frame steps the world first and then gives spoken its turn, so spoken sees the frame's
 * finished state. Recorded events pile up until take_events() hands them over and leaves the
 * record empty.
 */
#pragma once
// A whole game on the recording platform: what the scripted driver and the
// tests play on.
#include <filesystem>

#include "core/game.h"
#include "driver/driver.h"
#include "driver/spoken.h"
#include "platform/files/file_store.h"
#include "platform/headless/recording_platform.h"

class HeadlessSession : public DriverHost {
public:
    HeadlessSession(const Content& content, const std::filesystem::path& data_dir, Os os = Os::Desktop);

    void run_frame(const Input& in) override {
        game.world.step(in);
        spoken.after_frame();
    }
    std::vector<Spoken::Line> take_spoken() override { return spoken.take(); }
    std::vector<std::string> take_events() override { return recorder.take(); }
    const std::vector<DrawnText>& last_texts() const override { return rec.texts.last_frame(); }
    bool screenshot(const std::string&, std::string& error) override {
        error = "screenshot needs the window (run without --headless)";
        return false;
    }

    // Members are built in the order declared: rec needs files, game needs platform, and spoken
    // needs game, so keep this order.
    FileStore files;
    RecordingPlatform rec;
    Recorder& recorder = rec.recorder;
    Platform& platform = rec.platform;
    Game game;
    Spoken spoken{game};
};
