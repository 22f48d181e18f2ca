#pragma once
// Test support: a whole game on the recording platform in a fresh data folder,
// driven by script text, with a small reader for the JSON lines it prints.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/content.h"
#include "driver/driver.h"
#include "platform/headless/session.h"

namespace testing_support {

// The game's own content, loaded once.
const Content& game_content();

// A fresh, empty folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& file, const std::string& text) const;
    std::string read(const std::string& file) const;

private:
    std::filesystem::path path_;
};

// The recording services on a fresh data folder, for tests that build a World
// of their own.
struct FreshFolder {
    TempDir dir;
    FileStore files{dir.path()};
};
struct RecordingServices : FreshFolder {
    RecordingPlatform rec{files};
    Recorder& recorder = rec.recorder;
    Platform& platform = rec.platform;
};

// A started game: the title screen at frame 0.
class Play {
public:
    explicit Play(const std::filesystem::path& data, Os os = Os::Desktop, const Content* content = nullptr);
    // Runs script text; returns the lines printed. Fails the test on a bad line.
    std::vector<std::string> run(const std::string& script);
    // Runs script text that must fail; returns the error.
    std::string run_error(const std::string& script);
    GameState& g() { return session->game.g; }
    World& world() { return session->game.world; }
    std::unique_ptr<HeadlessSession> session;

private:
    // One driver for the whole game, so the pointer stays where a run left it.
    std::ostringstream out_;
    std::unique_ptr<Driver> driver_;
    std::vector<std::string> take_lines();
};

// The value of a top-level field of a flat JSON line, as text (strings unquoted).
std::string field(const std::string& line, const std::string& key);
long long num(const std::string& line, const std::string& key);
// The lines of a kind ("state", "sound", ...).
std::vector<std::string> of_kind(const std::vector<std::string>& lines, const std::string& kind);
// The texts of a texts line, in drawing order.
std::vector<std::string> drawn_texts(const std::string& texts_line);

}  // namespace testing_support
