// Store files: numbers in every form a person might write them, and damaged
// files: the game starts, reads what it can (0 otherwise), and
// no stored progress is lost, neither at the start nor at the next rise.
#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>

#include "core/keepers.h"
#include "platform/files/folder_lock.h"
#include "support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {
// The store files, as the keepers name them.
using StoreFile = KeeperInfo;
const auto& kFiles = kKeepers;

std::string junk(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

std::string ten_megabytes_then(const std::string& tail) {
    std::string s;
    const std::string line = "lorem ipsum dolor sit amet = consectetur adipiscing\n";
    while (s.size() < (10u << 20)) s += line;
    return s + tail;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every file of the folder, name to bytes (folders as "<dir>").
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::error_code ec;
        out[e.path().filename().string()] = e.is_regular_file(ec) ? slurp(e.path()) : "<dir>";
    }
    return out;
}

// True when the bytes survive: in the store file itself, or kept aside.
bool kept(const fs::path& dir, const std::string& file, const std::string& bytes) {
    for (const char* suffix : {"", ".damaged", ".damaged-2"}) {
        fs::path p = dir / (file + suffix);
        std::error_code ec;
        if (fs::is_regular_file(p, ec) && slurp(p) == bytes) return true;
    }
    return false;
}

struct Row {
    const char* name;
    std::function<std::string(const StoreFile&)> bytes;  // what each file holds
    long long reads;  // the high value it reads as
    bool damaged;  // not a file the game could have written: kept aside at the next rise
};

std::string body(const StoreFile& f, const std::string& value) {
    return "[score]\n" + std::string(f.key) + "=" + value + "\n";
}

// Each row's bytes in all three files: the start reads them as the row says
// and touches nothing; a rise to one above rewrites them (a damaged file kept
// aside first); the next start reads the rise back.
void start_and_rise(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        std::map<std::string, std::string> before;
        for (const auto& f : kFiles) {
            dir.write(std::string(f.file), before[std::string(f.file)] = row.bytes(f));
            auto kind = FileStore::inspect(dir.path() / f.file, "score", f.key).kind;
            EXPECT_EQ(kind == FileStore::Contents::Kind::Damaged, row.damaged) << f.file;
        }
        {
            Play play(dir.path());
            play.run("frames 20\n");
            for (const auto& f : kFiles) EXPECT_EQ(play.g().*f.high, row.reads) << f.file;
            // Nothing is touched before a real rise.
            EXPECT_EQ(snapshot(dir.path()), before);
            // A rise to just above what was read.
            for (const auto& f : kFiles) play.g().*f.live = row.reads + 1;
            play.run("frames 1\n");
            for (const auto& f : kFiles) {
                EXPECT_EQ(play.g().*f.high, row.reads + 1) << f.file;
                auto c = FileStore::inspect(dir.path() / f.file, "score", f.key);
                EXPECT_EQ(c.kind, FileStore::Contents::Kind::Clean) << f.file;
                EXPECT_EQ(c.value, row.reads + 1) << f.file;
                // A damaged file's bytes are kept aside; a clean one is rewritten
                // in place (its other lines stay, shown below).
                if (row.damaged)
                    EXPECT_TRUE(kept(dir.path(), std::string(f.file), before[std::string(f.file)]))
                        << f.file << ": the old bytes are gone";
                else
                    EXPECT_FALSE(fs::exists(dir.path() / (std::string(f.file) + ".damaged"))) << f.file;
            }
        }
        // A new start reads the risen values back.
        Play again(dir.path());
        again.run("frames 2\n");
        for (const auto& f : kFiles) EXPECT_EQ(again.g().*f.high, row.reads + 1) << f.file;
    }
}
}  // namespace

TEST(DamagedStore, EveryDamageReadsWhatItCanAndLosesNothingAtTheNextRise) {
    const std::vector<Row> rows = {
        {"empty", [](const StoreFile&) { return std::string(); }, 0, false},
        {"good value", [&](const StoreFile& f) { return body(f, "50"); }, 50, false},
        {"binary junk", [](const StoreFile&) { return junk(4096, 7); }, 0, true},
        {"only NUL bytes", [](const StoreFile&) { return std::string(512, '\0'); }, 0, true},
        {"no section", [](const StoreFile& f) { return std::string(f.key) + "=50\n"; }, 0, false},
        {"wrong key", [](const StoreFile&) { return std::string("[score]\nnilai=50\n"); }, 0, false},
        {"wrong section", [](const StoreFile& f) { return "[skor]\n" + std::string(f.key) + "=50\n"; }, 0, false},
        {"a word", [&](const StoreFile& f) { return body(f, "lima puluh"); }, 0, true},
        {"number then junk", [&](const StoreFile& f) { return body(f, "50abc"); }, 0, true},
        {"nan", [&](const StoreFile& f) { return body(f, "nan"); }, 0, true},
        {"fractional", [&](const StoreFile& f) { return body(f, "12.7"); }, 12, false},
        {"spaces and CRLF", [&](const StoreFile& f) { return "[score]\r\n " + std::string(f.key) + " = 7 \r\n"; }, 7,
         false},
        {"10 MB of text then the key", [&](const StoreFile& f) { return ten_megabytes_then(body(f, "50")); }, 50, true},
        {"20 MB: too large to read",
         [&](const StoreFile& f) { return ten_megabytes_then(ten_megabytes_then(body(f, "50"))); }, 0, true},
        // Past the size read, the beginning still counts: the key before it reads.
        {"20 MB after the key",
         [&](const StoreFile& f) { return body(f, "50") + ten_megabytes_then(ten_megabytes_then("")); }, 50, true},
        {"truncated mid-key",
         [](const StoreFile& f) { return std::string("[score]\n") + std::string(f.key).substr(0, 4); }, 0, false},
        // A key written twice reads as the larger, whatever the order; the
        // file is no longer one the game wrote.
        {"key twice, larger first", [&](const StoreFile& f) { return body(f, "50") + std::string(f.key) + " = 0\n"; },
         50, true},
        {"key twice, larger last", [&](const StoreFile& f) { return body(f, "0") + std::string(f.key) + " = 50\n"; },
         50, true},
        {"score section twice", [&](const StoreFile& f) { return body(f, "50") + "[lain]\nx=1\n" + body(f, "3"); }, 50,
         true},
        {"three times, one not a number",
         [&](const StoreFile& f) { return body(f, "7") + body(f, "tujuh") + body(f, "-2"); }, 7, true},
    };
    start_and_rise(rows);
}

// Numbers as a person editing the file might write them.
TEST(StoredNumbers, ReadAsThemselvesInAnyOrdinaryFormAndRiseFromThere) {
    auto value = [](const char* v) { return [v](const StoreFile& f) { return body(f, v); }; };
    const std::vector<Row> rows = {
        {"a plus sign", value("+9"), 9, false},
        {"double quotes", value("\"15\""), 15, false},
        {"spaces inside the quotes", value("\"  +15 \""), 15, false},
        {"leading zeros", value("007"), 7, false},
        {"an exponent", value("2.5e1"), 25, false},
        {"past a million millions", value("2000000000000000"), 2'000'000'000'000'000, false},
        {"one below the largest", value("9223372036854775806"), FileStore::kMaxValue - 1, false},
        {"single quotes are not a number", value("'15'"), 0, true},
        {"a quote left open", value("\"15"), 0, true},
        {"a decimal comma", value("1,5"), 0, true},
        {"hexadecimal", value("0x10"), 0, true},
        {"two signs", value("+-5"), 0, true},
    };
    start_and_rise(rows);
}

// The reading itself, for what no keeper could rise from: numbers below 0 and
// past the game's range.
TEST(StoredNumbers, EveryFormReadsAsTheWholeNumberAtOrBelowItWithinRange) {
    struct Form {
        const char* text;
        std::optional<long long> reads;
    };
    const long long max = FileStore::kMaxValue, min = FileStore::kMinValue;
    const Form forms[] = {
        {"0", 0},
        {"-0", 0},
        {"+0.0", 0},
        {"-5", -5},
        {"\"-5\"", -5},
        {"-2.5", -3},
        {"2.5", 2},
        {"-0.001", -1},
        {"0.001", 0},
        {".5", 0},
        {"5.", 5},
        {"1E3", 1000},
        {"15e-1", 1},
        {"1e-400", 0},
        {"9223372036854775807", max},
        {"9223372036854775808", max},
        {"1e19", max},
        {"1e309", max},
        {"99999999999999999999999", max},
        {"-9223372036854775808", min},
        {"-1e30", min},
        {"", std::nullopt},
        {"\"\"", std::nullopt},
        {"+", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1 000", std::nullopt},
        {"5-", std::nullopt},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(FileStore::parse_number(f.text), f.reads);
        TempDir dir;
        dir.write("xyz.ini", std::string("[score]\nhighscore=") + f.text + "\n");
        FileStore store(dir.path());
        EXPECT_EQ(store.read("xyz.ini", "score", "highscore", 42), f.reads.value_or(42));
    }
}

// A number past the game's range reads as the largest, which no rise passes:
// the file is never rewritten, so never lowered.
TEST(StoredNumbers, TooLargeReadsAsTheLargestAndIsNeverLowered) {
    for (const char* text : {"9223372036854775807", "99999999999999999999", "\"1e30\"", "1e309"}) {
        SCOPED_TRACE(text);
        TempDir dir;
        for (const auto& f : kFiles) dir.write(std::string(f.file), body(f, text));
        const auto before = snapshot(dir.path());
        Play play(dir.path());
        play.run("frames 2\n");
        for (const auto& f : kFiles) {
            EXPECT_EQ(play.g().*f.high, FileStore::kMaxValue) << f.file;
            play.g().*f.live = FileStore::kMaxValue - 1;
        }
        auto lines = play.run("frames 2\nlog\n");
        EXPECT_TRUE(of_kind(lines, "store").empty());
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

TEST(DamagedStore, CleanFileKeepsItsOtherLinesWhileADamagedOneIsKeptAside) {
    TempDir dir;
    dir.write("xyz.ini", "; catatan\n[score]\nnilai=3\n[lain]\nx=1\n");
    dir.write("point.ini", "[score]\nhighscore_point=lima\n");
    Play play(dir.path());
    play.g().skor = 4;
    play.g().score_point = 10;
    play.run("frames 1\n");
    std::string xyz = dir.read("xyz.ini");
    for (const char* part : {"catatan", "nilai", "[lain]", "x", "highscore"})
        EXPECT_NE(xyz.find(part), std::string::npos) << part;
    EXPECT_FALSE(fs::exists(dir.path() / "xyz.ini.damaged"));
    EXPECT_EQ(dir.read("point.ini.damaged"), "[score]\nhighscore_point=lima\n");
    EXPECT_EQ(FileStore::inspect(dir.path() / "point.ini", "score", "highscore_point").value, 10);
}

TEST(DamagedStore, StoredValueAboveTheOneReadIsNeverLowered) {
    // Another run stored more after this one read its files.
    TempDir dir;
    Play play(dir.path());
    play.run("frames 1\n");
    dir.write("xyz.ini", "[score]\nhighscore=50\n");
    play.g().skor = 3;
    auto lines = play.run("frames 1\nlog\n");
    EXPECT_EQ(play.g().high, 3);
    EXPECT_TRUE(of_kind(lines, "store").empty());
    EXPECT_EQ(FileStore::inspect(dir.path() / "xyz.ini", "score", "highscore").value, 50);
    play.g().skor = 51;
    play.run("frames 1\n");
    EXPECT_EQ(FileStore::inspect(dir.path() / "xyz.ini", "score", "highscore").value, 51);
}

TEST(DamagedStore, FolderOrFifoInAFilesPlaceNeitherStopsNorHangsTheGame) {
    TempDir dir;
    fs::create_directories(dir.path() / "xyz.ini" / "inside");
    ASSERT_EQ(::mkfifo((dir.path() / "point.ini").c_str(), 0644), 0);
    dir.write("abc.ini", "[score]\nhighscore_salah=4\n");
    Play play(dir.path());
    play.run("frames 5\n");
    EXPECT_EQ(play.g().high, 0);
    EXPECT_EQ(play.g().high_point, 0);
    EXPECT_EQ(play.g().high_salah, 4);
    play.g().skor = 2;
    play.g().score_point = 5;
    play.g().salah = 5;
    auto lines = play.run("frames 30\nstate\n");
    EXPECT_EQ(num(of_kind(lines, "state").back(), "frame"), 35);
    EXPECT_TRUE(fs::is_directory(dir.path() / "xyz.ini" / "inside"));
    struct stat st {};
    ASSERT_EQ(::lstat((dir.path() / "point.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(FileStore::inspect(dir.path() / "abc.ini", "score", "highscore_salah").value, 5);
}

namespace {
// Runs body in a child process and returns the text it gave, with a note
// when the child did not end well.
std::string in_child(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "skip: no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string out = body();
        if (!out.empty() && ::write(fds[1], out.data(), out.size()) < 0) _exit(3);
        _exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        out += " (the child died: status " + std::to_string(status) + ")";
    return out;
}

// Runs f where file permissions hold. As root they do not stop reads or
// writes, so f then runs in a child process with the rights of `nobody`.
// Returns f's failure text, or "skip: ..." when that is impossible.
std::string without_root(const std::function<std::string()>& f) {
    if (::geteuid() != 0) return f();
    (void)game_content();  // loaded here: the child may not read the source tree
    return in_child([&]() -> std::string {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return "skip: cannot become nobody";
        return f();
    });
}

void expect_ok(const std::string& result) {
    if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << "tests run as root and " << result.substr(6);
    EXPECT_EQ(result, "");
}
}  // namespace

TEST(DamagedStore, UnreadableFileReadsZeroAndIsNeverReplacedUnkept) {
    TempDir dir;
    const std::string held = "[score]\nhighscore=50\n";
    dir.write("xyz.ini", held);
    ::chmod((dir.path() / "xyz.ini").c_str(), 0);
    ::chmod(dir.path().c_str(), 0777);
    expect_ok(without_root([&]() -> std::string {
        Play play(dir.path());
        play.run("frames 3\n");
        if (play.g().high != 0) return "an unreadable file read as " + std::to_string(play.g().high);
        play.g().skor = 1;
        play.run("frames 3\n");
        if (play.g().high != 1) return "high did not follow skor";
        return {};
    }));
    ::chmod((dir.path() / "xyz.ini").c_str(), 0644);
    EXPECT_TRUE(kept(dir.path(), "xyz.ini", held)) << "the unreadable file's 50 is gone";
}

TEST(DamagedStore, DataFolderThatCannotBeWrittenLeavesTheGamePlayable) {
    TempDir dir;
    dir.write("xyz.ini", "[score]\nhighscore=6\n");
    dir.write("point.ini", "");
    // abc.ini is missing and cannot be created.
    ::chmod(dir.path().c_str(), 0555);
    expect_ok(without_root([&]() -> std::string {
        Play play(dir.path());
        play.run("frames 3\n");
        if (play.g().high != 6) return "readable file in a read-only folder read as " + std::to_string(play.g().high);
        play.g().skor = 9;
        play.g().score_point = 5;
        play.g().salah = 1;
        testing::internal::CaptureStderr();
        auto lines = play.run("frames 40\nlog\nstate\n");
        const std::string err = testing::internal::GetCapturedStderr();
        for (const auto& f : kFiles)
            if (err.find(std::string(f.file) + ": ") == std::string::npos)
                return "stderr did not name " + std::string(f.file) + ": " + err;
        if (err.find("Permission denied") == std::string::npos) return "stderr did not say why: " + err;
        if (play.g().high != 9 || play.g().high_point != 5 || play.g().high_salah != 1)
            return "high values did not follow";
        if (lines.empty() || num(lines.back(), "frame") != 3 + 40) return "the game stopped running";
        auto stores = of_kind(lines, "store");
        if (stores.size() != 3) return std::to_string(stores.size()) + " store lines, not 3";
        for (const auto& l : stores)
            if (field(l, "ok") != "false") return "a write into a read-only folder says it landed: " + l;
        auto told = of_kind(lines, "message");
        if (told.size() != 1 || field(told[0], "text") != "Progres tidak bisa disimpan")
            return "the failed save was not told once";
        return {};
    }));
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(dir.read("xyz.ini"), "[score]\nhighscore=6\n");
    EXPECT_FALSE(fs::exists(dir.path() / "abc.ini"));
}

// Something left in the place of the temporary file a save writes first (a
// run killed mid-save, a person, another program) does not block saving.
TEST(DamagedStore, WhatStandsWhereTheTemporaryFileGoesNeitherBlocksNorIsFollowed) {
    TempDir outside;
    outside.write("milik-orang.txt", "jangan diubah\n");
    fs::create_directories(outside.path() / "folder");
    const fs::path tmp_name = "xyz.ini.tmp";
    const struct {
        const char* name;
        std::function<void(const fs::path& tmp)> make;
    } rows[] = {
        {"a half-written file", [](const fs::path& t) { std::ofstream(t) << "[score]\nhighsc"; }},
        {"an empty folder", [](const fs::path& t) { fs::create_directory(t); }},
        {"a folder with a file in it",
         [](const fs::path& t) {
             fs::create_directory(t);
             std::ofstream(t / "catatan.txt") << "isi catatan\n";
         }},
        {"a FIFO", [](const fs::path& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0644), 0); }},
        {"a symlink to a file", [&](const fs::path& t) { fs::create_symlink(outside.path() / "milik-orang.txt", t); }},
        {"a symlink to a folder",
         [&](const fs::path& t) { fs::create_directory_symlink(outside.path() / "folder", t); }},
        {"a dangling symlink", [&](const fs::path& t) { fs::create_symlink(outside.path() / "tidak-ada", t); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        row.make(dir.path() / tmp_name);
        Play play(dir.path());
        play.run("frames 2\n");
        for (long long v : {4LL, 5LL}) {
            play.g().skor = v;
            auto stores = of_kind(play.run("frames 1\nlog\n"), "store");
            ASSERT_EQ(stores.size(), 1u);
            EXPECT_EQ(field(stores[0], "ok"), "true") << v;
            EXPECT_EQ(FileStore::inspect(dir.path() / "xyz.ini", "score", "highscore").value, v);
        }
        std::error_code ec;
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / tmp_name, ec))) << "the temporary name is still taken";
        // Nothing outside the data folder was touched through a link.
        EXPECT_EQ(outside.read("milik-orang.txt"), "jangan diubah\n");
        EXPECT_TRUE(fs::is_empty(outside.path() / "folder"));
        EXPECT_FALSE(fs::exists(outside.path() / "tidak-ada"));
        // A file someone kept in such a folder is still there, whole.
        if (std::string(row.name) == "a folder with a file in it") {
            bool found = false;
            for (const auto& e : fs::recursive_directory_iterator(dir.path()))
                found |= e.path().filename() == "catatan.txt" && slurp(e.path()) == "isi catatan\n";
            EXPECT_TRUE(found) << "the folder's file is gone";
        }
    }
}

TEST(DamagedStore, ADamagedFileThatCannotBeKeptAsideIsNotReplacedAndThatIsTold) {
    TempDir dir;
    const std::string held = junk(64, 3);
    dir.write("xyz.ini", held);
    // Every name it could be kept under is taken by other bytes.
    dir.write("xyz.ini.damaged", "lebih lama\n");
    for (int i = 2; i <= 9; ++i)
        dir.write("xyz.ini.damaged-" + std::to_string(i), "lebih lama " + std::to_string(i) + "\n");
    const auto before = snapshot(dir.path());
    Play play(dir.path());
    play.g().skor = 3;
    auto lines = play.run("frames 2\nlog\n");
    auto stores = of_kind(lines, "store");
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(field(stores[0], "ok"), "false");
    ASSERT_EQ(of_kind(lines, "message").size(), 1u);
    EXPECT_EQ(field(of_kind(lines, "message")[0], "text"), "Progres tidak bisa disimpan");
    auto after = snapshot(dir.path());
    after.erase("point.ini");
    after.erase("abc.ini");
    after.erase(FolderLock::kFile);
    EXPECT_EQ(after, before);
}

namespace {
// Runs f in a child process in which link() and linkat() fail with EPERM, as
// on a file system without hard links (the browser's in-memory one). Returns
// f's failure text, or "skip: ..." when the filter cannot be set.
std::string without_hard_links(const std::function<std::string()>& f) {
    (void)game_content();
    return in_child([&]() -> std::string {
        std::vector<sock_filter> prog = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
        auto refuse = [&](unsigned nr) {
            prog.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr, 0, 1));
            prog.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
        };
        refuse(__NR_linkat);
#ifdef __NR_link
        refuse(__NR_link);
#endif
        prog.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        sock_fprog fprog{static_cast<unsigned short>(prog.size()), prog.data()};
        std::string out;
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &fprog) != 0)
            out = "skip: no seccomp filter";
        else
            out = f();
        return out;
    });
}
}  // namespace

TEST(DamagedStore, KeptAsideAndSavedWhereTheFileSystemHasNoHardLinks) {
    const struct {
        const char* name;
        std::string bytes;
        const char* older;  // an earlier NAME.damaged, or null
    } rows[] = {
        {"24 NUL bytes", std::string(24, '\0'), nullptr},
        {"a comment after the value", "[score]\nhighscore = 5 ; x\n", nullptr},
        {"an older damaged copy stands", junk(300, 11), "[score]\nhighscore=lama\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        dir.write("xyz.ini", row.bytes);
        if (row.older) dir.write("xyz.ini.damaged", row.older);
        expect_ok(without_hard_links([&]() -> std::string {
            const fs::path probe = dir.path() / "probe";
            { std::ofstream(probe) << "x"; }
            if (::link(probe.c_str(), (dir.path() / "probe2").c_str()) == 0 || errno != EPERM)
                return "skip: link() still works";
            fs::remove(probe);
            Play play(dir.path());
            play.run("frames 2\n");
            play.g().skor = 7;
            auto lines = play.run("frames 1\nlog\n");
            auto stores = of_kind(lines, "store");
            if (stores.size() != 1 || field(stores[0], "ok") != "true") return "the save did not land";
            if (!of_kind(lines, "message").empty()) return "a save that landed was told as failed";
            return {};
        }));
        EXPECT_EQ(FileStore::inspect(dir.path() / "xyz.ini", "score", "highscore").value, 7);
        EXPECT_TRUE(kept(dir.path(), "xyz.ini", row.bytes)) << "the damaged bytes are gone";
        if (row.older) {
            EXPECT_EQ(dir.read("xyz.ini.damaged"), row.older);
        }
        EXPECT_FALSE(fs::exists(dir.path() / "xyz.ini.tmp"));
        EXPECT_FALSE(fs::exists(dir.path() / "xyz.ini.damaged.tmp"));
    }
}

// Something at a store's own name that no save can replace (a folder, a FIFO,
// a device, a link that loops): the save fails and is told to the player, and
// standard error says once which file and why, however often it rises.
TEST(DamagedStore, WhatBlocksASaveIsNamedOnceOnStandardError) {
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> make;
        const char* why;
    } rows[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "isi"); }, "a folder stands in its place"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "a FIFO stands in its place"},
        {"a device", [](const fs::path& f) { fs::create_symlink("/dev/null", f); }, "a device stands in its place"},
        {"a link loop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
         "a link that leads round in a loop"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        row.make(dir.path() / "xyz.ini");
        Play play(dir.path());
        play.run("frames 1\n");
        testing::internal::CaptureStderr();
        std::vector<std::string> lines;
        for (long long v : {3LL, 4LL}) {
            play.g().skor = v;
            for (auto& l : play.run("frames 1\nlog\n")) lines.push_back(l);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        auto stores = of_kind(lines, "store");
        ASSERT_EQ(stores.size(), 2u);
        for (const auto& s : stores) EXPECT_EQ(field(s, "ok"), "false");
        auto told = of_kind(lines, "message");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(field(told[0], "text"), "Progres tidak bisa disimpan");
        const std::string named = (dir.path() / "xyz.ini").string() + ": ";
        ASSERT_NE(err.find(named), std::string::npos) << err;
        EXPECT_EQ(err.find(named, err.find(named) + 1), std::string::npos) << "told more than once: " << err;
        EXPECT_NE(err.find(row.why), std::string::npos) << err;
        EXPECT_EQ(err.rfind("terka: ", 0), 0u) << err;
    }
}
