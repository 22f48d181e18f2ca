// Bad input to the program: a clear message naming what is wrong, exit 2, and
// nothing written to the data folder.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {
// What one run of the program left behind; status stays -1 unless the command ended by a normal
// exit.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// The player's own data folder, were the game to fall back on it, is one in
// dir: a run that reaches for it shows there, and the real one stays untouched.
Outcome run_terka(const TempDir& dir, const std::string& args) {
    // The shell sees args as they are, so the caller must quote paths inside them. Standard input
    // is /dev/null, so a run that reads it gets end of file instead of waiting for the terminal.
    std::string cmd = "XDG_DATA_HOME='" + (dir.path() / "home-data").string() + "' '" + TERKA_BINARY + "' " + args +
        " >'" + (dir.path() / "out.txt").string() + "' 2>'" + (dir.path() / "err.txt").string() + "' </dev/null";
    int rc = std::system(cmd.c_str());
    Outcome o;
    // system() returns a wait status, not the exit code. A command ended by a signal gives -1, so
    // a crash cannot pass for the expected 2 or 0.
    o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    o.out = dir.read("out.txt");
    o.err = dir.read("err.txt");
    return o;
}
}  // namespace

// Runs the real program once per row, in a fresh folder, with the placeholder words in args
// replaced by paths there. The checks after the run are the same for all rows; a new kind of bad
// input needs just a new row.
TEST(BadInput, EachIsNamedExitsTwoAndWritesNothing) {
    const struct {
        const char* name;
        const char* args;  // DATA and SCRIPT stand for the data folder and script file
        const char* script;  // written to SCRIPT, or null for none
        const char* message;  // must appear in the error text
    } rows[] = {
        {"unknown flag", "--headless --data-dir DATA --speed 3", nullptr, "unknown option '--speed'"},
        {"unknown short flag", "-x --headless --data-dir DATA", nullptr, "unknown option '-x'"},
        {"flag missing its value", "--headless --data-dir DATA --script", nullptr, "--script needs a value"},
        {"bad --os", "--headless --data-dir DATA --os symbian", nullptr, "'symbian'"},
        {"--os without --headless", "--data-dir DATA --os android", nullptr, "--os is for --headless"},
        {"bad --window-scale", "--data-dir DATA --window-scale 9", nullptr,
         "--window-scale takes 1, 2, 3 or 4, not '9'"},
        {"--window-scale headless", "--headless --data-dir DATA --window-scale 2", nullptr,
         "--window-scale is for the window"},
        {"missing script file", "--headless --data-dir DATA --script MISSING", nullptr, "no-such-script.txt"},
        {"script is a folder", "--headless --data-dir DATA --script FOLDER", nullptr, "a-folder"},
        {"unknown command", "--headless --data-dir DATA --script SCRIPT", "frames 2\njump 3\n",
         "script line 2: unknown command 'jump'"},
        {"frames without a count", "--headless --data-dir DATA --script SCRIPT", "frames\n",
         "script line 1: usage: frames N"},
        {"frames with a word", "--headless --data-dir DATA --script SCRIPT", "# c\n\nframes ten\n",
         "script line 3: frames needs a whole number of frames, not 'ten'"},
        {"negative frames", "--headless --data-dir DATA --script SCRIPT", "frames -4\n", "script line 1: frames needs"},
        {"tap with one number", "--headless --data-dir DATA --script SCRIPT", "tap 10\n",
         "script line 1: usage: tap X Y [H]"},
        {"tap with a word", "--headless --data-dir DATA --script SCRIPT", "tap 10 atas\n",
         "script line 1: X and Y must be numbers"},
        {"down with infinity", "--headless --data-dir DATA --script SCRIPT", "down inf 3\n",
         "script line 1: X and Y must be numbers"},
        {"hold of zero", "--headless --data-dir DATA --script SCRIPT", "tap_entity o_mulai 0\n",
         "script line 1: H must be"},
        {"type a lower-case letter", "--headless --data-dir DATA --script SCRIPT", "type abc\n",
         "script line 1: no key types 'a'"},
        {"unknown ad kind", "--headless --data-dir DATA --script SCRIPT", "ad popup\n",
         "script line 1: unknown ad kind 'popup'"},
        {"ad code not a number", "--headless --data-dir DATA --script SCRIPT", "ad banner_failed x\n",
         "script line 1: CODE must be a whole number"},
        {"state with an argument", "--headless --data-dir DATA --script SCRIPT", "state now\n",
         "script line 1: usage: state"},
        {"bad line after good ones", "--headless --data-dir DATA --script SCRIPT", "frames 100\nstate\nquit 1\n",
         "script line 3: usage: quit"},
        {"empty --data-dir", "--headless --data-dir '' --script SCRIPT", "frames 2\n", "--data-dir needs a folder"},
        {"empty --content", "--headless --data-dir DATA --content '' --script SCRIPT", "frames 2\n",
         "--content needs a folder"},
        {"empty --script", "--headless --data-dir DATA --script ''", nullptr, "--script needs a file"},
        {"empty --script in the window", "--data-dir DATA --script ''", nullptr, "--script needs a file"},
        {"--data-dir naming a file", "--headless --data-dir AFILE --script SCRIPT", "frames 2\n",
         "a-file' is not a folder"},
        {"--data-dir inside a file", "--headless --data-dir AFILE/data --script SCRIPT", "frames 2\n",
         "is not a folder"},
        {"endless script file", "--headless --data-dir DATA --script /dev/zero", nullptr, "the script is longer than"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        // Only named here, not created, so that its existence after the run shows that the program
        // made it.
        const fs::path data = dir.path() / "data";
        fs::create_directories(dir.path() / "a-folder");
        std::string args = row.args;
        // Replaces each occurrence of word by the value in single quotes, so an empty or spaced
        // path stays one argument.
        auto put = [&](const std::string& word, const std::string& value) {
            // The search starts from the beginning again after each replacement, so the value must
            // not contain the word, or the loop would not end. The names added here are in lower
            // case, as are the options, so "--data-dir DATA" changes just its last word.
            for (size_t p; (p = args.find(word)) != std::string::npos;) args.replace(p, word.size(), "'" + value + "'");
        };
        put("DATA", data.string());
        put("SCRIPT", (dir.path() / "script.txt").string());
        put("MISSING", (dir.path() / "no-such-script.txt").string());
        put("FOLDER", (dir.path() / "a-folder").string());
        // Replaced without quotes: AFILE/data becomes a path below a regular file, where no folder
        // can be made.
        for (size_t p; (p = args.find("AFILE")) != std::string::npos;)
            args.replace(p, 5, (dir.path() / "a-file").string());
        // Written for all rows, and compared after the run to show that a file given as the data
        // folder keeps its bytes.
        dir.write("a-file", "bukan folder\n");
        // Rows with a null script do not use the word SCRIPT, so they need no file.
        if (row.script) dir.write("script.txt", row.script);
        Outcome o = run_terka(dir, args);
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_NE(o.err.find(row.message), std::string::npos) << "stderr: " << o.err;
        // rfind from position 0 can match only at the very start, so this asks for the program's
        // name as a prefix.
        EXPECT_EQ(o.err.rfind("terka: ", 0), 0u) << o.err;
        EXPECT_EQ(o.out, "") << "a bad script is refused before anything runs";
        EXPECT_FALSE(fs::exists(data)) << "the data folder was touched";
        EXPECT_FALSE(fs::exists(dir.path() / "home-data")) << "the player's own data folder was touched";
        EXPECT_EQ(dir.read("a-file"), "bukan folder\n");
    }
}

TEST(BadInput, ABadLineLeavesAnExistingDataFolderAsItWas) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the program starts.
    std::ofstream(data / "xyz.ini") << "[score]\nhighscore=12\n";
    dir.write("script.txt", "frames 5\nstate\ntap 1 2 3 4\n");
    Outcome o = run_terka(
        dir, "--headless --data-dir '" + data.string() + "' --script '" + (dir.path() / "script.txt").string() + "'");
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("script line 3"), std::string::npos) << o.err;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
    // The whole listing is compared, so a new store file, lock or temporary file beside xyz.ini
    // would fail here.
    EXPECT_EQ(names, std::vector<std::string>{"xyz.ini"});
    std::ifstream in(data / "xyz.ini");
    // The empty braces make the end-of-stream iterator, so the text is the whole file.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "[score]\nhighscore=12\n");
}

TEST(BadInput, AGoodScriptStillRunsAndExitsZero) {
    // The control: the same runner sees a good run succeed.
    TempDir dir;
    dir.write("script.txt", "frames 3\nstate\n");
    Outcome o = run_terka(dir,
                          "--headless --data-dir '" + (dir.path() / "data").string() + "' --script '" +
                              (dir.path() / "script.txt").string() + "'");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(field(o.out, "screen"), "r_home");
    // The folder did not exist before the run, and three frames without progress are enough to
    // create this file. That gives the checks for an untouched folder their meaning: a run that
    // gets going does leave a trace.
    EXPECT_TRUE(fs::exists(dir.path() / "data" / "xyz.ini"));
}
