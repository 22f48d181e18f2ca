#pragma once
// Where the game finds its content folder.
#include <filesystem>

// Next to the executable (or a folder above it) when installed there, else
// the source tree's.
std::filesystem::path default_content_dir(const char* argv0);
