// Killed mid-write: the game is stopped by SIGKILL at random moments while it
// raises its stored values, and every store file must still parse and hold at
// least the last value the game had reported stored before the kill.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "core/catalogue.h"
#include "core/keepers.h"
#include "support.h"
#include "walkthrough.h"

using namespace testing_support;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
// The store files, as the keepers name them.
const auto& kFiles = kKeepers;

int kills_wanted() {
    const char* e = std::getenv("TERKA_KILLS");
    return e && std::atoi(e) > 0 ? std::atoi(e) : 200;
}

// The last value reported stored, per file; -1 before any.
struct Stored {
    long long v[3] = {-1, -1, -1};
    long long high = -1;  // of the last state line
    std::string partial;
    std::string all;  // every line, as printed
    void take(const char* data, size_t n) {
        all.append(data, n);
        partial.append(data, n);
        for (size_t nl; (nl = partial.find('\n')) != std::string::npos; partial.erase(0, nl + 1)) {
            std::string line = partial.substr(0, nl);
            if (field(line, "kind") == "state") high = num(line, "high");
            if (field(line, "kind") != "store") continue;
            for (int i = 0; i < 3; ++i)
                if (field(line, "file") == kFiles[i].file) v[i] = std::max(v[i], num(line, "value"));
        }
    }
};

struct Outcome {
    bool killed = false;
    int status = 0;
};

// Starts child (which writes its event lines to fd), lets it run for `run`,
// kills it, and drains what it had written before it died.
Outcome run_and_kill(const std::function<void(int fd)>& child, std::chrono::microseconds run, Stored& stored) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        child(fds[1]);
        _exit(0);
    }
    ::close(fds[1]);
    const auto deadline = Clock::now() + run;
    char buf[8192];
    bool open = true;
    while (open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left < 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) {
            if (Clock::now() >= deadline) break;
            continue;
        }
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0)
            open = false;
        else
            stored.take(buf, static_cast<size_t>(n));
    }
    ::kill(pid, SIGKILL);
    // Whatever it had written before it died was stored before it died.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) stored.take(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome o;
    o.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    o.status = status;
    return o;
}

// Every store file parses and holds at least what was reported stored; no
// file was ever judged damaged.
void check_files(const fs::path& dir, const Stored& stored, int kill) {
    for (int i = 0; i < 3; ++i) {
        auto c = FileStore::inspect(dir / kFiles[i].file, "score", kFiles[i].key);
        using K = FileStore::Contents::Kind;
        if (c.kind == K::Missing) {
            EXPECT_EQ(stored.v[i], -1) << "kill " << kill << ": " << kFiles[i].file << " vanished";
            continue;
        }
        EXPECT_TRUE(c.kind == K::Empty || c.kind == K::Clean)
            << "kill " << kill << ": " << kFiles[i].file << " no longer parses";
        EXPECT_GE(c.value, stored.v[i]) << "kill " << kill << ": " << kFiles[i].file << " lost a stored value";
    }
    std::error_code ec;  // a kill before the folder was made leaves none
    for (const auto& e : fs::directory_iterator(dir, ec))
        EXPECT_EQ(e.path().filename().string().find(".damaged"), std::string::npos)
            << "kill " << kill << ": " << e.path();
}

void write_lines(int fd, const std::vector<std::string>& lines) {
    for (const auto& l : lines) {
        std::string s = l + "\n";
        if (::write(fd, s.data(), s.size()) < 0) _exit(3);
    }
}

// The levels before the first motion level: a play that stores on every
// level and is short enough to be killed many times over.
int last_riddle_level() {
    int level = 1;
    while (level < kLevels && level_kind(level + 1) == LevelKind::Riddle) ++level;
    return level;
}

// Plays from the title through those levels as a player would, with a wrong
// try on every third, logging what was stored after each step. Returns the
// script; throws when a level cannot be played.
std::string rehearse_real_play(int levels) {
    TempDir dir;
    Play play(dir.path());
    walkthrough::Options options;
    options.wrong_try_every = 3;
    options.watch = "log\n";
    return walkthrough::play_from_title(
        play.session->game, 1, levels, [&](const std::string& script) { play.run(script); }, options);
}
}  // namespace

TEST(KillMidWrite, StoreLoopKilledAtRandomKeepsEveryStoredValue) {
    // The keepers' own writes through the real store, raised as fast as
    // frames run: most kills land inside a write.
    (void)game_content();
    TempDir dir;
    Stored stored;
    std::mt19937 rng(20240611);
    int kills = 0;
    const int wanted = kills_wanted();
    for (int attempt = 0; kills < wanted && attempt < wanted * 2; ++attempt) {
        auto child = [&](int fd) {
            Play play(dir.path());
            GameState& g = play.g();
            const auto stop = Clock::now() + std::chrono::seconds(5);
            for (long long i = 1; Clock::now() < stop; ++i) {
                g.skor = g.high + 1;
                g.score_point = g.high_point + 5;
                if (i % 2 == 0) g.salah = g.high_salah + 1;
                write_lines(fd, play.run("frames 1\nlog\n"));
            }
        };
        Outcome o =
            run_and_kill(child, std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)), stored);
        ASSERT_TRUE(o.killed) << "the loop ended by itself (status " << o.status << ")";
        ++kills;
        check_files(dir.path(), stored, kills);
        if (HasFailure()) break;
    }
    EXPECT_EQ(kills, wanted);
    EXPECT_GT(stored.v[0], 0) << "nothing was stored at all";
    std::printf("kills survived (store loop): %d; values reached: %lld %lld %lld\n", kills, stored.v[0], stored.v[1],
                stored.v[2]);
}

TEST(KillMidWrite, RealGameKilledAtRandomKeepsEveryStoredValue) {
    const int levels = last_riddle_level();
    std::string script;
    ASSERT_NO_THROW(script = rehearse_real_play(levels));
    TempDir work;
    const fs::path script_file = work.path() / "play.txt";
    { std::ofstream(script_file) << script; }
    // Line-buffered output, so a store line reaches us as soon as it is printed.
    const bool stdbuf = fs::exists("/usr/bin/stdbuf");
    const fs::path state_file = work.path() / "state.txt";
    { std::ofstream(state_file) << "frames 2\nstate\n"; }
    auto exec_game = [&](const fs::path& data, const fs::path& script_path) {
        return [&, data, script_path](int fd) {
            ::dup2(fd, 1);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            const std::string d = data.string(), s = script_path.string();
            if (stdbuf)
                ::execl("/usr/bin/stdbuf", "stdbuf", "-oL", TERKA_BINARY, "--headless", "--data-dir", d.c_str(),
                        "--script", s.c_str(), static_cast<char*>(nullptr));
            else
                ::execl(TERKA_BINARY, TERKA_BINARY, "--headless", "--data-dir", d.c_str(), "--script", s.c_str(),
                        static_cast<char*>(nullptr));
            _exit(127);
        };
    };
    // One whole run first: how long the play lasts, and that it stores.
    Stored whole;
    // A kill leaves what the page cache holds, so a memory file system shows
    // the same, only faster: the syncs cost nothing there.
    TempDir shm_dir;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") / shm_dir.path().filename() : work.path();
    fs::create_directories(base);
    struct Cleanup {
        fs::path p;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    } cleanup{base};
    const fs::path first = base / "whole";
    auto t0 = Clock::now();
    Outcome full = run_and_kill(exec_game(first, script_file), std::chrono::seconds(60), whole);
    auto span = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0);
    ASSERT_FALSE(full.killed) << "a whole play took over 60 s";
    ASSERT_EQ(whole.v[0], levels + 1) << "the play did not store its progress";

    std::mt19937 rng(7);
    int kills = 0;
    const int wanted = kills_wanted();
    for (int attempt = 0; kills < wanted && attempt < wanted * 2; ++attempt) {
        // Each play from a first start, killed at a moment anywhere in it.
        const fs::path data = base / ("data" + std::to_string(attempt));
        Stored stored;
        auto at = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, span.count())(rng));
        auto started = Clock::now();
        Outcome o = run_and_kill(exec_game(data, script_file), at, stored);
        if (!o.killed) {
            ASSERT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0) << "the game failed: " << o.status;
            // The first play ran slower (a loaded machine): aim within this one.
            span = std::min(span, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started));
            continue;
        }
        ++kills;
        check_files(data, stored, kills);
        // The game starts again on what the kill left, with at least as much.
        Stored again;
        Outcome next = run_and_kill(exec_game(data, state_file), std::chrono::seconds(30), again);
        ASSERT_FALSE(next.killed) << "kill " << kills << ": the next start hung";
        ASSERT_TRUE(WIFEXITED(next.status) && WEXITSTATUS(next.status) == 0)
            << "kill " << kills << ": the next start failed";
        EXPECT_GE(again.high, std::max(0LL, stored.v[0])) << "kill " << kills;
        if (HasFailure()) break;
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    EXPECT_EQ(kills, wanted);
    std::printf("kills survived (real game, %d levels a play of %lld ms): %d\n", levels,
                static_cast<long long>(span.count() / 1000), kills);
}

// A limit on the size of files a process may write (ulimit -f) raises SIGXFSZ
// at the write that passes it, which by default ends the process. The game
// carries on: the save fails as a write, the player is told, and play goes on.
TEST(KillMidWrite, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
    TempDir work;
    const fs::path data = work.path() / "data";
    const fs::path script = work.path() / "play.txt";
    {
        std::ofstream(script) << "tap_entity o_mulai\nframes 25\ntap_entity " << level_button_type(1)
                              << "\nframes 5\nlog\nstate\n";
    }
    (void)game_content();
    Stored stored;
    Outcome o = run_and_kill(
        [&](int fd) {
            ::dup2(fd, 1);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            // Room for the empty files made at the start, not for a value.
            rlimit limit{8, 8};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
            const std::string d = data.string(), s = script.string();
            ::execl(TERKA_BINARY, TERKA_BINARY, "--headless", "--data-dir", d.c_str(), "--script", s.c_str(),
                    static_cast<char*>(nullptr));
            _exit(127);
        },
        std::chrono::seconds(60), stored);
    ASSERT_FALSE(o.killed) << "the game hung";
    ASSERT_FALSE(WIFSIGNALED(o.status)) << "the game died of signal " << WTERMSIG(o.status);
    ASSERT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0) << "status " << o.status;
    std::vector<std::string> lines;
    std::istringstream in(stored.all);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    auto stores = of_kind(lines, "store");
    ASSERT_EQ(stores.size(), 1u) << stored.all;
    EXPECT_EQ(field(stores[0], "ok"), "false");
    auto told = of_kind(lines, "message");
    ASSERT_EQ(told.size(), 1u) << stored.all;
    EXPECT_EQ(field(told[0], "text"), "Progres tidak bisa disimpan");
    EXPECT_EQ(num(of_kind(lines, "state").back(), "high"), 1);
    // The file is as it was, and no part-written file is left beside it.
    EXPECT_EQ(FileStore::inspect(data / "xyz.ini", "score", "highscore").kind, FileStore::Contents::Kind::Empty);
    EXPECT_FALSE(fs::exists(data / "xyz.ini.tmp"));
}
