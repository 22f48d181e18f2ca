#pragma once
// A whole game on the recording platform: what the scripted driver and the
// tests play on.
#include <filesystem>
#include <memory>

#include "core/game.h"
#include "driver/driver.h"
#include "platform/files/file_store.h"
#include "platform/headless/recorder.h"

class HeadlessSession : public DriverHost {
public:
    HeadlessSession(const Content& content, const std::filesystem::path& data_dir, Os os = Os::Desktop);

    void run_frame(const Input& in) override { game.world.step(in); }
    std::vector<std::string> take_events() override { return recorder.take(); }
    const std::vector<DrawnText>& last_texts() const override { return renderer.last_frame(); }
    bool screenshot(const std::string&, std::string& error) override {
        error = "screenshot needs the window (run without --headless)";
        return false;
    }

    Recorder recorder;
    RecordingRenderer renderer;
    RecordingSound sound{recorder};
    RecordingMessages messages{recorder};
    RecordingLinks links{recorder};
    FileStore files;
    RecordingStore store{files, recorder};
    std::unique_ptr<AdService> ads;
    Platform platform;
    Game game;
};
