/*
 * Draws the game's sprites from code, choosing the painter by the sprite's name. paint_sprite
 * searches the table in painters() and hands the canvas and frame to the matching entry, or to
 * paint_missing when there is none; has_painter asks the same table. Most button painters turn the
 * frame into a look, let candy or round_button draw the body, and place their content at the
 * centre y it returns, so that the content sinks with a pressed face. Painters keep no state
 * between calls: the picture follows from the name, the frame and the canvas size. Colours shared
 * with letterings() come from the palette and shapes headers, so that its list describes what is
 * drawn here.
 */
#include "look/painters.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/fonts.h"
#include "core/level_bar.h"
#include "levelmap/level_buttons.h"
#include "look/backdrops.h"
#include "look/palette.h"
#include "look/shapes.h"
#include "riddle/keyboard.h"

using namespace palette;
using namespace shapes;

namespace {

using Painter = std::function<void(Canvas&, int frame)>;

// `animated` decides what frame 2 means: with true it is the glow after a release, with false it
// is the grey locked look, and the glow starts at frame 3. Frames 0 and 1 are idle and pressed
// either way.
void labelled_button(Canvas& c, int frame, ButtonColours colours, std::string_view text, float text_size,
                     bool animated) {
    ButtonLook look = animated ? anim_look(frame) : look_of(frame);
    // The text follows the face down when pressed. On a canvas 50 high the idle face runs from 0.5
    // to 45, centre 22.75; the pressed one runs from 2.5 to 47, centre 24.75, two units lower.
    float cy = candy(c, colours.face, look, c.height() * 0.3f);
    c.caption(text, c.width() / 2.f, cy, text_size, colours.ink, false);
}

}  // namespace

// Serves both as the still backdrop of the title and as the drifting tile spr_latar_home, so the
// two match when one takes over from the other.
void paint_title_ground(Canvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.rounded_rect(-2, -2, w + 4, h + 4, 0, kSand);
    // Soft shapes that wrap top to bottom, so that the drifting copies meet.
    struct Dot {
        float x, y, r;
        // Index into kSandShapes, so 0 to 2.
        int col;
        // 0 is a disc, 1 a five-pointed star, anything else a ring.
        int kind;
    };
    const Dot dots[] = {
        {40, 60, 26, 0, 0},  {380, 140, 34, 1, 1}, {120, 250, 18, 2, 2}, {300, 330, 40, 1, 0},
        {60, 430, 30, 0, 1}, {360, 520, 22, 2, 2}, {170, 600, 36, 1, 1}, {400, 700, 28, 0, 0},
        {230, 40, 16, 2, 2}, {20, 740, 20, 1, 2},  {250, 470, 14, 0, 0},
    };
    // Each shape is drawn a canvas height above and below its place as well, so a part cut off at
    // one edge reappears at the other. On a canvas 720 high, the disc at y 700 with radius 28 ends
    // at 728; its copy at y -20 fills the top 8 units. Nothing is repeated sideways.
    for (const Dot& d : dots)
        for (float off : {-h, 0.f, h}) {
            float y = d.y + off;
            Rgba col = kSandShapes[d.col];
            // letterings() blends the same alpha over the sand for the tagline, so both must go on
            // using this constant.
            col.a = kSandShapeAlpha;
            if (d.kind == 0)
                c.circle(d.x, y, d.r, col);
            else if (d.kind == 1)
                c.star(d.x, y, d.r, d.r * 0.45f, 5, col);
            else
                c.ring(d.x, y, d.r, d.r * 0.35f, col);
        }
}

namespace {

void paint_title(Canvas& c, int frame) {
    // TERKA in five bouncing tiles; the frames move a wave along them.
    const char* letters[] = {"T", "E", "R", "K", "A"};
    const Rgba* cols = kTitleTiles;
    // The row is 5 * 62 + 4 * 8 = 342 units wide and is centred by halving what is left of the
    // canvas.
    float tile = 62, gap = 8, left = (c.width() - 5 * tile - 4 * gap) / 2;
    for (int i = 0; i < 5; ++i) {
        // A quarter turn per tile and per frame: frame 0 lifts the tiles by 0, 8, 0, -8, 0 and
        // frame 1 by 8, 0, -8, 0, 8, so the wave moves one tile to the left each frame and repeats
        // after four.
        float lift = 8 * std::sin((static_cast<float>(i) + static_cast<float>(frame)) * static_cast<float>(M_PI) / 2);
        float x = left + static_cast<float>(i) * (tile + gap), y = 30 - lift;
        c.rounded_rect(x, y + 6, tile, tile + 4, 14, shade(cols[i], 0.6f));
        c.rounded_rect(x, y, tile, tile + 4, 14, Paint(shade(cols[i], kTileLift), cols[i], y, y + tile));
        c.caption(letters[i], x + tile / 2, y + tile / 2 + 2, 44, kWhite);
    }
    // The tagline stays put while the tiles move. A tile at its lowest has y 38 and its shadow
    // ends at 110, above the text centred on 132.
    c.caption(kTagline, c.width() / 2.f, 132, 24, kInk, false);
}

void paint_wood(Canvas& c, int) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.rounded_rect(0, 0, w, h, 0, Paint(shade(kWood, 1.15f), shade(kWood, 0.85f), 0, h));
    // The remainders stagger the ends of the grain lines without a random source, so each drawing
    // is the same: the left ends fall at 0, 37, 14, 51, 28 and 5.
    for (int i = 0; i < 6; ++i) {
        float y = 5 + static_cast<float>(i) * 6;
        c.line(static_cast<float>(i * 37 % 60), y, w - static_cast<float>(i * 53 % 80), y + 1, 1.2f,
               rgb(0x6B4424, 0.35f));
    }
    c.rounded_rect(0, h - 3, w, 3, 0, rgb(0x5A3A1E));
    for (float x : {14.f, w - 14}) c.circle(x, h / 2, 3.5f, rgb(0x7D5530));
}

// Draws the bare key without its letter. Any frame but 1 is idle, which is why letterings() lists
// just two looks for the keys.
void paint_key(Canvas& c, int frame, Rgba base) { candy(c, base, frame == 1 ? Pressed : Idle, 8); }

void paint_level(Canvas& c, int frame) {
    ButtonLook look = look_of(frame);
    candy(c, kTile, look, 12);
    if (look == Locked) {
        Rect box = level_padlock_box(c.width());
        float s = static_cast<float>(box.right - box.left);
        // padlock takes a centre, not a top. Its shackle reaches 0.74 s above that centre, so
        // adding this to the box's top makes the lock fill the box exactly.
        padlock(c, static_cast<float>(box.centre_x()), static_cast<float>(box.top) + 0.74f * s, s, rgb(0x4A5262));
    }
}

// The ring round the newest open level: warm, where the solved ones are blue.
void paint_level_newest(Canvas& c, int) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.rounded_rect(0, 0, w, h, 18, rgb(0xFFC53D, 0.7f));
    // Inset by one unit with a radius one smaller, so the outline's corners run parallel to those
    // of the fill.
    c.rounded_rect_outline(1, 1, w - 2, h - 2, 17, 5, kOrange);
}

void paint_level_first(Canvas& c, int frame) {
    // Level 1 has no locked look: frame 2 and later glow, where paint_level shows a padlock at
    // frame 2.
    float cy = candy(c, kFirstTile, frame == 1 ? Pressed : frame >= 2 ? Glow : Idle, 12);
    c.star(c.width() / 2.f, cy, 21, 10, 5, rgb(0xFFE08A, 0.55f));
}

void paint_badge(Canvas& c, int frame) {
    ButtonLook look = look_of(frame);
    float cx = c.width() / 2.f, cy = c.height() / 2.f;
    // The badge is not a candy shape, so it works out its own colours; a glowing badge looks the
    // same as an idle one.
    Rgba col = look == Locked ? grey_of(kYellow) : look == Pressed ? shade(kYellow, 0.8f) : kYellow;
    c.star(cx, cy + 2, 27, 17, 8, shade(col, 0.6f));
    c.star(cx, cy, 27, 17, 8, Paint(shade(col, 1.15f), col, 0, 56));
    c.circle(cx, cy, 14, look == Locked ? grey_of(kDeepRed) : kDeepRed);
    if (look == Locked)
        padlock(c, cx, cy + 2, 13, kWhite);
    else
        c.caption("★", cx, cy, 16, kWhite, false);
}

// The frame is the page counted from 0, not a button state: frame 0 reads "HAL 1" and fills the
// first of four dots. A frame above 3 would still be numbered but would fill no dot.
void paint_page(Canvas& c, int frame) {
    float cy = candy(c, buttons::kPage.face, Idle, 20);
    c.caption("HAL " + std::to_string(frame + 1), c.width() / 2.f, cy - 8, 22, buttons::kPage.ink, false);
    for (int i = 0; i < 4; ++i) {
        float x = c.width() / 2.f + (static_cast<float>(i) - 1.5f) * 16;
        if (i == frame)
            c.circle(x, cy + 16, 5, buttons::kPage.ink);
        else
            c.ring(x, cy + 16, 4, 1.8f, buttons::kPage.ink);
    }
}

// y grows downwards, so dy is -1 for an arrow pointing up and 1 for one pointing down.
void paint_arrow_button(Canvas& c, int frame, float dy) {
    float cy = round_button(c, kPurple, frame == 1 ? Pressed : Idle);
    arrow(c, c.width() / 2.f, cy, 26, 0, dy, kWhite);
}

void paint_next(Canvas& c, int frame) {
    float cy = round_button(c, kGreen, frame == 1 ? Pressed : Idle);
    // The triangle's centre of mass lies 2 units behind the point arrow is given (tip at 15, base
    // at -10.5), so it is moved 3 to the right to look centred.
    arrow(c, c.width() / 2.f + 3, cy, 30, 1, 0, kWhite);
}

// The way back from a level: a square key with an arrow, at the top left.
void paint_kembali(Canvas& c, int frame) {
    float cy = candy(c, buttons::kBack.face, anim_look(frame), 16);
    float cx = c.width() / 2.f;
    // The shaft ends at cx - 8, inside the head, whose base is near cx + 0.7, so no gap shows
    // between them.
    c.line(cx + 11, cy, cx - 8, cy, 5, buttons::kBack.ink);
    arrow(c, cx - 7, cy, 22, -1, 0, buttons::kBack.ink);
}

// The share button, the back button's mirror at the top right: the share
// sign, three dots joined at the one on the left.
void paint_bagikan(Canvas& c, int frame) {
    float cy = candy(c, buttons::kShare.face, anim_look(frame), 16);
    float cx = c.width() / 2.f;
    Point from{cx - 9, cy}, up{cx + 9, cy - 10}, down{cx + 9, cy + 10};
    c.line(from.x, from.y, up.x, up.y, 3.5f, buttons::kShare.ink);
    c.line(from.x, from.y, down.x, down.y, 3.5f, buttons::kShare.ink);
    // The dots come last, to cover the ends of the lines.
    for (Point p : {from, up, down}) c.circle(p.x, p.y, 5.5f, buttons::kShare.ink);
}

// The results' way on: to the level map.
void paint_ke_peta(Canvas& c, int frame) {
    float cy = candy(c, buttons::kMap.face, anim_look(frame), 20);
    c.caption(kMapLabel, c.width() / 2.f, cy, 24, buttons::kMap.ink, false);
}

// The prompt blinks between two inks, both easy to read.
void paint_prompt(Canvas& c, int frame) {
    // The early return also keeps frame a valid index into the two entries of kPromptInks.
    if (frame >= 2) return;  // gone once the player has seen it
    c.caption(kPrompt, c.width() / 2.f, c.height() / 2.f, 17, kPromptInks[frame], false);
}

void paint_hint(Canvas& c, int frame) {
    float cy = candy(c, kYellow, anim_look(frame), 14);
    // From the halo's top at by - 15 to the socket's end at by + 19 the bulb is centred on by + 2,
    // so raising it by 3 leaves it within one unit of the face's centre.
    float bx = c.width() / 2.f, by = cy - 3;
    // A light bulb, lit brighter in the frames after a release.
    Rgba glass = frame >= 2 ? rgb(kLitGlass) : kWhite;
    c.circle(bx, by, 15, rgb(0xFFFFFF, 0.35f));
    c.circle(bx, by - 2, 11, glass);
    // The neck overlaps the round glass in the same colour, so the two read as one bulb.
    c.polygon({{bx - 7, by + 4}, {bx + 7, by + 4}, {bx + 5, by + 12}, {bx - 5, by + 12}}, glass);
    c.rounded_rect(bx - 5.5f, by + 12, 11, 7, 2, rgb(0x7C8799));
    c.line(bx - 5, by + 15.5f, bx + 5, by + 15.5f, 1.2f, rgb(0xC9D0DB));
    c.caption("?", bx, by - 2, 15, kBulbInk, false);
}

// Frame 0 offers the next hint; frame 1, shown once the last one is out, does not.
void paint_board(Canvas& c, int frame) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.rounded_rect(2, 6, w - 4, h - 6, 22, rgb(0x000000, 0.25f));
    c.rounded_rect(0, 0, w, h - 4, 22, Paint(shade(kWood, 1.1f), shade(kWood, 0.9f), 0, h));
    // The wood ends at h - 4 and the cream at h - 16, which leaves a frame 12 wide on all four
    // sides.
    c.rounded_rect(12, 12, w - 24, h - 28, 14, kCream);
    c.rounded_rect(12, 12, w - 24, 40, 14, rgb(kBoardHeadingFace));
    // The strip above spans y 12 to 52 with corners of 14. This square piece over its last 14
    // units fills the lower corners, so only the top ones stay round.
    c.rounded_rect(12, 38, w - 24, 14, 0, rgb(kBoardHeadingFace));
    c.caption("PETUNJUK", 100, 32, 20, kBoardHeadingInk, false);
    // What the bulb beside the answer does; the arrow points at it.
    if (frame == 0) c.caption(kBoardFooter, w / 2, h - 42, 15, kInk, false);
}

void paint_curtain(Canvas& c, int) {
    // Translucent, so the screen behind is dimmed rather than hidden; one unit of overhang keeps
    // the rectangle's edges off the canvas.
    c.rounded_rect(-1, -1, c.width() + 2.f, c.height() + 2.f, 0, rgb(0x0B1220, 0.62f));
}

void paint_close(Canvas& c, int frame) {
    float cy = candy(c, kRed, frame == 1 ? Pressed : Idle, 14);
    cross(c, c.width() / 2.f, cy, 22, kWhite, 5);
}

void paint_indicator(Canvas& c, bool right, int frame) {
    float cx = c.width() / 2.f, cy = c.height() / 2.f, r = std::min(cx, cy) - 2;
    Rgba col = right ? kGreen : kRed;
    // Later frames of the correct sign pulse gently.
    float pulse = 1 - 0.05f * static_cast<float>(frame % 3);
    c.circle(cx, cy + 2, r * pulse, shade(col, 0.6f));
    c.circle(cx, cy, r * pulse, Paint(shade(col, 1.2f), col, cy - r, cy + r));
    c.ring(cx, cy, r * pulse - 3, 2.5f, rgb(0xFFFFFF, 0.6f));
    if (right)
        tick(c, cx, cy, r * 1.2f, kWhite, r * 0.28f);
    else
        cross(c, cx, cy, r * 1.1f, kWhite, r * 0.28f);
}

void paint_check(Canvas& c, int frame) {
    float cy = candy(c, buttons::kCheck.face, anim_look(frame), c.height() * 0.3f);
    // Sizes follow the canvas height and horizontal places its width, so a wider button spreads
    // the tick and the word without enlarging them.
    float s = c.height() * 0.45f;
    tick(c, c.width() * 0.34f, cy, s, buttons::kCheck.ink, s * 0.2f);
    c.caption("CEK", c.width() * 0.56f, cy, c.height() * 0.4f, buttons::kCheck.ink, false);
}

// The correct sign: a gold burst that turns a little with each frame.
void paint_correct(Canvas& c, int frame) {
    float cx = c.width() / 2.f, cy = c.height() / 2.f, r = std::min(cx, cy) - 1;
    std::vector<Point> pts;
    for (int i = 0; i < 24; ++i) {
        // Points are 15 degrees apart and alternate between outer and inner radius, which gives 12
        // spikes 30 degrees apart. A frame turns them by 7.5 degrees, so the outline repeats after
        // four frames.
        float a = static_cast<float>(M_PI) * (static_cast<float>(i) / 12 + static_cast<float>(frame) / 24);
        float d = i % 2 ? r * 0.72f : r;
        pts.push_back({cx + d * std::cos(a), cy + d * std::sin(a)});
    }
    c.polygon(pts, Paint(shade(kYellow, 1.15f), kOrange, 0, static_cast<float>(c.height())));
    c.circle(cx, cy, r * 0.55f, kGreen);
    tick(c, cx, cy, r * 0.7f, kWhite, r * 0.16f);
}

// The sound switch: a speaker on a round key, sounding (two waves) or crossed out.
void paint_speaker(Canvas& c, int frame, bool on) {
    float cy = round_button(c, on ? kTeal : grey_of(kTeal), anim_look(frame));
    // The speaker sits 6 left of the middle to leave room on its right for the waves or the cross.
    float cx = c.width() / 2.f - 6;
    Rgba ink = kWhite;
    c.rounded_rect(cx - 11, cy - 6, 8, 12, 2, ink);
    c.polygon({{cx - 5, cy - 6}, {cx + 5, cy - 14}, {cx + 5, cy + 14}, {cx - 5, cy + 6}}, ink);
    if (on) {
        for (float r : {10.f, 17.f}) {
            // A wave: the right-hand part of a ring.
            c.fill(
                [=](float u, float v) {
                    // Both values are negative inside their shape: ring within 1.6 of radius r,
                    // wedge in a sector opening to the right from cx + 3.
                    float ring = std::fabs(std::hypot(u - cx, v - cy) - r) - 1.6f;
                    float wedge = std::fabs(v - cy) - (u - cx - 3) * 1.1f;
                    // The larger value is negative only where both are, so the wave is the
                    // overlap. For r = 10, the point straight right of cx gives -1.6 and -7.7 and
                    // is inked; the one straight above gives 13.3 for the wedge and is not.
                    return std::max(ring, wedge);
                },
                ink, cx, cy - r - 2, cx + r + 2, cy + r + 2);
        }
    } else {
        cross(c, cx + 16, cy, 14, kDeepRed, 3.5f);
    }
}

// A burst of the results' confetti, one piece a frame of the sprite: seven
// colours, as dots (frames 0 to 6) and as strips (7 to 13).
void paint_confetti_piece(Canvas& c, int frame) {
    const Rgba bits[] = {kRed, kBlue, kGreen, kPurple, kOrange, kPink, kTeal};
    // Colours repeat every seven frames, so frames 1 and 8 are the blue dot and the blue strip.
    // The order is that of the confetti in paint_results.
    Rgba col = bits[frame % 7];
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    if (frame < 7)
        c.circle(w / 2, h / 2, std::min(w, h) / 2 - 1, col);
    else
        c.line(2, h / 2 + 2, w - 2, h / 2 - 2, 3.5f, col);
}

// The name is a view, not a copy, so it must point at text that outlives the table, as the string
// literals do.
struct Entry {
    std::string_view name;
    Painter paint;
};

// The table is built on the first call and kept. Lambdas wrap the painters that need more than a
// canvas and a frame. Of two entries with one name the first would be used.
const std::vector<Entry>& painters() {
    static const std::vector<Entry> table = {
        {"spr_latar_home", [](Canvas& c, int) { paint_title_ground(c); }},
        {"spr_judul_game", paint_title},
        {"spr_mulai", [](Canvas& c, int f) { labelled_button(c, f, buttons::kStart, "MULAI", 30, true); }},
        {"spr_nilai", [](Canvas& c, int f) { labelled_button(c, f, buttons::kRate, "★ NILAI", 22, true); }},
        {"spr_promosi", [](Canvas& c, int f) { labelled_button(c, f, buttons::kPromo, "GAME LAIN", 19, true); }},
        {"spr_kembali", paint_kembali},
        {"spr_ke_peta", paint_ke_peta},
        {"spr_bagikan", paint_bagikan},
        {"spr_bingkai_kayu", paint_wood},
        {"spr_level_button", paint_level},
        {"spr_level_first", paint_level_first},
        {"spr_level_baru", paint_level_newest},
        {"spr_level_badge", paint_badge},
        {"spr_all_level", paint_page},
        {"spr_page_arrow_up", [](Canvas& c, int f) { paint_arrow_button(c, f, -1); }},
        {"spr_page_arrow_down", [](Canvas& c, int f) { paint_arrow_button(c, f, 1); }},
        {"spr_next", [](Canvas& c, int f) { paint_next(c, f); }},
        {"spr_ketik_disini", paint_prompt},
        {"spr_key", [](Canvas& c, int f) { paint_key(c, f, rgb(kKeyFace)); }},
        {"spr_key_lebar", [](Canvas& c, int f) { paint_key(c, f, rgb(kWideKeyFace)); }},
        {"spr_key_spasi", [](Canvas& c, int f) { paint_key(c, f, rgb(kSpaceKeyFace)); }},
        {"spr_petunjuk", paint_hint},
        {"spr_petunjuk_c", paint_hint},
        {"spr_papan_besar", paint_board},
        {"spr_tirai_hitam", paint_curtain},
        {"spr_tutup", paint_close},
        {"spr_tahan_gerak", [](Canvas& c, int f) { labelled_button(c, f, buttons::kHold, "TAHAN", 28, false); }},
        {"spr_cek", paint_check},
        {"spr_lanjut_soal", [](Canvas& c, int f) { labelled_button(c, f, buttons::kContinue, "LANJUT ▶", 20, false); }},
        {"spr_centang_benar", [](Canvas& c, int f) { paint_indicator(c, true, f); }},
        {"spr_silang_salah", [](Canvas& c, int f) { paint_indicator(c, false, f); }},
        {"spr_benar", [](Canvas& c, int f) { paint_correct(c, f); }},
        {"spr_lanjut", [](Canvas& c, int f) { labelled_button(c, f, buttons::kContinue, "LANJUT ▶", 24, true); }},
        {"spr_suara_nyala", [](Canvas& c, int f) { paint_speaker(c, f, true); }},
        {"spr_suara_mati", [](Canvas& c, int f) { paint_speaker(c, f, false); }},
        {"spr_konfeti", paint_confetti_piece},
    };
    return table;
}

// What a sprite without a painter shows: magenta, crossed out, in every
// frame, so that it cannot pass for a button; the look's test names it.
void paint_missing(Canvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.rounded_rect(0, 0, w, h, 0, rgb(0xFF00FF));
    c.line(0, 0, w, h, 3, rgb(0x000000));
    c.line(0, h, w, 0, 3, rgb(0x000000));
}
}  // namespace

bool has_painter(std::string_view name) {
    for (const Entry& e : painters())
        if (e.name == name) return true;
    return false;
}

// Names must match exactly, and the frame is passed on unchecked, so each painter has to cope with
// the frames its sprite has.
void paint_sprite(Canvas& c, std::string_view name, int frame) {
    for (const Entry& e : painters())
        if (e.name == name) return e.paint(c, frame);
    paint_missing(c);
}

Rect level_padlock_box(int tile_width) {
    constexpr double kSize = 10;  // in the top right corner of the face, above the number
    double right = tile_width - 3.0;
    // The height is the 1.24 s that padlock covers. A tile 60 wide gives left 47, top 2, right 57
    // and bottom 14.4, and paint_level takes the lock's size from the box's width, so the two
    // proportions must change together.
    return {right - kSize, 2, right, 2 + 1.24 * kSize};
}
