#pragma once
// A game on services that do nothing, so that a benchmark measures the
// runtime and the game's handlers alone; and a count of heap allocations.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "core/content.h"
#include "core/game.h"
#include "engine/file_store.h"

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
struct NullAds : AdService {
    void set_test_devices(std::string_view) override {}
    void setup_interstitial(std::string_view) override {}
    void setup_banner(std::string_view, int) override {}
    void setup_rewarded(std::string_view) override {}
    bool has_internet() override { return false; }
    void show_banner() override {}
    void remove_banner() override {}
    void show_interstitial() override {}
};

const Content& bench_content();
std::filesystem::path bench_data_dir();  // a fresh folder for each call

struct BenchGame {
    BenchGame();
    NullRenderer renderer;
    NullSound sound;
    NullMessages messages;
    NullLinks links;
    FileStore store;
    NullAds ads;
    Platform platform;
    Game game;
    // Opens a level's screen as a tap on the map would.
    void open(std::string_view screen, long long skor);
};
