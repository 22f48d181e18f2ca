/*
 * Runs a game from script text and hands back the lines it printed. Play parses the script and its
 * driver prints into one stream that lasts as long as the Play, so take_lines empties it after a
 * run. The readers further down search those lines as plain text, so they rely on a key being
 * followed by its colon and value with no space.
 */
#include "support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "content/load.h"

namespace testing_support {

// Loaded on the first call and shared after that; a failed load throws, and the next call tries
// again.
const Content& game_content() {
    static const Content content = [] {
        std::string error;
        auto c = load_content(std::filesystem::path(TERKA_SOURCE_DIR) / "content", error);
        if (!c) throw std::runtime_error("content: " + error);
        return *c;
    }();
    return content;
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("terka-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Owner rights come back first, so a folder that a test locked can still be emptied. The
    // error_code forms keep a failure from throwing out of the destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& file, const std::string& text) const {
    std::ofstream(path_ / file, std::ios::binary) << text;
}

std::string TempDir::read(const std::string& file) const {
    std::ifstream in(path_ / file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Play::Play(const std::filesystem::path& data, Os os, const Content* content)
    : session(std::make_unique<HeadlessSession>(content ? *content : game_content(), data, os)) {
    session->game.start();
    // out_ is declared before driver_, so it outlives the driver that holds on to it.
    driver_ = std::make_unique<Driver>(session->game, *session, out_, data);
}

std::vector<std::string> Play::take_lines() {
    std::vector<std::string> lines;
    std::istringstream in(out_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    out_.str("");
    out_.clear();
    return lines;
}

std::vector<std::string> Play::run(const std::string& script) {
    std::vector<Command> commands;
    ScriptError se;
    // EXPECT, because gtest's ASSERT needs a function returning void; after a failure the run goes
    // on.
    EXPECT_TRUE(parse_script(script, commands, se)) << "line " << se.line << ": " << se.what;
    RunResult r = driver_->run(commands);
    EXPECT_EQ(r.status, 0) << r.error;
    return take_lines();
}

std::string Play::run_error(const std::string& script) {
    std::vector<Command> commands;
    ScriptError se;
    if (!parse_script(script, commands, se)) return "script line " + std::to_string(se.line) + ": " + se.what;
    RunResult r = driver_->run(commands);
    // Drops what was printed before the failure, or the next run would return it.
    take_lines();
    EXPECT_NE(r.status, 0) << "the script was expected to fail";
    return r.error;
}

// Takes the first match anywhere in the line: for skor, {"skor":129,"x":2} gives 129. A quoted
// value loses its quotes and its escaping backslashes. An absent key gives <missing>, on which num
// throws, since std::stoll finds no digits.
std::string field(const std::string& line, const std::string& key) {
    std::string pat = "\"" + key + "\":";
    size_t p = line.find(pat);
    if (p == std::string::npos) return "<missing>";
    p += pat.size();
    if (line[p] == '"') {
        std::string out;
        for (size_t i = p + 1; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            out += line[i];
        }
        return out;
    }
    size_t e = line.find_first_of(",}", p);
    return line.substr(p, e - p);
}

long long num(const std::string& line, const std::string& key) { return std::stoll(field(line, key)); }

std::vector<std::string> of_kind(const std::vector<std::string>& lines, const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (field(l, "kind") == kind) out.push_back(l);
    return out;
}

std::vector<std::string> drawn_texts(const std::string& line) {
    std::vector<std::string> out;
    const std::string pat = "{\"text\":\"";
    // Matches only objects whose first key is text.
    for (size_t p = line.find(pat); p != std::string::npos; p = line.find(pat, p + 1)) {
        std::string t;
        for (size_t i = p + pat.size(); i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            t += line[i];
        }
        out.push_back(t);
    }
    return out;
}

}  // namespace testing_support
