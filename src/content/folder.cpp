#include "content/folder.h"

std::filesystem::path default_content_dir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "content" / "answers.tsv", ec)) return dir / "content";
        if (dir == dir.root_path()) break;
    }
#ifdef TERKA_SOURCE_DIR
    return std::filesystem::path(TERKA_SOURCE_DIR) / "content";
#else
    return "content";
#endif
}
