// The content loader on any bytes: the input is the answer table, the hint
// table and the pictures, separated by NUL bytes. Whatever is accepted passes
// check_content, so the game can play it.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/forms.h"
#include "content/pictures_file.h"
#include "content/tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string all(reinterpret_cast<const char*>(data), size);
    std::string part[3];
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = i < 2 ? all.find('\0', at) : std::string::npos;
        part[i] = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    auto c = std::make_unique<Content>();
    std::string error;
    bool ok = parse_answers(part[0], *c, error) && parse_hints(part[1], *c, error) &&
              parse_pictures(part[2], *c, error);
    if (!ok && error.empty()) std::abort();
    if (ok) {
        error.clear();
        if (check_content(*c, error)) {
            for (int l = 1; l <= kLevels; ++l) {
                if (c->pictures[l].frames.empty()) std::abort();
                if (c->answers[l].size() > 28) std::abort();
            }
        } else if (error.empty()) {
            std::abort();
        }
    }
    return 0;
}
