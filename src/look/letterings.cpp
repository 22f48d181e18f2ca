// The texts of the game's look and every colour behind each, for the check
// that they stay easy to read.
#include "core/catalogue.h"
#include "core/fonts.h"
#include "core/level_bar.h"
#include "levelmap/level_buttons.h"
#include "look/backdrops.h"
#include "look/painters.h"
#include "look/shapes.h"
#include "riddle/answer_screen.h"
#include "riddle/keyboard.h"
#include "special/motion.h"

using namespace shapes;

namespace {
// The colours a candy face shows under its caption: the top and bottom of its
// gradient and its highlight, in each look the button can have.
void add_faces(std::vector<Rgba>& out, Rgba base, std::initializer_list<ButtonLook> looks) {
    // Each look adds three colours of its own: the foot of the gradient, its head, and the head
    // under the white highlight that candy lays over it. A call with two looks therefore appends
    // six colours.
    for (ButtonLook look : looks) {
        Rgba col = face_of(base, look), top = shade(col, kFaceLift);
        out.insert(out.end(), {col, top, mix(top, kWhite, kHighlight)});
    }
}
// The default looks are those anim_look can give a button. A face that can be locked has to name
// Locked itself, as the locked level number does.
std::vector<Rgba> faces(Rgba base, std::initializer_list<ButtonLook> looks = {Idle, Pressed, Glow}) {
    std::vector<Rgba> out;
    add_faces(out, base, looks);
    return out;
}
Rgba over(Rgba below, Rgba above, float alpha) { return mix(below, above, alpha); }
// A backdrop's ground: its two ends, and its white dots over each.
std::vector<Rgba> ground(std::string_view screen) {
    Ground g = ground_of(screen);
    return {g.top, g.bottom, over(g.top, kWhite, kDotAlpha), over(g.bottom, kWhite, kDotAlpha)};
}
}  // namespace

// Builds the list afresh on each call. Texts with a fixed set of colours stand in the table; those
// that need a loop over shapes, tiles, keys or screens are appended after it. Colours come from
// the constants and shade steps the painters use, but the looks are listed by hand, so a painter
// that gains a look needs it added here too.
std::vector<Lettering> letterings() {
    std::vector<Lettering> out = {
        {"start button", buttons::kStart.ink, faces(buttons::kStart.face)},
        {"rate button", buttons::kRate.ink, faces(buttons::kRate.face)},
        {"promotion button", buttons::kPromo.ink, faces(buttons::kPromo.face)},
        {"hold button", buttons::kHold.ink, faces(buttons::kHold.face, {Idle, Pressed})},
        {"check button", buttons::kCheck.ink, faces(buttons::kCheck.face)},
        {"continue buttons", buttons::kContinue.ink, faces(buttons::kContinue.face)},
        {"page picture", buttons::kPage.ink, faces(buttons::kPage.face, {Idle})},
        {"map button", buttons::kMap.ink, faces(buttons::kMap.face)},
        {"open level number", rgb(kNumberOpen), faces(kTile, {Idle, Glow})},
        {"locked level number", rgb(kNumberLocked), faces(kTile, {Locked})},
        {"level 1 number", rgb(kNumberOpen), faces(kFirstTile)},
        {"badge star", kWhite, {kDeepRed}},
        {"hint bulb", kBulbInk, {kWhite, rgb(kLitGlass)}},
        {"board heading", kBoardHeadingInk, {rgb(kBoardHeadingFace)}},
        {"board footer", kInk, {kCream}},
        {"hint text", rgb(kTextColour), {kCream}},
        {"typed answer", rgb(kTextColour), {kWhite}},
        {"results", rgb(kTextColour), {kWhite}},
        {"motion instruction", kInk, ground(screen::kGerak)},
        {"motion caption", rgb(motion_layout::kCaptionColour), ground(screen::kGerak)},
        {"results cheer", kCheerInk, ground(screen::kSkor)},
    };
    // The bare sand comes first, then each drifting shape blended over it, which makes four
    // colours the tagline can stand on.
    Lettering tagline{"title tagline", kInk, {kSand}};
    for (Rgba shape : kSandShapes) tagline.behind.push_back(over(kSand, shape, kSandShapeAlpha));
    out.push_back(tagline);
    for (Rgba tile : kTitleTiles) out.push_back({"title tile", kWhite, {tile, shade(tile, kTileLift)}});
    Lettering keys{"key letters", rgb(kKeyLabelColour), {}};
    // paint_key has no glow, so three faces in two looks give 3 * 2 * 3 = 18 colours under one
    // ink.
    for (std::uint32_t face : {kKeyFace, kWideKeyFace, kSpaceKeyFace})
        add_faces(keys.behind, rgb(face), {Idle, Pressed});
    out.push_back(keys);
    for (std::string_view s : {screen::kSoal[0], screen::kMGambar}) {
        for (Rgba ink : kPromptInks) out.push_back({"typing prompt", ink, ground(s)});
        out.push_back({"answer shape", rgb(kShapeColour), ground(s)});
    }
    for (std::string_view s : {screen::kSoal[0], screen::kMGambar, screen::kGerak}) {
        std::vector<Rgba> pill;
        // paint_backdrop draws the pill after the dots, so its white is blended over all four
        // ground colours, dots included.
        for (Rgba g : ground(s)) pill.push_back(over(g, kWhite, kPillAlpha));
        out.push_back({"level number", rgb(level_bar::kNumberColour), pill});
    }
    return out;
}
