#pragma once
// Level content: the answer table, the hint table and the question pictures,
// read from the content folder and checked before play starts.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue.h"

inline constexpr int kPictureWidth = 360;
inline constexpr int kPictureHeight = 240;

struct PictureItem {
    enum class Kind { Emoji, Text };
    Kind kind = Kind::Text;
    std::string text;
    int x = 0, y = 0, size = 0;
    std::uint32_t colour = 0x000000;
};

struct Picture {
    std::vector<std::vector<PictureItem>> frames;  // a still picture has one
};

struct Content {
    std::array<std::string, kLevels + 1> answers;              // [level]
    std::array<std::array<std::string, 2>, kLevels + 1> hints;  // [level][first, second]
    std::array<Picture, kLevels + 1> pictures;                 // [level]
};

// Parsers for each file; on failure the error names the file, line or level,
// and the rule broken.
bool parse_answers(const std::string& text, Content& c, std::string& error);
bool parse_hints(const std::string& text, Content& c, std::string& error);
bool parse_pictures(const std::string& text, Content& c, std::string& error);
// The forms every level's entries must have to be played at all.
bool check_content(const Content& c, std::string& error);

std::optional<Content> load_content(const std::filesystem::path& dir, std::string& error);

// The folder the game reads its content from: next to the executable when
// installed there, else the source tree's.
std::filesystem::path default_content_dir(const char* argv0);
