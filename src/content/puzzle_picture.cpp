/*
 * Builds the picture of a puzzle as a single frame, whose items the puzzle's kind lays out; a
 * puzzle without a kind gets an empty frame.
 */
#include "content/puzzle_picture.h"

#include "content/puzzle_kinds.h"

PictureItem picture_emoji(int x, int y, int size, const std::string& e) {
    return {PictureItem::Kind::Emoji, e, x, y, size, 0};
}
PictureItem picture_text(int x, int y, int size, std::uint32_t colour, const std::string& t) {
    return {PictureItem::Kind::Text, t, x, y, size, colour};
}

std::vector<std::string> drawn_tokens(const Expression& e) {
    std::vector<std::string> t;
    for (size_t i = 0; i < e.operands.size(); ++i) {
        // ops[i - 1] stands between operands i - 1 and i, so three operands give five tokens.
        if (i > 0) t.push_back(e.ops[i - 1] == '*' ? kTimesSign : e.ops[i - 1] == '-' ? kMinusSign : "+");
        t.push_back(e.operands[i]);
    }
    return t;
}

Picture puzzle_picture(const Puzzle& p) {
    std::vector<PictureItem> items;
    if (p.kind) p.kind->lay_out(p, items);
    Picture pic;
    pic.frames.push_back(std::move(items));
    return pic;
}
