// terka: the game, in its window or headless under the scripted driver.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/windowed.h"
#include "content/folder.h"
#include "content/load.h"
#include "driver/driver.h"
#include "driver/script.h"
#include "platform/headless/session.h"

namespace {
int usage_error(const std::string& what) {
    std::fprintf(stderr, "terka: %s\n%s", what.c_str(), kUsage);
    return 2;
}

int content_error(const std::string& what) {
    std::fprintf(stderr, "terka: the level content is broken: %s\n", what.c_str());
    return 1;
}

// No content at all is an install gone wrong, not content to fix: the
// message says where it was looked for.
int content_missing(const DataFolders& found) {
    std::fprintf(stderr,
                 "terka: the level content is missing: no answers.tsv in %s. Install the game (cmake --install), "
                 "keep share/terka beside the bin folder of terka, or name the folder with --content DIR\n",
                 places(found.looked).c_str());
    return 1;
}

void print_help() {
    std::fputs(kUsage, stdout);
    std::fputs(kOptionHelp, stdout);
    std::printf("\nProgress is saved in %s (--data-dir changes it).\n", default_data_dir().string().c_str());
}

// Reads a script, but no more than one byte past the driver's limit: the
// driver refuses what is longer, and an endless file (/dev/zero) ends here.
bool read_capped(std::istream& in, std::string& text) {
    text.clear();
    char buf[1 << 16];
    while (text.size() <= kMaxScriptBytes && in.read(buf, sizeof buf).gcount() > 0)
        text.append(buf, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes + 1) text.resize(kMaxScriptBytes + 1);
    return !in.bad();
}

// Reads the whole script; on failure, why says what stopped it.
bool read_script(const std::string& file, std::string& text, std::string& why) {
    if (file == "-") {
        if (read_capped(std::cin, text)) return true;
        why = "read error";
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        why = "it is a folder";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    if (read_capped(in, text)) return true;
    why = "read error";
    return false;
}
// Reads and checks the whole script before anything is written; a status to
// end with when it is bad, else 0.
int load_script(const Options& opt, std::vector<Command>& script) {
    if (opt.script.empty()) return 0;
    std::string text;
    std::string why;
    if (!read_script(opt.script, text, why)) return usage_error("cannot read script " + opt.script + ": " + why);
    ScriptError se;
    if (!parse_script(text, script, se)) {
        std::fprintf(stderr, "terka: script line %d: %s\n", se.line, se.what.c_str());
        return 2;
    }
    return 0;
}

// The window opens while the content is read (most of the wait before the
// first frame is the graphics driver's); a page without threads reads it when
// it is first asked for.
int play_in_window(const Options& opt, const std::filesystem::path& content_dir, const std::filesystem::path& data,
                   const std::vector<Command>& script) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    constexpr auto kBeside = std::launch::async;
#else
    constexpr auto kBeside = std::launch::deferred;
#endif
    std::future<LoadedContent> loading = std::async(kBeside, [content_dir] {
        LoadedContent l;
        l.content = load_content(content_dir, l.error);
        return l;
    });
    return run_windowed(opt, loading, data, script);
}

int play_headless(const Options& opt, const std::filesystem::path& content_dir, const std::filesystem::path& data,
                  const std::vector<Command>& script) {
    std::string error;
    auto content = load_content(content_dir, error);
    if (!content) return content_error(error);
    if (std::string why = make_data_folder(opt, data); !why.empty()) return usage_error(why);
    HeadlessSession session(*content, data, opt.os);
    session.game.calm = opt.reduced_motion;
    session.game.start();
    Driver driver(session.game, session, std::cout, data);
    RunResult r = driver.run(script);
    if (r.status) std::fprintf(stderr, "terka: %s\n", r.error.c_str());
    return r.status;
}
}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // Past a file-size limit a write then fails (EFBIG) as any failed save
    // does, and the player is told, instead of the signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    Options opt;
    std::string error;
    if (!parse_options(argc, argv, opt, error)) return usage_error(error);
    if (opt.help) {
        print_help();
        return 0;
    }
    if (opt.version) {
        std::printf("terka %s\n", TERKA_VERSION);
        return 0;
    }
    std::vector<Command> script;
    if (int status = load_script(opt, script)) return status;
    if (opt.headless && opt.script.empty()) return 0;

    DataFolders found = find_data(argv[0]);
    if (opt.content_dir.empty() && !found.found) return content_missing(found);
    std::filesystem::path content_dir =
        opt.content_dir.empty() ? found.content : std::filesystem::path(opt.content_dir);
    opt.sound_dir = found.sounds.string();
    std::filesystem::path data = opt.data_dir.empty() ? default_data_dir() : std::filesystem::path(opt.data_dir);
    if (std::string why = data_folder_problem(opt, data); !why.empty()) return usage_error(why);
    // A fault of the game itself (a handler naming a screen that does not
    // exist) ends the run with status 1 and a message, not an abort.
    try {
        return opt.headless ? play_headless(opt, content_dir, data, script)
                            : play_in_window(opt, content_dir, data, script);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::fprintf(stderr, "terka: %s\n", e.what());
        return 1;
    }
}
