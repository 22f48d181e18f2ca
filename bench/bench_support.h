#pragma once
// A game on services that do nothing, so that a benchmark measures the
// runtime and the game's handlers alone; and a count of heap allocations.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "core/game.h"
#include "engine/world.h"
#include "platform/files/file_store.h"
#include "platform/headless/recorder.h"

extern std::atomic<long long> g_allocations;

struct NullRenderer : Renderer {
    void begin_frame(double) override {}
    void sprite(const Sprite&, int, double, double, double, double) override {}
    void text(std::string_view, double, double, const DrawState&) override {}
    void label(std::string_view, double, double, int, std::uint32_t) override {}
    void end_frame() override {}
};
struct NullSound : Sound {
    void play(std::string_view, bool, int) override {}
    void stop(std::string_view) override {}
    void stop_all() override {}
};
struct NullMessages : Messages {
    void show(std::string_view, bool) override {}
};
struct NullLinks : Links {
    void open(std::string_view) override {}
};

// A pointer dragging up and down the display: held 100 frames, up for 20.
Input drag_input(long long i);

const Content& bench_content();
std::filesystem::path bench_data_dir();  // a fresh folder for each call

// The services a benchmark keeps quiet; only the renderer differs between them.
struct QuietServices {
    NullSound sound;
    NullMessages messages;
    NullLinks links;
    FileStore store{bench_data_dir()};
    NoAds ads;
    Platform platform_for(Renderer& r) { return {r, sound, messages, links, store, ads, Os::Desktop}; }
};

struct BenchGame {
    BenchGame();
    NullRenderer renderer;
    QuietServices quiet;
    Platform platform;
    Game game;
    // Opens a level's screen as a tap on the map would.
    void open(std::string_view screen, long long skor);
};
