// The content loader on any bytes, all four files of it: the answer table,
// the hint table, the pictures and the puzzles. The first byte says how the
// rest makes the folder:
//   (b / 4) % 3 == 0: the rest is file b % 4 whole, the others the game's own;
//   (b / 4) % 3 == 1: the rest is "FROM\0TO", the first FROM in file b % 4
//                     of the game's own content made TO (deep in the level
//                     rules, with every other entry sound);
//   (b / 4) % 3 == 2: the rest is the four files, separated by NUL bytes.
// What is accepted plays: every level has a picture and an answer of its
// form. What is refused names the file (and its line, where one holds the
// fault) in a short message that prints whole.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "content/load.h"

namespace {
const ContentTexts& game_texts() {
    static const ContentTexts texts = [] {
        ContentTexts t;
        for (size_t i = 0; i < t.size(); ++i) {
            std::ifstream in(std::string(TERKA_SOURCE_DIR) + "/content/" + kContentFileNames[i], std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            t[i] = ss.str();
            if (t[i].empty()) std::abort();  // the fuzzer would only try broken folders
        }
        return t;
    }();
    return texts;
}

ContentTexts folder_of(const std::string& input) {
    ContentTexts texts = game_texts();
    if (input.empty()) return texts;
    const unsigned b = static_cast<unsigned char>(input[0]);
    const std::string rest = input.substr(1);
    std::string& file = texts[b % 4];
    switch ((b / 4) % 3) {
        case 0: file = rest; break;
        case 1: {
            const size_t nul = rest.find('\0');
            const std::string from = rest.substr(0, nul), to = nul == std::string::npos ? "" : rest.substr(nul + 1);
            if (const size_t at = file.find(from); !from.empty() && at != std::string::npos)
                file.replace(at, from.size(), to);
            break;
        }
        default: {
            size_t at = 0;
            for (size_t i = 0; i < texts.size(); ++i) {
                const size_t end = i + 1 < texts.size() ? rest.find('\0', at) : std::string::npos;
                texts[i] =
                    at <= rest.size() ? rest.substr(at, end == std::string::npos ? std::string::npos : end - at) : "";
                at = end == std::string::npos ? rest.size() + 1 : end + 1;
            }
        }
    }
    return texts;
}

bool names_a_file(const std::string& error) {
    for (const char* f : kContentFileNames)
        if (error.rfind(std::string(f) + ": ", 0) == 0 || error.rfind(std::string(f) + " line ", 0) == 0) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const ContentTexts texts = folder_of(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    auto c = content_from_texts(texts, error);
    if (c) {
        for (int l = 1; l <= kLevels; ++l) {
            if (c->pictures[l].frames.empty()) std::abort();
            if (c->answers[l].size() > 28) std::abort();
        }
        return 0;
    }
    if (!names_a_file(error)) std::abort();
    // Short and printable, however long the bad text or whatever it holds.
    if (error.size() > 2000) std::abort();
    for (char ch : error)
        if (static_cast<unsigned char>(ch) < 0x20) std::abort();
    return 0;
}
