#pragma once
// Plays a parsed script on a running game, frame by frame, and prints JSON lines.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/game.h"
#include "driver/script.h"
#include "driver/spoken.h"

// What the driver needs of the platform it plays on.
class DriverHost {
public:
    virtual ~DriverHost() = default;
    virtual void run_frame(const Input& in) = 0;  // one frame of logic (and, in a window, drawing)
    virtual std::vector<std::string> take_events() = 0;
    virtual const std::vector<DrawnText>& last_texts() const = 0;
    // Writes the last frame as PNG; false with a reason where there is no picture.
    virtual bool screenshot(const std::string& file, std::string& error) = 0;
    // What a screen reader was told since the last call.
    virtual std::vector<Spoken::Line> take_spoken() { return {}; }
};

struct RunResult {
    int status = 0;  // 0, or 2 for a bad script line
    std::string error;
};

class Driver {
public:
    // store: the folder of the store files, which a screenshot must not
    // write into (a page's script could otherwise overwrite a store file).
    Driver(Game& game, DriverHost& host, std::ostream& out, std::filesystem::path store = {})
        : game_(game), host_(host), out_(out), store_(std::move(store)) {}
    RunResult run(const std::vector<Command>& script);

    std::string state_line() const;
    std::string entity_line(const Entity& e) const;
    std::string texts_line() const;

private:
    bool exec(const Command& c, std::string& error);
    void frame();
    void pointer(bool down, double x, double y);
    bool tap_entity(const std::string& type, long long hold, long long nth, std::string& error);
    bool screenshot(const std::string& file, std::string& error);

    Game& game_;
    DriverHost& host_;
    std::ostream& out_;
    std::filesystem::path store_;
    Input in_;
};
