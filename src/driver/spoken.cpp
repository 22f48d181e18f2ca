/*
 * Puts what changed in the game into Indonesian lines for a screen reader. after_frame compares
 * the game with what it stored after the previous frame: on a new screen it says that screen's
 * intro, otherwise it reports new typing, a verdict or a hint, and last come the messages queued
 * by told. It is meant to run once after each frame, since changes between two calls are seen only
 * as their net result. Lines pass through say, which stamps them with the frame number, and wait
 * in lines_ until take empties it.
 */
#include "driver/spoken.h"

#include <algorithm>
#include <cmath>

#include "content/content.h"
#include "core/catalogue.h"
#include "hints/hint_board.h"
#include "levelmap/drag_scroller.h"
#include "riddle/check.h"
#include "title/results.h"

namespace {
constexpr std::string_view kOnes[] = {"nol",  "satu", "dua",   "tiga",    "empat",
                                      "lima", "enam", "tujuh", "delapan", "sembilan"};

// Typed text and hints, a character at a time: "_" is a space between words,
// in a hint a letter still hidden.
std::string spelled(std::string_view text, std::string_view blank) {
    // "A_B" with the blank "spasi" gives "A spasi B".
    std::string out;
    for (char c : text) {
        if (!out.empty()) out += ' ';
        if (c == '_')
            out += blank;
        else
            out += c;
    }
    return out;
}

// A hint as the board shows it: letters apart, words two spaces apart, "#" a new line.
std::string spoken_hint(std::string_view hint) {
    // gap remembers a word break until the next letter, so a run of spaces yields one comma and a
    // break at either end yields none: "A _  B#C" becomes "A kosong, B, C".
    std::string out;
    bool gap = false;
    for (std::size_t i = 0; i < hint.size(); ++i) {
        char c = hint[i];
        if (c == ' ' || c == '#') {
            if (c == '#' || (i + 1 < hint.size() && hint[i + 1] == ' ')) gap = true;
            continue;
        }
        if (!out.empty()) out += gap ? ", " : " ";
        gap = false;
        out += c == '_' ? std::string("kosong") : std::string(1, c);
    }
    return out;
}

// Matches whole words only, and compares strings because some signs take more than one byte.
// Anything else comes back unchanged, as a view of the caller's text.
std::string_view sign_word(std::string_view t) {
    static constexpr struct {
        std::string_view sign, word;
    } kSigns[] = {{"+", "tambah"}, {"-", "kurang"}, {"−", "kurang"},      {"×", "kali"},  {"x", "kali"},
                  {":", "bagi"},   {"÷", "bagi"},   {"=", "sama dengan"}, {"?", "berapa"}};
    for (const auto& s : kSigns)
        if (s.sign == t) return s.word;
    return t;
}

// A text of a picture, each sign in it in words ("A × B = 28": "A kali B sama dengan 28").
std::string spoken_text(std::string_view text) {
    std::string out, word;
    // The word is added to out before it is cleared, because sign_word may return a view of word
    // itself.
    auto flush = [&] {
        if (word.empty()) return;
        if (!out.empty()) out += ' ';
        out += sign_word(word);
        word.clear();
    };
    for (char c : text) {
        if (c == ' ')
            flush();
        else
            word += c;
    }
    flush();
    return out;
}

// An entity at or beyond the display's right edge exists but doesn't count as shown.
bool shown(World& w, std::string_view type) {
    bool any = false;
    w.each(type, [&any](Entity& e) { any = any || e.x < kDisplayWidth; });
    return any;
}
}  // namespace

// Above 99 the remainder goes through the same function once more: 215 is "dua ratus" plus the
// words for 15, "lima belas". Numbers outside 0 to 999 come back as digits.
std::string number_words(long long n) {
    if (n < 0 || n > 999) return std::to_string(n);
    if (n < 10) return std::string(kOnes[n]);
    if (n == 10) return "sepuluh";
    if (n == 11) return "sebelas";
    if (n < 20) return std::string(kOnes[n - 10]) + " belas";
    if (n < 100) {
        std::string tens = n / 10 == 1 ? "sepuluh" : std::string(kOnes[n / 10]) + " puluh";
        return n % 10 ? tens + " " + std::string(kOnes[n % 10]) : tens;
    }
    std::string hundreds = n / 100 == 1 ? "seratus" : std::string(kOnes[n / 100]) + " ratus";
    return n % 100 ? hundreds + " " + number_words(n % 100) : hundreds;
}

// A single character that is no digit makes the whole answer count as words, split at "_". The
// empty case must leave first, as all_of is true of nothing and would give "nol angka".
std::string spoken_shape(std::string_view jawaban) {
    if (jawaban.empty()) return {};
    if (std::all_of(jawaban.begin(), jawaban.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return number_words(static_cast<long long>(jawaban.size())) + " angka";
    std::vector<std::size_t> words{0};
    for (char c : jawaban) {
        if (c == '_')
            words.push_back(0);
        else
            ++words.back();
    }
    std::string out = number_words(static_cast<long long>(words.size())) + " kata:";
    for (std::size_t i = 0; i < words.size(); ++i)
        out += (i ? ", " : " ") + number_words(static_cast<long long>(words[i])) + " huruf";
    return out;
}

std::string spoken_picture(const GlyphPicture& picture) {
    if (picture.frames.empty()) return {};
    // Rows from the top, each left to right: a glyph whose middle is within
    // half the larger glyph's height of a row's first joins that row.
    std::vector<const Glyph*> glyphs;
    for (const Glyph& g : picture.frames[0]) glyphs.push_back(&g);
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph* a, const Glyph* b) { return a->y < b->y; });
    std::vector<std::vector<const Glyph*>> rows;
    for (const Glyph* g : glyphs) {
        // Measured from the row's first glyph, not its last, so slowly sinking glyphs can't chain
        // into one row: at size 40, y 100 and 115 share a row, but 130 is 30 away, over the limit
        // of 20, and starts another.
        if (rows.empty() || std::abs(g->y - rows.back()[0]->y) > std::max(g->size, rows.back()[0]->size) / 2)
            rows.emplace_back();
        rows.back().push_back(g);
    }
    std::string out;
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const Glyph* a, const Glyph* b) { return a->x < b->x; });
        for (const Glyph* g : row) {
            if (!out.empty()) out += ' ';
            out += g->kind == Glyph::Kind::Emoji ? g->text : spoken_text(g->text);
        }
    }
    return out;
}

// Empty text is dropped, so screen_intro can return nothing for a screen it has no words for.
void Spoken::say(std::string text) {
    if (!text.empty()) lines_.push_back({game_.world.frame(), std::move(text)});
}

std::string Spoken::screen_intro() const {
    const World& w = game_.world;
    const GameState& g = game_.g;
    const std::string& s = w.screen();
    if (s == screen::kHome) return "Terka, tebak gambar. Layar judul. Tekan Enter untuk mulai.";
    if (s == screen::kLevel) {
        return "Peta level. Level terbaru " + std::to_string(newest_open_level(g.high)) + ", Enter membukanya.";
    }
    // The results name the level before g.skor: a value of 8 is spoken as level 7.
    if (s == screen::kSkor)
        return "Hasil. " + std::string(kResultsHeading) + " level " + std::to_string(g.skor - 1) + ". " +
            std::string(g.high_salah > 0 ? kOnceWrong : kNeverWrong) + ". Enter ke peta level.";
    if (!is_level(g.skor)) return {};
    const auto level = static_cast<std::size_t>(g.skor);
    std::string out = "Level " + std::to_string(g.skor) + ". ";
    std::string picture = spoken_picture(game_.content.pictures[level]);
    if (s == screen::kGerak) {
        out += "Gambar bergerak: " + picture + ". " + game_.content.captions[level] +
            " Tahan spasi untuk menghentikan gambar, Enter untuk lanjut.";
        return out;
    }
    if (!picture.empty()) out += "Gambar: " + picture + ". ";
    if (!g.jawaban.empty()) out += "Jawaban " + spoken_shape(g.jawaban) + ".";
    return out;
}

void Spoken::after_frame() {
    World& w = game_.world;
    const GameState& g = game_.g;
    // The hint button, the tick and the cross stand only on answer screens:
    // the others are not searched for them every frame.
    const bool answer = is_answer_screen(w.screen());
    // The cast relies on entities of this type being HintButton objects.
    const auto* hint = answer ? static_cast<const HintButton*>(w.find(type::kPetunjukA)) : nullptr;
    const std::string* hint_text = hint ? hint->hint_text() : nullptr;
    const bool tick = answer && (shown(w, type::kCentangBenar) || shown(w, type::kCentangBenar2));
    const bool cross = answer && (shown(w, type::kSilangSalah) || shown(w, type::kSilangSalah2));
    if (w.screen() != screen_) {
        screen_ = w.screen();
        say(screen_intro());
    } else {
        if (g.isi != isi_) say(g.isi.empty() ? "Ketikan kosong" : "Ketikan: " + spelled(g.isi, "spasi"));
        if (tick && !tick_) say("Benar!");
        if (cross && !cross_) say("Salah, coba lagi.");
        // Compares pointers, not contents: a hint is spoken when the button gives a different
        // string object. hint_ is never read through, so it may outlive its text.
        if (hint_text && hint_text != hint_ && !hint_text->empty()) say("Petunjuk: " + spoken_hint(*hint_text));
    }
    // Stored on a screen change as well, so that what was already there on arrival isn't announced
    // a frame later.
    isi_ = g.isi;
    hint_ = hint_text;
    tick_ = tick, cross_ = cross;
    for (std::string& t : told_) say(std::move(t));
    told_.clear();
}
