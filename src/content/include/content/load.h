#pragma once
// Reads the whole content folder and checks every level before play starts.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "content/content.h"

// The largest content file taken; the largest today is about 230 KB.
inline constexpr size_t kMaxContentBytes = size_t{4} << 20;

// On failure the error names the file, line or level, and the rule broken.
std::optional<Content> load_content(const std::filesystem::path& dir, std::string& error);

// The four files' texts, in the order of ContentFile.
using ContentTexts = std::array<std::string, kContentFileNames.size()>;
// The same reading and checking, of texts in hand.
std::optional<Content> content_from_texts(const ContentTexts& texts, std::string& error);
