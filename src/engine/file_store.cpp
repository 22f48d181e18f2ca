/*
 * Stores whole numbers in INI files in one folder. A read loads the file and falls back to the
 * caller's default when the file, key or number is unusable. A write loads the file, changes one
 * key and replaces the whole file through a temporary one, so a reader finds either the old
 * contents or the new.
 */
#include "engine/file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// Debian builds the library with ICU conversion; the header must agree.
#define SI_CONVERT_ICU
#include <SimpleIni.h>

namespace {
// A stored value larger than this is not a level count nor a score we made.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// Refuses folders, devices and files above the size limit before reading, so an odd file cannot
// fill memory. The output is untouched on failure.
bool read_small_file(const std::filesystem::path& p, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return false;
    auto size = std::filesystem::file_size(p, ec);
    if (ec || size > kMaxFileBytes) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool write_all(int fd, const std::string& bytes) {
    // One write may take only part of the bytes, so the loop continues from where the last one
    // stopped.
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written; the same piece is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool write_file_atomically(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary file sits beside the target because rename replaces a file in one step only
    // within the same file system.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    // Close comes first in the expression so that the descriptor is released even when writing
    // failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself last through a crash. Its failure is not
    // reported, as the new file is already in place.
    std::filesystem::path dir = path.parent_path();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

FileStore::FileStore(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::filesystem::path FileStore::path(std::string_view file) const { return dir_ / std::string(file); }

bool FileStore::exists(std::string_view file) {
    std::error_code ec;
    return std::filesystem::exists(path(file), ec);
}

void FileStore::create_empty(std::string_view file) { write_file_atomically(path(file), ""); }

// Accepts decimals and trailing blanks and cuts towards zero: 12.7 gives 12 and -3.9 gives -3,
// while 5x gives the default.
long long FileStore::parse_number(const char* text, long long dflt) {
    if (!text) return dflt;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(v)) return dflt;
    while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
    if (*end != '\0') return dflt;
    // Within this bound a double holds whole numbers exactly and the cast cannot overflow.
    if (v > 1e15 || v < -1e15) return dflt;
    return static_cast<long long>(std::trunc(v));
}

long long FileStore::read(std::string_view file, std::string_view section, std::string_view key,
                          long long dflt) {
    std::string bytes;
    if (!read_small_file(path(file), bytes)) return dflt;
    CSimpleIniA ini;
    if (ini.LoadData(bytes) < 0) return dflt;
    // A missing key yields a null pointer, which parse_number turns into the default.
    return parse_number(ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr), dflt);
}

void FileStore::write(std::string_view file, std::string_view section, std::string_view key,
                      long long value) {
    // Keep whatever else the file holds; a file we cannot parse is replaced.
    CSimpleIniA ini;
    std::string bytes;
    if (read_small_file(path(file), bytes)) ini.LoadData(bytes);
    ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), std::to_string(value).c_str());
    std::string out;
    // Nothing has touched the disk yet, so giving up here leaves the old file as it was.
    if (ini.Save(out) < 0) return;
    write_file_atomically(path(file), out);
}
