#include "platform/files/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// Debian builds the library with ICU conversion; the header must agree. The
// wasm build has no ICU, and the store uses only the narrow-character form.
#ifdef __EMSCRIPTEN__
#define SI_NO_CONVERSION
#else
#define SI_CONVERT_ICU
#endif
#include <SimpleIni.h>

namespace {
// A whole decimal number, in from_chars' general form. The wasm build's libc++
// has no from_chars for double: strtod reads the same forms once hex, a
// leading plus, words and out-of-range values are kept out.
bool decimal(const char* b, const char* e, double& v) {
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::from_chars(b, e, v, std::chars_format::general);
    return ec == std::errc() && end == e;
#else
    if (b == e || !(std::isdigit(static_cast<unsigned char>(*b)) || *b == '-' || *b == '.')) return false;
    for (const char* c = b; c < e; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c)) && !std::strchr(".eE+-", *c)) return false;
    std::string text(b, e);
    char* end = nullptr;
    errno = 0;
    v = std::strtod(text.c_str(), &end);
    return errno != ERANGE && end == text.c_str() + text.size();
#endif
}

enum class ReadResult { Missing, Ok, NotRegular, Unreadable, TooBig };

// Reads a whole regular file. Opened non-blocking so that a FIFO or a device
// in the file's place cannot hang the game; only regular files are read.
ReadResult read_file(const std::filesystem::path& p, std::string& out) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        // EISDIR on some systems when a folder stands there.
        struct stat st{};
        if (::stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return ReadResult::NotRegular;
        return ReadResult::Unreadable;
    }
    struct stat st{};
    ReadResult r = ReadResult::Ok;
    if (::fstat(fd, &st) != 0) r = ReadResult::Unreadable;
    else if (!S_ISREG(st.st_mode)) r = ReadResult::NotRegular;
    else if (static_cast<std::uintmax_t>(st.st_size) > FileStore::kMaxReadBytes) r = ReadResult::TooBig;
    if (r == ReadResult::Ok) {
        out.clear();
        out.reserve(static_cast<size_t>(st.st_size));
        char buf[1 << 14];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                r = ReadResult::Unreadable;
                break;
            }
            if (n == 0) break;
            out.append(buf, static_cast<size_t>(n));
            if (out.size() > FileStore::kMaxReadBytes) {
                r = ReadResult::TooBig;  // it grew while we read it
                break;
            }
        }
    }
    ::close(fd);
    return r;
}

// Text the game could have written: no NUL nor other control bytes.
bool plain_text(const std::string& bytes) {
    for (unsigned char c : bytes)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void sync_folder(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Keeps a damaged file's bytes under a name of their own, as a second link to
// the same file, so that replacing the store file loses nothing.
bool keep_aside(const std::filesystem::path& path) {
    struct stat self{};
    if (::lstat(path.c_str(), &self) != 0 || !S_ISREG(self.st_mode)) return false;
    for (int i = 1; i <= 9; ++i) {
        std::filesystem::path aside = path;
        aside += i == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(i);
        if (::link(path.c_str(), aside.c_str()) == 0) {
            sync_folder(path);
            return true;
        }
        if (errno != EEXIST) return false;
        // Kept already by an earlier write that then failed.
        struct stat other{};
        if (::lstat(aside.c_str(), &other) == 0 && other.st_ino == self.st_ino && other.st_dev == self.st_dev)
            return true;
    }
    return false;
}

struct Parsed {
    FileStore::Contents contents;
    CSimpleIniA ini;
};

void parse(const std::filesystem::path& file, std::string_view section, std::string_view key, Parsed& p) {
    using Kind = FileStore::Contents::Kind;
    std::string bytes;
    FileStore::Contents& c = p.contents;
    switch (read_file(file, bytes)) {
        case ReadResult::Missing: c.kind = Kind::Missing; return;
        case ReadResult::Ok: break;
        default: c.kind = Kind::Damaged; return;
    }
    if (bytes.empty()) {
        c.kind = Kind::Empty;
        return;
    }
    bool loaded = p.ini.LoadData(bytes) >= 0;
    const char* text = loaded ? p.ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr) : nullptr;
    // Read what can be read, even out of a damaged file.
    constexpr long long kNone = -1;
    long long v = FileStore::parse_number(text, kNone);
    c.has_value = v != kNone;
    c.value = c.has_value ? v : 0;
    bool clean = loaded && bytes.size() <= FileStore::kMaxCleanBytes && plain_text(bytes) && (!text || c.has_value);
    c.kind = clean ? Kind::Clean : Kind::Damaged;
}
}  // namespace

bool write_file_atomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    sync_folder(path);
    return true;
}

FileStore::FileStore(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::filesystem::path FileStore::path(std::string_view file) const { return dir_ / std::string(file); }

bool FileStore::exists(std::string_view file) {
    struct stat st{};
    return ::lstat(path(file).c_str(), &st) == 0;
}

void FileStore::create_empty(std::string_view file) {
    // Never replaces: if a file came into being meanwhile, it is kept.
    int fd = ::open(path(file).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
    sync_folder(path(file));
}

long long FileStore::parse_number(const char* text, long long dflt) {
    if (!text) return dflt;
    const char* b = text;
    while (*b == ' ' || *b == '\t') ++b;
    const char* e = b;
    while (*e) ++e;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r' || e[-1] == '\n')) --e;
    if (b == e) return dflt;
    double v = 0;
    if (!decimal(b, e, v) || !std::isfinite(v)) return dflt;
    if (v < 0 || v > static_cast<double>(kMaxValue)) return dflt;
    return static_cast<long long>(std::floor(v));
}

FileStore::Contents FileStore::inspect(const std::filesystem::path& file, std::string_view section,
                                       std::string_view key) {
    Parsed p;
    parse(file, section, key, p);
    return p.contents;
}

long long FileStore::read(std::string_view file, std::string_view section, std::string_view key,
                          long long dflt) {
    Contents c = inspect(path(file), section, key);
    return c.has_value ? c.value : dflt;
}

void FileStore::write(std::string_view file, std::string_view section, std::string_view key,
                      long long value) {
    const std::filesystem::path p = path(file);
    Parsed old;
    parse(p, section, key, old);
    CSimpleIniA fresh;
    // A clean file keeps whatever else it holds; a damaged one is kept aside
    // and replaced by a file holding just the value. When it cannot be kept
    // aside, it stays as it is and nothing is written.
    CSimpleIniA& ini = old.contents.kind == Contents::Kind::Clean ? old.ini : fresh;
    if (old.contents.kind == Contents::Kind::Damaged && !keep_aside(p)) return;
    ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), std::to_string(value).c_str());
    std::string out;
    if (ini.Save(out) < 0) return;
    write_file_atomically(p, out);
}
