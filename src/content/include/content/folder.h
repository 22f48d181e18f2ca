#pragma once
// Where the game finds what it reads: the level content and the sounds.
#include <filesystem>
#include <string>
#include <vector>

struct DataFolders {
    std::filesystem::path content;  // the content folder (answers.tsv, ...)
    std::filesystem::path sounds;  // NAME.wav for each sound
    bool found = false;  // false: no place held the content
    std::vector<std::filesystem::path> looked;  // every place tried, in order
};

// A build-tree program reads the source tree's content and the sounds it was
// built with. Any other (installed, copied, moved) looks in ../share/terka
// beside itself, then in the prefix it was configured for; never in the
// source tree, which may have changed or gone since.
DataFolders find_data(const char* argv0);

// The places joined for a message: "A, then B".
std::string places(const std::vector<std::filesystem::path>& looked);
