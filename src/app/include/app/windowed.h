#pragma once
// The game in its SDL window: played by hand, or by a script through the
// same driver as the headless runs.
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "content/content.h"
#include "driver/script.h"

// The content as loaded beside the window's opening, or why it could not be.
struct LoadedContent {
    std::optional<Content> content;
    std::string error;
};

int run_windowed(const Options& opt, std::future<LoadedContent>& content, const std::filesystem::path& data,
                 const std::vector<Command>& script);
