#pragma once
// The game in its SDL window: played by hand, or by a script through the
// same driver as the headless runs.
#include <filesystem>
#include <vector>

#include "app/options.h"
#include "content/content.h"
#include "driver/script.h"

int run_windowed(const Options& opt, const Content& content, const std::filesystem::path& data,
                 const std::vector<Command>& script);
