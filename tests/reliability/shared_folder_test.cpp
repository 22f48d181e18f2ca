// Two or more games on one save folder (two windows, a window and a headless
// run): each saves its own rising values, at the same moments, and no store
// is ever lower than what a game was told it stored, nor ever empty.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "core/catalogue.h"
#include "core/keepers.h"
#include "platform/files/folder_lock.h"
#include "support.h"
#include "walkthrough.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {
const auto& kFiles = kKeepers;

// What one game saw: the largest value it was told it stored in each file,
// and how often a file it looked at after a save of its own had gone down
// (below what it had seen there before) or was empty.
struct Seen {
    std::array<long long, 3> stored{-1, -1, -1};
    long long saves = 0, lowered = 0, empty = 0;
};

// One game of `games` on the folder: rise k sets all three live values to
// k * games + nth, so that the games' values interleave and each rise of one
// races the others'. It looks at every file after every frame.
Seen play_rising(const fs::path& dir, int nth, int games, int rises) {
    Seen seen;
    std::array<long long, 3> on_disk{-1, -1, -1};
    Play play(dir);
    GameState& g = play.g();
    for (int k = 1; k <= rises; ++k) {
        g.skor = g.score_point = g.salah = static_cast<long long>(k) * games + nth;
        for (const auto& line : of_kind(play.run("frames 1\nlog\n"), "store")) {
            ++seen.saves;
            if (field(line, "ok") != "true") continue;
            for (size_t i = 0; i < 3; ++i)
                if (field(line, "file") == kFiles[i].file)
                    seen.stored[i] = std::max(seen.stored[i], num(line, "value"));
        }
        for (size_t i = 0; i < 3; ++i) {
            auto c = FileStore::inspect(dir / kFiles[i].file, "score", kFiles[i].key);
            const long long now = c.has_value ? c.value : -1;
            if (seen.stored[i] >= 0 && c.kind != FileStore::Contents::Kind::Clean) ++seen.empty;
            if (now < std::max(on_disk[i], seen.stored[i])) ++seen.lowered;
            on_disk[i] = std::max(on_disk[i], now);
        }
    }
    return seen;
}

// Runs `games` games at once in child processes, released together; what each saw.
std::vector<Seen> race(const fs::path& dir, int games, int rises) {
    int go[2];
    if (::pipe(go) != 0) throw std::runtime_error("pipe");
    std::vector<std::pair<pid_t, int>> children;
    for (int n = 0; n < games; ++n) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            ::close(out[0]);
            char c;
            while (::read(go[0], &c, 1) < 0) {}
            Seen s = play_rising(dir, n + 1, games, rises);
            const std::string report = std::to_string(s.stored[0]) + " " + std::to_string(s.stored[1]) + " " +
                std::to_string(s.stored[2]) + " " + std::to_string(s.saves) + " " + std::to_string(s.lowered) + " " +
                std::to_string(s.empty);
            if (::write(out[1], report.data(), report.size()) < 0) _exit(3);
            _exit(0);
        }
        ::close(out[1]);
        children.emplace_back(pid, out[0]);
    }
    ::close(go[0]);
    ::close(go[1]);  // every game starts now
    std::vector<Seen> all;
    for (auto [pid, fd] : children) {
        std::string text;
        char buf[256];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        ::close(fd);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("a game died: " + std::to_string(status));
        Seen s;
        std::istringstream(text) >> s.stored[0] >> s.stored[1] >> s.stored[2] >> s.saves >> s.lowered >> s.empty;
        all.push_back(s);
    }
    return all;
}
}  // namespace

TEST(SharedFolder, GamesSavingAtOnceNeverLowerNorEmptyAStore) {
    (void)game_content();  // loaded once, before the games part
    const int rounds = 40, games = 4, rises = 50;
    long long saves = 0, lowered = 0, empty = 0;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        std::vector<Seen> seen;
        ASSERT_NO_THROW(seen = race(dir.path(), games, rises));
        for (size_t i = 0; i < 3; ++i) {
            long long most = -1;
            for (const Seen& s : seen) most = std::max(most, s.stored[i]);
            auto c = FileStore::inspect(dir.path() / kFiles[i].file, "score", kFiles[i].key);
            ASSERT_EQ(c.kind, FileStore::Contents::Kind::Clean) << kFiles[i].file << " is empty or damaged";
            // The last rise of the last game is the largest value of all.
            EXPECT_EQ(c.value, static_cast<long long>(rises) * games + games) << kFiles[i].file;
            EXPECT_GE(c.value, most) << kFiles[i].file;
        }
        for (const Seen& s : seen) {
            saves += s.saves;
            lowered += s.lowered;
            empty += s.empty;
        }
        EXPECT_FALSE(fs::exists(dir.path() / "xyz.ini.tmp"));
    }
    EXPECT_EQ(lowered, 0);
    EXPECT_EQ(empty, 0);
    EXPECT_GT(saves, rounds * games) << "the games hardly saved";
    std::printf("shared folder: %d rounds, %d games at once, %lld saves, lowered %lld, empty %lld\n", rounds, games,
                saves, lowered, empty);
}

// A game that holds the lock for ever (stopped in a debugger, a hung disk)
// does not hang the other: its save fails as a failed save does, told to the
// player and on standard error, and play goes on.
TEST(SharedFolder, ALockHeldTooLongFailsTheSaveAndPlayGoesOn) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const int held = ::open((data / FolderLock::kFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    dir.write(
        "play.txt",
        "tap_entity o_mulai\nframes 25\ntap_entity " + std::string(level_button_type(1)) + "\nframes 5\nlog\nstate\n");
    const std::string cmd = std::string("'") + TERKA_BINARY + "' --headless --data-dir '" + data.string() +
        "' --script '" + (dir.path() / "play.txt").string() + "' >'" + (dir.path() / "out.txt").string() + "' 2>'" +
        (dir.path() / "err.txt").string() + "'";
    const int rc = std::system(cmd.c_str());
    ::close(held);
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << rc << dir.read("err.txt");
    std::vector<std::string> lines;
    std::istringstream in(dir.read("out.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    auto stores = of_kind(lines, "store");
    ASSERT_EQ(stores.size(), 1u) << dir.read("out.txt");
    EXPECT_EQ(field(stores[0], "ok"), "false");
    auto told = of_kind(lines, "message");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(field(told[0], "text"), "Progres tidak bisa disimpan");
    EXPECT_EQ(num(of_kind(lines, "state").back(), "high"), 1);
    const std::string err = dir.read("err.txt");
    EXPECT_NE(err.find("xyz.ini"), std::string::npos) << err;
    EXPECT_NE(err.find("lock"), std::string::npos) << err;
    EXPECT_EQ(FileStore::inspect(data / "xyz.ini", "score", "highscore").kind, FileStore::Contents::Kind::Empty);
}

// Once the other game lets the lock go, saves land again.
TEST(SharedFolder, SavesLandAgainOnceTheLockIsLetGo) {
    TempDir dir;
    FileStore store(dir.path(), std::chrono::milliseconds(50));
    const int held = ::open((dir.path() / FolderLock::kFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.raise("xyz.ini", "score", "highscore", 3));
    EXPECT_FALSE(store.raise("xyz.ini", "score", "highscore", 4));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(store.last_failure().find("lock"), std::string::npos) << store.last_failure();
    EXPECT_FALSE(fs::exists(dir.path() / "xyz.ini"));
    ::close(held);
    EXPECT_TRUE(store.raise("xyz.ini", "score", "highscore", 5));
    EXPECT_TRUE(store.raise("xyz.ini", "score", "highscore", 6));
    EXPECT_EQ(FileStore::inspect(dir.path() / "xyz.ini", "score", "highscore").value, 6);
    // Told once, for the file, however often it failed.
    EXPECT_EQ(err.find("xyz.ini"), err.rfind("xyz.ini")) << err;
}

namespace {
// The play of a player from the title through `levels` levels, with a wrong
// try now and then, logging what it stored after each step.
std::string rehearse_play(int levels) {
    TempDir dir;
    Play play(dir.path());
    walkthrough::Options options;
    options.wrong_try_every = 4;
    options.watch = "log\n";
    return walkthrough::play_from_title(
        play.session->game, 1, levels, [&](const std::string& script) { play.run(script); }, options);
}

// Starts `terka --headless` on the folder with the script, its output in out.
pid_t start_game(const fs::path& data, const fs::path& script, const fs::path& out) {
    pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (fd < 0 || null < 0 || ::dup2(fd, 1) < 0 || ::dup2(null, 2) < 0) _exit(126);
        ::execl(TERKA_BINARY, TERKA_BINARY, "--headless", "--data-dir", data.c_str(), "--script", script.c_str(),
                static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}
}  // namespace

// The same, end to end: whole games, each its own `terka --headless` process,
// played from the title through the riddles at once on one folder, a few
// milliseconds apart, while the folder is watched. Each file only ever rises
// and is never empty once it held a value; at the end each holds what the
// games stored.
TEST(SharedFolder, WholeGamesPlayingAtOnceNeverLowerNorEmptyAStore) {
    const int levels = 24, games = 3, rounds = 12;
    std::string script;
    ASSERT_NO_THROW(script = rehearse_play(levels));
    TempDir work;
    const fs::path script_file = work.path() / "play.txt";
    { std::ofstream(script_file) << script; }
    std::mt19937 rng(5);
    long long stores = 0, lowered = 0, empty = 0;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path data = work.path() / ("data" + std::to_string(round));
        fs::create_directories(data);
        std::vector<pid_t> pids;
        for (int n = 0; n < games; ++n) {
            pids.push_back(start_game(data, script_file, work.path() / ("out" + std::to_string(n) + ".txt")));
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        }
        // Watched while they play: what each file last held, -1 before a value.
        std::array<long long, 3> held{-1, -1, -1};
        auto watch = [&] {
            for (size_t i = 0; i < 3; ++i) {
                auto c = FileStore::inspect(data / kFiles[i].file, "score", kFiles[i].key);
                const long long now = c.has_value ? c.value : -1;
                if (held[i] >= 0 && c.kind != FileStore::Contents::Kind::Clean) ++empty;
                if (now < held[i]) ++lowered;
                held[i] = std::max(held[i], now);
            }
        };
        for (size_t left = pids.size(); left > 0;) {
            watch();
            for (pid_t& pid : pids) {
                int status = 0;
                if (pid <= 0 || ::waitpid(pid, &status, WNOHANG) != pid) continue;
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game failed: " << status;
                pid = 0;
                --left;
            }
        }
        watch();
        std::array<long long, 3> stored{-1, -1, -1};
        for (int n = 0; n < games; ++n) {
            std::istringstream in(work.read("out" + std::to_string(n) + ".txt"));
            for (std::string line; std::getline(in, line);) {
                if (field(line, "kind") != "store") continue;
                ++stores;
                EXPECT_EQ(field(line, "ok"), "true") << line;
                for (size_t i = 0; i < 3; ++i)
                    if (field(line, "file") == kFiles[i].file) stored[i] = std::max(stored[i], num(line, "value"));
            }
        }
        EXPECT_EQ(stored[0], levels + 1) << "the games did not store their progress";
        for (size_t i = 0; i < 3; ++i) {
            auto c = FileStore::inspect(data / kFiles[i].file, "score", kFiles[i].key);
            EXPECT_EQ(c.value, stored[i]) << kFiles[i].file;
        }
    }
    EXPECT_EQ(lowered, 0);
    EXPECT_EQ(empty, 0);
    std::printf("shared folder, whole games: %d rounds, %d games at once, %lld saves, lowered %lld, empty %lld\n",
                rounds, games, stores, lowered, empty);
}
