#pragma once
// Reads the whole content folder and checks every level before play starts.
#include <filesystem>
#include <optional>
#include <string>

#include "content/content.h"

// On failure the error names the file, line or level, and the rule broken.
std::optional<Content> load_content(const std::filesystem::path& dir, std::string& error);
