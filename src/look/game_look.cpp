#include "look/game_look.h"

#include <algorithm>
#include <string>

#include "core/catalogue.h"
#include "core/fonts.h"
#include "core/level_bar.h"
#include "hints/hint_board.h"
#include "levelmap/layout.h"
#include "levelmap/level_buttons.h"
#include "look/backdrops.h"
#include "look/painters.h"
#include "look/palette.h"
#include "riddle/answer_screen.h"
#include "riddle/check.h"
#include "riddle/keyboard.h"
#include "riddle/share.h"
#include "special/motion.h"
#include "title/title_screen.h"

namespace {
constexpr int kTextSize = 24;  // the game's text font, in units
constexpr float kTextRoom = 350;  // a wider line is narrowed to fit the hint board and the results card
}  // namespace

GameLook::GameLook(const Content& content) : content_(content) {}

void GameLook::paint_sprite(Canvas& c, const Sprite& s, int frame) const { ::paint_sprite(c, s.name, frame); }

void GameLook::paint_backdrop(Canvas& c, std::string_view screen) const { ::paint_backdrop(c, screen); }

int GameLook::backdrop_height(std::string_view screen) const {
    return screen == screen::kLevel ? levelmap_layout::kMapHeight : kDisplayHeight;
}

// A new player's path first: the map from the title, level 1's screen,
// keys and picture from the map, the hint board from a level. The large pieces only: the
// small ones cost little when they come.
AheadArt GameLook::ahead(std::string_view screen) const {
    // The title's own art first, its switch before all (a tap on it answered
    // at once), then every frame its name and button move through.
    if (screen == screen::kHome) {
        AheadArt art{{screen::kLevel},
                     {{spr_suara_nyala, 0},
                      {spr_suara_mati, 0},
                      {spr_mulai, 0},
                      {spr_judul_game, 0},
                      {spr_nilai, 0},
                      {spr_latar_home, 0}},
                     {}};
        for (int f = 1; f < std::max(spr_judul_game.frames, spr_mulai.frames); ++f)
            for (const Sprite* s : {&spr_judul_game, &spr_mulai})
                if (f < s->frames) art.sprites.emplace_back(*s, f);
        return art;
    }
    if (screen == screen::kLevel)
        return {{screen::kSoal[0]},
                {{spr_level_first, 1},
                 {spr_key_spasi, 0},
                 {spr_cek, 0},
                 {spr_key_lebar, 0},
                 {spr_key, 0},
                 {spr_ketik_disini, 0},
                 {spr_ketik_disini, 1},
                 {spr_kembali, 0},
                 {spr_bagikan, 0},
                 {spr_petunjuk, 0}},
                {1}};
    if (is_answer_screen(screen)) return {{}, {{spr_tirai_hitam, 0}, {spr_papan_besar, 0}, {spr_tutup, 0}}, {}};
    return {};
}

const GlyphPicture& GameLook::glyph_picture(int picture) const {
    return content_.pictures.at(static_cast<std::size_t>(picture));
}

// A question picture shows its level's one picture in every frame; a motion
// picture's frames are the frames of its level's picture.
GlyphFrame GameLook::glyph_frame(std::string_view sprite, int frame) const {
    if (int l = picture_level(sprite, frame)) return {l, 0};
    if (int l = motion_picture_level(sprite, frame)) return {l, frame};
    return {};
}

int GameLook::glyph_box_width() const { return kPictureWidth; }
int GameLook::glyph_box_height() const { return kPictureHeight; }

void GameLook::paint_picture_card(Canvas& c) const {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height()) - 3;
    c.rounded_rect(1, 4, w - 2, h - 2, 18, rgb(0x000000, 0.16f));
    c.rounded_rect(0, 0, w, h, 18, palette::kWhite);
    c.rounded_rect_outline(0, 0, w, h, 18, 3, rgb(0xFFB547));
}

// Each size of the one face, and its room; a line wider than its room is
// narrowed to fit. The typed answer's room is its field, less the paddings.
TextLook GameLook::text_look(int f) const {
    switch (f) {
        case font::kAnswer: {
            const Rect& field = answer_layout::kField;
            return {kTextSize, static_cast<float>(field.right - field.left - 2 * answer_layout::kFieldPadding)};
        }
        case font::kNumber: return {60, kTextRoom};
        case font::kSmall: return {18, kTextRoom};
        case font::kLevel: return {22, kTextRoom};
        // As wide as the typed answer's room, clear of the hint button beside it.
        case font::kShape: {
            const Rect& field = answer_layout::kField;
            return {18, static_cast<float>(field.right - field.left - 2 * answer_layout::kFieldPadding)};
        }
        default: return {kTextSize, kTextRoom};
    }
}

namespace {
// A sheet label in lines of at most `room` characters, broken after a "_"
// ("#" between lines), so that a long answer is read whole.
std::string wrapped(const std::string& label, std::size_t room) {
    std::string out, line;
    std::size_t start = 0;
    while (start < label.size()) {
        std::size_t end = label.find('_', start);
        end = end == std::string::npos ? label.size() : end + 1;
        std::string word = label.substr(start, end - start);
        if (!line.empty() && line.size() + word.size() > room) {
            out += line + "#";
            line.clear();
        }
        line += word;
        start = end;
    }
    return out + line;
}
}  // namespace

PictureSheet GameLook::picture_sheet() const {
    // Two lines of label: the longest answers take both.
    constexpr int kCols = 8, kCellW = 240, kCellH = 160, kGap = 12, kLabelH = 48, kLabelChars = 22;
    int rows = (kLevels + kCols - 1) / kCols;
    PictureSheet sheet;
    sheet.width = kCols * (kCellW + kGap) + kGap;
    sheet.height = rows * (kCellH + kLabelH + kGap) + kGap;
    sheet.background = 0xEEF2F7;
    sheet.label_size = 18;
    sheet.label_colour = 0x24324A;
    for (int level = 1; level <= kLevels; ++level) {
        int col = (level - 1) % kCols, row = (level - 1) / kCols;
        float x = static_cast<float>(kGap + col * (kCellW + kGap));
        float y = static_cast<float>(kGap + row * (kCellH + kLabelH + kGap));
        PictureSheet::Cell cell;
        cell.label =
            wrapped(std::to_string(level) + "  " + content_.answers[static_cast<std::size_t>(level)], kLabelChars);
        cell.label_x = x + 4, cell.label_y = y, cell.label_room = kCellW - 4;
        cell.picture = level;
        cell.x = x, cell.y = y + kLabelH, cell.w = kCellW, cell.h = kCellH;
        sheet.cells.push_back(std::move(cell));
    }
    return sheet;
}
