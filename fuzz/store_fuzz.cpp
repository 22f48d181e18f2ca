// The store reader on any file: reading never fails, and a write over
// whatever was there leaves a clean file that reads back the value written,
// with the old bytes kept aside when the file was damaged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/files/file_store.h"
#include "scratch_folder.h"

namespace {
const std::filesystem::path& folder() { return scratch_folder("store"); }

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // The value parser alone, on the bytes as one text.
    // Never throws nor reads past the text; digits alone always make a number.
    std::optional<long long> n = FileStore::parse_number(bytes);
    if (!bytes.empty() && bytes.find_first_not_of("0123456789") == std::string::npos && !n) std::abort();

    const auto dir = folder();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
    { std::ofstream(dir / "xyz.ini", std::ios::binary) << bytes; }
    FileStore store(dir);
    FileStore::Contents before = FileStore::inspect(dir / "xyz.ini", "score", "highscore");
    long long v = store.read("xyz.ini", "score", "highscore", -1);
    if (before.has_value ? v != before.value : v != -1) std::abort();

    // A rise, as the keepers make one: above what was read, where there is room.
    const long long next = v < 0 ? 1 : v == FileStore::kMaxValue ? v : v + 1;
    store.write("xyz.ini", "score", "highscore", next);
    FileStore::Contents after = FileStore::inspect(dir / "xyz.ini", "score", "highscore");
    if (after.kind != FileStore::Contents::Kind::Clean || !after.has_value || after.value != next) std::abort();
    if (before.kind == FileStore::Contents::Kind::Damaged && slurp(dir / "xyz.ini.damaged") != bytes) std::abort();
    return 0;
}
