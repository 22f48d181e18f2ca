/*
 * Checks loaded content against the rules of the game and returns a message for each break, so an
 * empty list means that none was found. content_rule_breaks tests the form of every level first,
 * and the hint rules skip the levels that fail, as they index into answers and hints on the
 * strength of it. The riddle rules also fill a RiddleTally, which is compared with fixed totals
 * once all riddles are counted. Picture rules run on every level, whatever its form, and a motion
 * picture is judged by the frames in which its find can be seen.
 */
#include "content/rule_book.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/fault.h"
#include "content/forms.h"
#include "content/puzzle_kinds.h"
#include "engine/text.h"
#include "engine/timing.h"

namespace {
struct HintView {
    std::vector<std::string> words;  // the answer's words
    // True where the hint hides that character; each row is as long as its word.
    std::vector<std::vector<bool>> hidden[2];  // [hint][word][char]
    bool has_break = false;
};

// Maps a hint back onto the answer's characters; the forms (checked first)
// guarantee the hint lines up with the answer.
HintView view_of(const std::string& answer, const std::array<std::string, 2>& hints) {
    HintView v;
    std::string w;
    // The added '_' closes the last word, which would otherwise never be stored.
    for (char ch : answer + "_") {
        if (ch == '_') {
            v.words.push_back(w);
            w.clear();
        } else {
            w += ch;
        }
    }
    for (int k = 0; k < 2; ++k) {
        std::string t = hints[static_cast<size_t>(k)];
        v.has_break = t.find('#') != std::string::npos;
        // '#' and spaces only lay the hint out, so they go before its characters are counted off
        // against the answer. For ICE_CREAM the hint 'I_E CR__M' hides the second letter of ICE
        // and the third and fourth of CREAM.
        t.erase(std::remove(t.begin(), t.end(), '#'), t.end());
        std::vector<char> chars;
        for (char ch : t)
            if (ch != ' ') chars.push_back(ch);
        size_t i = 0;
        for (const auto& word : v.words) {
            std::vector<bool> h;
            // i runs on across the words. The bound matters because riddle_picture_rules comes
            // here for levels of faulty form too; a hint that is too short counts as showing the
            // rest.
            for (size_t j = 0; j < word.size(); ++j, ++i) h.push_back(i < chars.size() && chars[i] == '_');
            v.hidden[k].push_back(h);
        }
    }
    return v;
}

int count_hidden(const std::vector<std::vector<bool>>& h) {
    int n = 0;
    for (const auto& w : h) n += static_cast<int>(std::count(w.begin(), w.end(), true));
    return n;
}

std::vector<char32_t> decode(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the sequence, and the next line keeps its payload
        // bits. The bytes E2 82 AC give 2, then 0x82, then 0x20AC. The text must be valid UTF-8,
        // as stray bytes are not detected.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

// Contrast of a colour against the white of the picture box (1 to 21).
double contrast_on_white(std::uint32_t rgb) {
    // The sRGB formula of WCAG: each channel is made linear before the three are weighted into a
    // luminance from 0 to 1.
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    double r = lin(((rgb >> 16) & 0xFF) / 255.0), g = lin(((rgb >> 8) & 0xFF) / 255.0), b = lin((rgb & 0xFF) / 255.0);
    double l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    // White has luminance 1, hence 1.05 on top: black gives 1.05 / 0.05 = 21 and white gives 1.
    return 1.05 / (l + 0.05);
}

// Rough width of a text item: the game's font is about 0.6 of its height wide.
double text_width(const PictureItem& it) { return 0.6 * it.size * static_cast<double>(codepoints(it.text)); }

// Anything but an ASCII letter becomes a space and the ends are padded, so a search for a word
// with a space on each side finds whole words only. 'Hot dog!' holds ' HOT ', while 'shot' does
// not.
std::string upper_words_of(const std::string& text) {
    std::string s;
    for (char ch : text)
        s += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : (ch >= 'A' && ch <= 'Z') ? ch : ' ';
    return " " + s + " ";
}

// The picture may hint at the answer but never spell out one of its words.
void riddle_picture_rules(const Content& c, int l, int emoji, std::vector<std::string>& out) {
    const std::string at = level_at(c, ContentFile::Pictures, l);
    const Picture& p = c.pictures[static_cast<size_t>(l)];
    if (emoji == 0) out.push_back(at + "a riddle picture has no emoji");
    for (const auto& it : p.frames.empty() ? std::vector<PictureItem>{} : p.frames[0]) {
        if (it.kind != PictureItem::Kind::Text) continue;
        const std::string words = upper_words_of(it.text);
        for (const auto& w : view_of(c.answers[static_cast<size_t>(l)], c.hints[static_cast<size_t>(l)]).words)
            if (w.size() >= 3 && words.find(" " + w + " ") != std::string::npos)
                out.push_back(at + "the picture text " + quoted(it.text) + " gives away the word " + w);
    }
}

// The right and bottom edges are outside, so a point on the border of two boxes that touch belongs
// to one of them only.
struct Box {
    double left, top, right, bottom;
    bool holds(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

Box box_of(const PictureItem& it) {
    const double half_w = it.kind == PictureItem::Kind::Emoji ? it.size / 2.0 : text_width(it) / 2.0;
    return {it.x - half_w, it.y - it.size / 2.0, it.x + half_w, it.y + it.size / 2.0};
}

// Whether the item at `at` of a frame is in view, by the unit squares of its box.
bool in_view(const std::vector<PictureItem>& frame, size_t at) {
    const Box b = box_of(frame[at]);
    // An item that reaches out of the picture even in part counts as not in view.
    if (b.left < 0 || b.top < 0 || b.right > kPictureWidth || b.bottom > kPictureHeight) return false;
    int clear = 0, all = 0;
    // Samples the centre of each unit square; a box with fractional edges may start with a centre
    // outside it, which holds() drops.
    for (double y = std::floor(b.top) + 0.5; y < b.bottom; ++y)
        for (double x = std::floor(b.left) + 0.5; x < b.right; ++x) {
            if (!b.holds(x, y)) continue;
            ++all;
            bool covered = false;
            // Items later in the frame lie on top of earlier ones, so only those after `at` can
            // cover it. They cover with their whole box, whatever the shape of the emoji.
            for (size_t k = at + 1; k < frame.size() && !covered; ++k) covered = box_of(frame[k]).holds(x, y);
            clear += !covered;
        }
    // At least three quarters must be uncovered: an emoji of size 40 has 1600 squares and needs
    // 1200 of them clear.
    return all > 0 && 4 * clear >= 3 * all;
}

// A motion picture moves from frame to frame and is worth freezing: its find
// is in view for a third of the loop or more, so that a hold at any moment
// stands a fair chance of catching it, and out of view for a second or more,
// so that it is something to find and not the picture itself.
void motion_picture_rules(const Content& c, int l, const std::string& at, std::vector<std::string>& out) {
    const Picture& p = c.pictures[static_cast<size_t>(l)];
    if (p.frames.size() < 4) out.push_back(at + "a motion picture needs at least 4 frames");
    // Kind and colour are not part of the key, so frames that differ only in colour count as the
    // same.
    auto key = [](const std::vector<PictureItem>& fr) {
        std::string k;
        for (const auto& it : fr)
            k +=
                it.text + "@" + std::to_string(it.x) + "," + std::to_string(it.y) + "/" + std::to_string(it.size) + ";";
        return k;
    };
    // Compares neighbours only; the last frame may equal the first.
    for (size_t f = 1; f < p.frames.size(); ++f)
        if (key(p.frames[f]) == key(p.frames[f - 1]))
            out.push_back(at + "motion frames " + std::to_string(f) + " and " + std::to_string(f + 1) +
                          " are the same");
    const std::string& find = c.finds[static_cast<size_t>(l)];
    const auto shown = frames_showing(p, find);
    const auto in_view_frames = static_cast<size_t>(std::count(shown.begin(), shown.end(), true));
    const std::string counted = std::to_string(in_view_frames) + " of its " + std::to_string(shown.size()) + " frames";
    // Multiplied out to avoid rounding: of 30 frames, 10 in view pass and 9 do not.
    if (3 * in_view_frames < shown.size())
        out.push_back(at + "the find " + quoted(find) + " is in view in " + counted +
                      ", less than a third: a hold seldom catches it");
    // Each frame of the picture counts as one of kFramesPerSecond. Together with the third above,
    // this asks for a loop of at least one and a half seconds.
    if (shown.size() - in_view_frames < static_cast<size_t>(kFramesPerSecond))
        out.push_back(at + "the find " + quoted(find) + " is in view in " + counted +
                      ": it is out of view for less than a second, so there is nothing to find");
}

void picture_rules(const Content& c, int l, std::vector<std::string>& out) {
    const std::string at = level_at(c, picture_file(l), l);
    const Picture& p = c.pictures[static_cast<size_t>(l)];
    int emoji = 0;
    for (const auto& frame : p.frames)
        for (const auto& it : frame) {
            const double half_w = it.kind == PictureItem::Kind::Emoji ? it.size / 2.0 : text_width(it) / 2.0;
            // An item may touch the edge of the box but not cross it.
            if (it.x - half_w < 0 || it.x + half_w > kPictureWidth || it.y - it.size / 2.0 < 0 ||
                it.y + it.size / 2.0 > kPictureHeight)
                out.push_back(at + "picture item " + quoted(it.text) + " reaches out of the 360 x 240 box");
            if (it.kind == PictureItem::Kind::Emoji) {
                ++emoji;
                for (char32_t cp : decode(it.text))
                    if (cp < 0x2000 && cp != 0x00A9 && cp != 0x00AE)
                        out.push_back(at + "emoji item " + quoted(it.text) + " is not an emoji");
            } else {
                if (codepoints(it.text) > 24)
                    out.push_back(at + "picture text " + quoted(it.text) + " is longer than 24 characters");
                // 4.5 is the WCAG minimum for normal text; the grey #777777 falls just short of it
                // at about 4.48.
                if (contrast_on_white(it.colour) < 4.5)
                    out.push_back(at + "picture text " + quoted(it.text) +
                                  " is too pale to read on a light background");
            }
        }
    if (level_kind(l) == LevelKind::Riddle) riddle_picture_rules(c, l, emoji, out);
    if (level_kind(l) == LevelKind::Motion) motion_picture_rules(c, l, at, out);
}

// What the riddles' hints come to across levels 1 to 96.
struct RiddleTally {
    // Filled by riddle_hint_rules for levels of sound form only, so a form fault also upsets the
    // totals.
    std::map<size_t, int> by_words;  // answers by their count of words
    int breaks = 0, three_word_breaks = 0, first_hidden = 0, words_total = 0;
};

// The first hint hides a share of the characters, never a whole word; from
// level 47 the second hides a few of them.
void riddle_hint_rules(const Content& c, int l, RiddleTally& t, std::vector<std::string>& out) {
    const std::string at = level_at(c, ContentFile::Hints, l);
    HintView v = view_of(c.answers[static_cast<size_t>(l)], c.hints[static_cast<size_t>(l)]);
    ++t.by_words[v.words.size()];
    t.words_total += static_cast<int>(v.words.size());
    if (v.has_break) {
        ++t.breaks;
        if (v.words.size() == 3) ++t.three_word_breaks;
    }
    int letters = 0;
    for (const auto& w : v.words) letters += static_cast<int>(w.size());
    const int h1 = count_hidden(v.hidden[0]), h2 = count_hidden(v.hidden[1]);
    if (h1 < 2 || h1 > 12)
        out.push_back(at + "the first hint hides " + std::to_string(h1) + " characters, not 2 to 12");
    // Whole-number forms of h1 / letters < 1/4 and > 3/5. An answer of 10 characters allows 3 to 6
    // hidden: 4 * 3 = 12 reaches 10, and 5 * 6 = 30 does not pass 30.
    if (4 * h1 < letters || 5 * h1 > 3 * letters)
        out.push_back(at + "the first hint hides " + std::to_string(h1) + " of " + std::to_string(letters) +
                      " characters, not between a quarter and three fifths");
    for (size_t w = 0; w < v.words.size(); ++w) {
        const auto& h = v.hidden[0][w];
        if (std::all_of(h.begin(), h.end(), [](bool b) { return b; }))
            out.push_back(at + "the first hint hides every character of the word " + v.words[w]);
        // Reads h[0] without a test, so no word of the answer may be empty.
        if (h[0]) ++t.first_hidden;
    }
    if (l >= 47) {
        if (h2 < 1 || h2 > 5)
            out.push_back(at + "the second hint hides " + std::to_string(h2) + " characters, not 1 to 5");
        // Both limits bind h2: with 6 hidden in the first hint, the second may hide only 1 to 3. A
        // first hint that hides fewer than 4 cannot pass from level 47 on.
        if (h1 - h2 < 3 || h1 - h2 > 10)
            out.push_back(at + "the second hint shows " + std::to_string(h1 - h2) +
                          " more characters than the first, not 3 to 10");
    }
}

void riddle_totals(RiddleTally& t, std::vector<std::string>& out) {
    // Pairs of word count and number of answers. They sum to 96 answers and to 1 + 120 + 87 + 20 +
    // 5 = 233 words, the total tested below, so the two must be changed together.
    const std::pair<size_t, int> want_words[] = {{1, 1}, {2, 60}, {3, 29}, {4, 5}, {5, 1}};
    for (auto [words, n] : want_words)
        if (t.by_words[words] != n)
            out.push_back(fault_at(file_name(ContentFile::Answers), 0, "levels 1-96: ") +
                          std::to_string(t.by_words[words]) + " answers of " + std::to_string(words) +
                          " word(s), not " + std::to_string(n));
    if (t.words_total != 233)
        out.push_back(fault_at(file_name(ContentFile::Answers), 0, "levels 1-96: ") + std::to_string(t.words_total) +
                      " words in all, not 233");
    if (t.breaks != 20)
        out.push_back(fault_at(file_name(ContentFile::Hints), 0, "levels 1-96: ") + std::to_string(t.breaks) +
                      " hints break the line, not 20");
    if (t.three_word_breaks != 14)
        out.push_back(fault_at(file_name(ContentFile::Hints), 0, "levels 1-96: ") +
                      std::to_string(t.three_word_breaks) + " answers of three words break the line, not 14");
    if (t.first_hidden != 10)
        out.push_back(
            fault_at(file_name(ContentFile::Hints), 0, "levels 1-96: the first hint hides the first character of ") +
            std::to_string(t.first_hidden) + " words, not 10");
}

// "picture sums and padlocks": the kinds, each in the plural.
std::string kinds_named(const std::vector<const PuzzleKindDef*>& kinds) {
    std::string s;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) s += i + 1 == kinds.size() ? " and " : ", ";
        s += std::string(kinds[i]->called) + "s";
    }
    return s;
}

// Puzzle levels: the first hint shows the first character and hides one or
// two others; every first hint of some kinds shows the last too, and of the
// other kinds some do and some do not.
void puzzle_hint_rules(const Content& c, const std::vector<bool>& form_ok, std::vector<std::string>& out) {
    int others_show_last = 0, others = 0;
    for (int l = 97; l <= kLevels; ++l) {
        const PuzzleKindDef* kind = puzzle_kind_for(level_kind(l));
        // The form check also stands guard for front() and back() below, which must not be called
        // on an empty hint.
        if (!kind || !form_ok[static_cast<size_t>(l)]) continue;
        const std::string at = level_at(c, ContentFile::Hints, l);
        std::string first = c.hints[static_cast<size_t>(l)][0];
        first.erase(std::remove(first.begin(), first.end(), ' '), first.end());
        // Counted over the whole hint, the last character included.
        const int hidden = static_cast<int>(std::count(first.begin(), first.end(), '_'));
        if (first.front() == '_') out.push_back(at + "the first hint must show the first character");
        if (hidden < 1 || hidden > 2)
            out.push_back(at + "the first hint hides " + std::to_string(hidden) + " characters, not one or two");
        const bool last = first.back() != '_';
        if (kind->first_hint_shows_last) {
            if (!last) out.push_back(at + "a " + kind->called + "'s first hint must show the last character");
        } else {
            ++others;
            // Adds 1 when the last character is shown; whether the kinds mix is judged after the
            // loop.
            others_show_last += last;
        }
    }
    std::vector<const PuzzleKindDef*> mixed;
    for (const PuzzleKindDef* k : kPuzzleKinds)
        if (!k->first_hint_shows_last) mixed.push_back(k);
    // With no level of these kinds counted, both numbers are 0 and the message appears as well.
    if (others_show_last == 0 || others_show_last == others)
        out.push_back(fault_at(file_name(ContentFile::Hints), 0, "levels 97-128: ") +
                      "the first hints of some, not all or none, of the " + kinds_named(mixed) +
                      " show the last character (" + std::to_string(others_show_last) + " of " +
                      std::to_string(others) + " do)");
}
}  // namespace

std::vector<bool> frames_showing(const Picture& p, const std::string& find) {
    std::vector<bool> out;
    for (const auto& frame : p.frames) {
        bool seen = false;
        // The text must equal the find exactly, and one copy in view is enough, even if another
        // copy is covered.
        for (size_t i = 0; i < frame.size() && !seen; ++i) seen = frame[i].text == find && in_view(frame, i);
        out.push_back(seen);
    }
    return out;
}

std::vector<std::string> content_rule_breaks(const Content& c) {
    std::vector<std::string> out;
    // Indexed by level number, so slot 0 stays unused.
    std::vector<bool> form_ok(kLevels + 1, false);
    for (int l = 1; l <= kLevels; ++l) {
        auto fault = level_form_fault(c, l);
        form_ok[static_cast<size_t>(l)] = !fault;
        if (fault) out.push_back(level_fault(c, fault->file, l, fault->why));
    }
    RiddleTally tally;
    for (int l = 1; l <= 96; ++l)
        if (form_ok[static_cast<size_t>(l)]) riddle_hint_rules(c, l, tally, out);
    // Must follow the loop over all riddles, since it compares finished counts.
    riddle_totals(tally, out);
    puzzle_hint_rules(c, form_ok, out);
    for (int l = 1; l <= kLevels; ++l) picture_rules(c, l, out);
    return out;
}
