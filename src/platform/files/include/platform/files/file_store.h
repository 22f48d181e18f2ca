#pragma once
// The store on disk: one INI file per name in the data folder. A save never
// truncates a file in place: it writes a temporary file beside it, syncs it and
// renames it over the old one, so a crash or a full disk mid-write leaves the
// old file whole.
//
// A file the store cannot make sense of (binary junk, a value that is not a
// number, a key written twice, something unreadable, far too large) reads as
// what can be read of it (a key written twice: the largest of its numbers), or
// the default, and is left as it is; only a real write replaces it, and then
// its bytes are first copied beside it as NAME.damaged, so no stored progress
// is ever thrown away. When they cannot be kept so, nothing is written.
#include <chrono>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform.h"

//
// Every save holds the folder's lock (FolderLock) from its read to its
// rename, so two games on one folder take turns; a raise then writes the
// larger of its value and the file's. A save that fails says why on standard
// error, once a file, naming it.
class FileStore : public Store {
public:
    // How long a save waits for another game's save to finish; once such a
    // wait has run out, the saves after it wait the shorter time until one
    // takes the lock again.
    static constexpr std::chrono::milliseconds kLockWait{2000}, kStuckLockWait{100};
    explicit FileStore(std::filesystem::path dir, std::chrono::milliseconds lock_wait = kLockWait);
    bool exists(std::string_view file) override;
    void create_empty(std::string_view file) override;
    long long read(std::string_view file, std::string_view section, std::string_view key, long long dflt) override;
    bool write(std::string_view file, std::string_view section, std::string_view key, long long value) override;
    bool raise(std::string_view file, std::string_view section, std::string_view key, long long value) override;
    // Why the last save that failed did, naming the file.
    const std::string& last_failure() const { return last_failure_; }

    // Parses a stored number: a decimal number in any ordinary form (a sign,
    // a fraction, an exponent, spaces around it, double quotes around it), a
    // fraction cut to the whole number below, one past the game's numbers
    // read as the nearest of them; nothing for anything else.
    static std::optional<long long> parse_number(std::string_view text);
    static constexpr long long kMaxValue = std::numeric_limits<long long>::max();
    static constexpr long long kMinValue = std::numeric_limits<long long>::min();

    // What a store file holds, as the reader sees it.
    struct Contents {
        enum class Kind { Missing, Empty, Clean, Damaged } kind = Kind::Missing;
        bool has_value = false;  // the key holds a number
        long long value = 0;
    };
    // Clean: small text in INI form whose key, if present, holds a number once.
    // Damaged: anything else there (a folder, unreadable, junk, a bad value,
    // the key more than once).
    static Contents inspect(const std::filesystem::path& file, std::string_view section, std::string_view key);

    // Of a larger file only this much is read, from its beginning: it is damaged.
    static constexpr std::uintmax_t kMaxReadBytes = 16u << 20;
    // A file larger than this is not one the game wrote: it counts as damaged.
    static constexpr std::uintmax_t kMaxCleanBytes = 64u << 10;

private:
    bool save(std::string_view file, std::string_view section, std::string_view key, long long value, bool keep_larger);
    bool fail(std::string_view file, const std::string& why);
    std::filesystem::path path(std::string_view file) const;
    std::filesystem::path dir_;
    std::chrono::milliseconds lock_wait_;
    bool lock_stuck_ = false;  // the last wait for the lock ran out
    std::string last_failure_;
    std::set<std::string, std::less<>> told_;  // the files whose failure stderr has heard of
};

// Writes bytes to path atomically: temporary file, fsync, rename, fsync folder.
// Whatever a failed save left at the temporary name is cleared first, so the
// caller must hold the folder's lock: the name is every game's. On failure
// why says what stopped it.
bool write_file_atomically(const std::filesystem::path& path, const std::string& bytes, std::string& why);
