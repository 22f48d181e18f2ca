#include "content/puzzle_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/text.h"

namespace {
const std::string kMinusSign = "-";  // drawn as typed, in the text font

constexpr std::uint32_t kInk = 0x1F2D3D, kOperator = 0x5D6D7E, kQuestion = 0xB03A2E, kLabel = 0x7D3C98, kCell = 0x1F618D;

PictureItem emoji(int x, int y, int size, const std::string& e) {
    return {PictureItem::Kind::Emoji, e, x, y, size, 0};
}
PictureItem text(int x, int y, int size, std::uint32_t colour, const std::string& t) {
    return {PictureItem::Kind::Text, t, x, y, size, colour};
}

// One row of a picture sum, centred, shrunk to fit the box's width.
void sum_row(std::vector<PictureItem>& out, const std::vector<std::string>& tokens, int y, int size) {
    auto is_emoji = [](const std::string& t) { return static_cast<unsigned char>(t[0]) >= 0xE0; };
    auto width = [&](const std::string& t, double s) { return is_emoji(t) ? s : 0.6 * s * 0.8 * static_cast<double>(codepoints(t)); };
    double s = size, total = 0;
    for (;; s -= 2) {
        total = 0;
        for (const auto& t : tokens) total += width(t, s);
        total += s * 0.25 * static_cast<double>(tokens.size() - 1);
        if (total <= 340 || s <= 12) break;
    }
    double x = 180 - total / 2;
    for (const auto& t : tokens) {
        double w = width(t, s);
        int cx = static_cast<int>(std::lround(x + w / 2));
        if (is_emoji(t)) out.push_back(emoji(cx, y, static_cast<int>(s), t));
        else {
            std::uint32_t colour = t == "?" ? kQuestion : is_puzzle_number(t) ? kInk : kOperator;
            out.push_back(text(cx, y, static_cast<int>(std::lround(s * 0.8)), colour, t));
        }
        x += w + s * 0.25;
    }
}

std::vector<std::string> tokens_of(const Expression& e) {
    std::vector<std::string> t;
    for (size_t i = 0; i < e.operands.size(); ++i) {
        if (i > 0) t.push_back(e.ops[i - 1] == '*' ? kTimesSign : e.ops[i - 1] == '-' ? kMinusSign : "+");
        t.push_back(e.operands[i]);
    }
    return t;
}

std::string spaced(const std::string& code) {
    std::string s;
    for (char c : code) {
        if (!s.empty()) s += ' ';
        s += c;
    }
    return s;
}
}  // namespace

std::vector<std::string> lock_clue_lines(const LockClue& c) {
    const std::string kind = c.guess[0] <= '9' ? "angka" : "huruf";
    static const char* counts[] = {"", "Satu", "Dua", "Tiga"};
    int right = c.in_place + c.misplaced;
    if (right == 0) return {"Tidak ada", "yang benar"};
    std::string first = std::string(counts[right]) + " " + kind + " benar";
    if (c.misplaced == 0) return {first, "dan tepat posisinya"};
    if (c.in_place == 0) return {first, "tetapi salah posisi"};
    return {first + ",", "satu tepat posisinya"};
}

// Each picture opens with a line saying what is asked.
constexpr int kAskY = 14, kAskSize = 16;

Picture puzzle_picture(const Puzzle& p) {
    std::vector<PictureItem> items;
    if (p.kind == Puzzle::Kind::Sum) {
        items.push_back(text(180, kAskY, kAskSize, kLabel, "Hitung nilai tanda tanya"));
        const int rows = static_cast<int>(p.equations.size()) + 1;
        const int top = 28;
        const int row_h = (kPictureHeight - top - 4) / rows;
        const int size = std::min(44, row_h * 3 / 4);
        for (int r = 0; r < rows; ++r) {
            bool asking = r == rows - 1;
            auto t = tokens_of(asking ? p.ask : p.equations[static_cast<size_t>(r)].left);
            t.push_back("=");
            t.push_back(asking ? "?" : std::to_string(p.equations[static_cast<size_t>(r)].value));
            sum_row(items, t, top + row_h * r + row_h / 2, size);
        }
    } else if (p.kind == Puzzle::Kind::Lock) {
        items.push_back(text(160, kAskY + 2, kAskSize + 1, kLabel, "Tebak kode gemboknya"));
        items.push_back(emoji(336, 22, 30, "\xF0\x9F\x94\x92"));  // 🔒
        const int rows = static_cast<int>(p.clues.size());
        const int top = 36;
        const int row_h = std::min(48, (kPictureHeight - top - 4) / std::max(rows, 1));
        for (int r = 0; r < rows; ++r) {
            const auto& c = p.clues[static_cast<size_t>(r)];
            int y = top + row_h * r + row_h / 2;
            items.push_back(text(62, y, 28, kInk, spaced(c.guess)));
            auto lines = lock_clue_lines(c);
            items.push_back(text(220, y - 9, 15, kLabel, lines[0]));
            items.push_back(text(220, y + 9, 15, kLabel, lines[1]));
        }
    } else if (p.kind == Puzzle::Kind::Cross) {
        items.push_back(text(180, kAskY + 2, kAskSize, kLabel, "Tiap kotak: angka 0 - 9"));
        const char* cells[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            int x = 62 + 62 * (i % 2), y = 98 + 62 * (i / 2);
            items.push_back(emoji(x, y, 56, "\xF0\x9F\x9F\xA8"));  // 🟨
            items.push_back(text(x, y, 30, kCell, cells[i]));
        }
        items.push_back(text(93, 214, kAskSize, kLabel, "Jawab: A B C D"));
        const int rows = static_cast<int>(p.equations.size());
        const int row_h = std::min(40, 180 / std::max(rows, 1));
        const int top = 130 - row_h * rows / 2;
        for (int r = 0; r < rows; ++r) {
            const auto& e = p.equations[static_cast<size_t>(r)];
            std::string line;
            for (const auto& t : tokens_of(e.left)) line += t + " ";
            line += "= " + std::to_string(e.value);
            items.push_back(text(265, top + row_h * r + row_h / 2, 24, kInk, line));
        }
    }
    Picture pic;
    pic.frames.push_back(std::move(items));
    return pic;
}
