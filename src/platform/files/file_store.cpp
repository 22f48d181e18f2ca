#include "platform/files/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files/file_calls.h"
#include "platform/files/folder_lock.h"

// Debian builds the library with ICU conversion; the header must agree. The
// wasm build has no ICU, and the store uses only the narrow-character form.
#ifdef __EMSCRIPTEN__
#define SI_NO_CONVERSION
#else
#define SI_CONVERT_ICU
#endif
#include <SimpleIni.h>

namespace {
enum class ReadResult { Missing, Ok, NotRegular, Unreadable, TooBig };

// What stands at a name that is not a regular file, in words.
std::string what_stands(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder stands in its place";
    if (S_ISFIFO(mode)) return "a FIFO stands in its place";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device stands in its place";
    if (S_ISSOCK(mode)) return "a socket stands in its place";
    return "it is not a regular file";
}

// Why an open failed, in words.
std::string open_failure(int error) {
    if (error == ELOOP) return "it is a link that leads round in a loop";
    return std::string("cannot open it: ") + std::strerror(error);
}

// Reads a regular file, the whole of it or its first kMaxReadBytes (TooBig).
// Opened non-blocking so that a FIFO or a device in the file's place cannot
// hang the game; only regular files are read. On anything but Ok, Missing
// and TooBig, why says what stands there.
ReadResult read_file(const std::filesystem::path& p, std::string& out, std::string& why) {
    out.clear();
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return ReadResult::Missing;
        // EISDIR on some systems when a folder stands there.
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            why = what_stands(st.st_mode);
            return ReadResult::NotRegular;
        }
        why = open_failure(error);
        return ReadResult::Unreadable;
    }
    struct stat st {};
    ReadResult r = ReadResult::Ok;
    if (::fstat(fd, &st) != 0) {
        r = ReadResult::Unreadable;
        why = std::string("cannot read it: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        r = ReadResult::NotRegular;
        why = what_stands(st.st_mode);
    }
    if (r == ReadResult::Ok) {
        out.reserve(static_cast<size_t>(
            std::min<std::uintmax_t>(static_cast<std::uintmax_t>(st.st_size), FileStore::kMaxReadBytes)));
        char buf[1 << 14];
        for (;;) {
            const size_t room = FileStore::kMaxReadBytes - out.size();
            if (room == 0) {
                // What lies past the cap is not read; one byte says there is some.
                char more;
                ssize_t n;
                while ((n = ::read(fd, &more, 1)) < 0 && errno == EINTR) {}
                if (n > 0) r = ReadResult::TooBig;
                break;
            }
            ssize_t n = ::read(fd, buf, std::min(sizeof buf, room));
            if (n < 0) {
                if (errno == EINTR) continue;
                r = ReadResult::Unreadable;
                why = std::string("cannot read it: ") + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            out.append(buf, static_cast<size_t>(n));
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
        ssize_t n = file_calls().write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename in the folder of path last. Some file systems cannot sync a
// folder at all; the rename itself has landed, so that is no failure.
void sync_folder(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    int dfd = file_calls().open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd >= 0) {
        file_calls().fsync(dfd);
        file_calls().close(dfd);
    }
}

// Clears whatever stands at a temporary name. Only a save writes there, and
// only while it holds the folder's lock, so anything found is stale (a save
// killed midway, a person, another program) and would block every save to
// come. A file, FIFO or link is unlinked, which removes a link itself, never
// what it points to. A folder is removed when it is empty; one with something
// in it is moved aside whole rather than emptied: it is not ours to throw
// away, whoever put it there.
bool clear_temporary(const std::filesystem::path& tmp) {
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return ::unlink(tmp.c_str()) == 0 || errno == ENOENT;
    if (::rmdir(tmp.c_str()) == 0) return true;
    for (int i = 1; i <= 9; ++i) {
        std::filesystem::path aside = tmp;
        aside += i == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(i);
        struct stat other {};
        if (::lstat(aside.c_str(), &other) == 0) continue;  // never replaces
        if (errno != ENOENT) return false;
        return ::rename(tmp.c_str(), aside.c_str()) == 0;
    }
    return false;
}

// Writes a fresh temporary file with fill, syncs it and renames it over path;
// under the folder's lock. On failure why says which step failed and how.
template <class Fill>
bool replace_file(const std::filesystem::path& path, Fill fill, std::string& why) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    auto failed = [&](const char* step) {
        why = std::string(step) + " " + tmp.filename().string() + ": " + std::strerror(errno);
        return false;
    };
    if (!clear_temporary(tmp)) return failed("cannot clear the old");
    // O_EXCL: a file of this save's own, never one found there nor a link's target.
    int fd = file_calls().open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return failed("cannot create");
    bool ok = fill(fd) || failed("cannot write");
    ok = ok && (file_calls().fsync(fd) == 0 || failed("cannot sync"));
    ok = (file_calls().close(fd) == 0 || failed("cannot close")) && ok;
    ok = ok && (file_calls().rename(tmp.c_str(), path.c_str()) == 0 || failed("cannot rename"));
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    sync_folder(path);
    return true;
}

// Copies the whole of the open file src to dst.
bool copy_bytes(int src, int dst) {
    if (::lseek(src, 0, SEEK_SET) != 0) return false;
    char buf[1 << 14];
    for (;;) {
        ssize_t n = ::read(src, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (!write_all(dst, std::string(buf, static_cast<size_t>(n)))) return false;
    }
}

// True when the regular file at other holds exactly the bytes of the open file src.
bool same_bytes(int src, const std::filesystem::path& other) {
    int fd = ::open(other.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat a {
    }, b{};
    bool same = ::fstat(src, &a) == 0 && ::fstat(fd, &b) == 0 && S_ISREG(b.st_mode) && a.st_size == b.st_size &&
        ::lseek(src, 0, SEEK_SET) == 0;
    char x[1 << 13], y[1 << 13];
    while (same) {
        ssize_t n = ::read(src, x, sizeof x);
        if (n <= 0) {
            same = n == 0;
            break;
        }
        ssize_t done = 0;
        while (same && done < n) {
            ssize_t m = ::read(fd, y + done, static_cast<size_t>(n - done));
            same = m > 0;
            done += std::max<ssize_t>(m, 0);
        }
        same = same && std::equal(x, x + n, y);
    }
    ::close(fd);
    return same;
}

// Keeps a damaged file's bytes under a name of their own before the file is
// replaced, so that replacing it loses nothing. A copy, not a second link:
// the browser's file system has no hard links. An older kept copy is never
// replaced; the next free name is taken, and a copy that already holds these
// very bytes (kept by an earlier write that then failed) serves as it is.
bool keep_aside(const std::filesystem::path& path, std::string& why) {
    int src = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (src < 0) {
        struct stat st {};
        why = errno == ELOOP && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)
            ? "it is a link, to nothing the game can read; move it away"
            : "it cannot be read to keep it aside: " + std::string(std::strerror(errno));
        return false;
    }
    struct stat self {};
    bool kept = false;
    why = "every name to keep it aside under (.damaged to .damaged-9) is taken";
    if (::fstat(src, &self) != 0 || !S_ISREG(self.st_mode)) {
        why = what_stands(self.st_mode) + "; move it away";
    } else {
        for (int i = 1; i <= 9; ++i) {
            std::filesystem::path aside = path;
            aside += i == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(i);
            struct stat other {};
            if (::lstat(aside.c_str(), &other) == 0) {
                if (same_bytes(src, aside)) {
                    kept = true;
                    break;
                }
                continue;
            }
            if (errno == ENOENT)
                kept = replace_file(
                    aside, [src](int fd) { return copy_bytes(src, fd); }, why);
            else
                why = "cannot look at " + aside.filename().string() + ": " + std::strerror(errno);
            break;
        }
    }
    ::close(src);
    return kept;
}

// The whole number at or below a decimal number written [+-]digits[.digits]
// [e[+-]digits], worked out digit by digit so that no size of number loses
// precision; past the game's numbers (long long) it is the nearest end of them.
std::optional<long long> whole_number_at_or_below(std::string_view s) {
    auto digit = [&s](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string digits;  // every digit of the mantissa, the point dropped
    long long point = 0;  // how many of them stand before the point
    for (; digit(i); ++i, ++point) digits += s[i];
    if (i < s.size() && s[i] == '.')
        for (++i; digit(i); ++i) digits += s[i];
    if (digits.empty()) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool down = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) down = s[i++] == '-';
        if (!digit(i)) return std::nullopt;
        long long exponent = 0;
        // Far past any number of digits a file can hold: the size is settled.
        for (; digit(i); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), 100'000'000LL);
        point += down ? -exponent : exponent;
    }
    if (i != s.size()) return std::nullopt;

    size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) return 0;
    digits.erase(0, lead);
    point -= static_cast<long long>(lead);
    constexpr long long kMax = FileStore::kMaxValue, kMin = FileStore::kMinValue;
    if (point > 19) return negative ? kMin : kMax;  // 20 digits or more before the point
    // The whole part, below 10^19: it fits. Any digit past it is a fraction.
    const size_t whole = static_cast<size_t>(std::max(point, 0LL));
    unsigned long long size = 0;
    for (size_t k = 0; k < whole; ++k)
        size = size * 10 + (k < digits.size() ? static_cast<unsigned>(digits[k] - '0') : 0);
    bool fraction = false;
    for (size_t k = whole; k < digits.size(); ++k) fraction |= digits[k] != '0';
    if (!negative) return size > static_cast<unsigned long long>(kMax) ? kMax : static_cast<long long>(size);
    if (fraction) ++size;  // below, for a number under 0
    if (size > static_cast<unsigned long long>(kMax)) return kMin;
    return -static_cast<long long>(size);
}

struct Parsed {
    FileStore::Contents contents;
    CSimpleIniA ini{false, true};  // multi-key: a key written twice keeps every value
    std::string why;  // what stands there, when it is no file that can be read
};

void parse(const std::filesystem::path& file, std::string_view section, std::string_view key, Parsed& p) {
    using Kind = FileStore::Contents::Kind;
    std::string bytes;
    FileStore::Contents& c = p.contents;
    const ReadResult read = read_file(file, bytes, p.why);
    switch (read) {
        case ReadResult::Missing: c.kind = Kind::Missing; return;
        case ReadResult::Ok: break;
        case ReadResult::TooBig:
            // Its beginning is read as any file; a line cut short at the end is not.
            bytes.erase(bytes.find_last_of('\n') == std::string::npos ? 0 : bytes.find_last_of('\n') + 1);
            break;
        default: c.kind = Kind::Damaged; return;
    }
    if (bytes.empty() && read == ReadResult::Ok) {
        c.kind = Kind::Empty;
        return;
    }
    bool loaded = p.ini.LoadData(bytes) >= 0;
    CSimpleIniA::TNamesDepend values;
    if (loaded) p.ini.GetAllValues(std::string(section).c_str(), std::string(key).c_str(), values);
    // Read what can be read, even out of a damaged file. A key written twice
    // (or in two sections of the name) reads as the largest of its numbers:
    // the game never lowers a value, so the largest is the one it stored last.
    bool all_numbers = true;
    std::optional<long long> best;
    for (const auto& v : values) {
        std::optional<long long> n = FileStore::parse_number(v.pItem);
        all_numbers &= n.has_value();
        if (n && (!best || *n > *best)) best = n;
    }
    c.has_value = best.has_value();
    c.value = best.value_or(0);
    bool clean = read == ReadResult::Ok && loaded && bytes.size() <= FileStore::kMaxCleanBytes && plain_text(bytes) &&
        all_numbers && values.size() <= 1;
    c.kind = clean ? Kind::Clean : Kind::Damaged;
}
}  // namespace

bool write_file_atomically(const std::filesystem::path& path, const std::string& bytes, std::string& why) {
    return replace_file(
        path, [&bytes](int fd) { return write_all(fd, bytes); }, why);
}

FileStore::FileStore(std::filesystem::path dir, std::chrono::milliseconds lock_wait)
    : dir_(std::move(dir)), lock_wait_(lock_wait) {}

std::filesystem::path FileStore::path(std::string_view file) const { return dir_ / std::string(file); }

bool FileStore::exists(std::string_view file) {
    struct stat st {};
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

std::optional<long long> FileStore::parse_number(std::string_view text) {
    auto trim = [](std::string_view t) {
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!t.empty() && blank(t.front())) t.remove_prefix(1);
        while (!t.empty() && blank(t.back())) t.remove_suffix(1);
        return t;
    };
    text = trim(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = trim(text.substr(1, text.size() - 2));
    return whole_number_at_or_below(text);
}

FileStore::Contents FileStore::inspect(const std::filesystem::path& file, std::string_view section,
                                       std::string_view key) {
    Parsed p;
    parse(file, section, key, p);
    return p.contents;
}

long long FileStore::read(std::string_view file, std::string_view section, std::string_view key, long long dflt) {
    Contents c = inspect(path(file), section, key);
    return c.has_value ? c.value : dflt;
}

bool FileStore::write(std::string_view file, std::string_view section, std::string_view key, long long value) {
    return save(file, section, key, value, false);
}

bool FileStore::raise(std::string_view file, std::string_view section, std::string_view key, long long value) {
    return save(file, section, key, value, true);
}

// Reads the file again under the lock: what another game stored since this
// one last read it is merged, never written over.
bool FileStore::save(std::string_view file, std::string_view section, std::string_view key, long long value,
                     bool keep_larger) {
    // Once a wait has run out, the other game is stuck: the saves after it
    // wait only briefly, so that the frames of this game do not stall on each.
    FolderLock lock(dir_, lock_stuck_ ? std::min(lock_wait_, kStuckLockWait) : lock_wait_);
    lock_stuck_ = !lock.held();
    if (!lock.held()) return fail(file, lock.why());
    const std::filesystem::path p = path(file);
    Parsed old;
    parse(p, section, key, old);
    if (keep_larger && old.contents.has_value && old.contents.value >= value) return true;
    CSimpleIniA fresh;
    // A clean file keeps whatever else it holds; a damaged one is kept aside
    // and replaced by a file holding just the value. When it cannot be kept
    // aside, it stays as it is and nothing is written.
    CSimpleIniA& ini = old.contents.kind == Contents::Kind::Clean ? old.ini : fresh;
    std::string why;
    if (old.contents.kind == Contents::Kind::Damaged && !keep_aside(p, why))
        return fail(file, old.why.empty() ? why : old.why + "; move it away");
    ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), std::to_string(value).c_str(), nullptr, true);
    std::string out;
    if (ini.Save(out) < 0) return fail(file, "cannot put the value in INI form");
    return write_file_atomically(p, out, why) || fail(file, why);
}

bool FileStore::fail(std::string_view file, const std::string& why) {
    last_failure_ = path(file).string() + ": " + why;
    // Once a file: the game goes on, and every later rise would say the same.
    if (told_.insert(std::string(file)).second)
        std::fprintf(stderr, "terka: progress not saved in %s\n", last_failure_.c_str());
    return false;
}
