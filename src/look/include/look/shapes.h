#pragma once
// The shapes the painters build the game's art from: candy buttons in their
// looks, round badges, padlocks, ticks, crosses and arrows, and the colours
// that more than one painter, or the list of letterings, needs.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/canvas.h"
#include "look/palette.h"

namespace shapes {
using namespace palette;

enum ButtonLook { Idle = 0, Pressed = 1, Locked = 2, Glow = 3 };
constexpr std::uint32_t kKeyFace = 0xFDFDFD, kWideKeyFace = 0xFFD7B0, kSpaceKeyFace = 0xDCEBFF;
// The bulb's glass once lit, and the strip the board's heading stands on.
constexpr std::uint32_t kLitGlass = 0xFFF3B0, kBoardHeadingFace = 0xFFE7A3;

// A rounded "candy" button with a darker lip below its face; returns the
// centre y of the face, where its content goes.
inline Rgba face_of(Rgba base, ButtonLook look) {
    return look == Pressed ? shade(base, 0.8f)
        : look == Locked   ? grey_of(base)
        : look == Glow     ? shade(base, 1.18f)
                           : base;
}
constexpr float kFaceLift = 1.2f, kHighlight = 0.25f;

inline float candy(Canvas& c, Rgba base, ButtonLook look, float radius) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Rgba col = face_of(base, look);
    float lip = look == Pressed ? 1.5f : std::max(3.f, h * 0.07f);
    float top = look == Pressed ? 2.5f : 0.5f;
    float bottom = h - 0.5f;
    c.rounded_rect(0.5f, top + 1.5f, w - 1, bottom - top - 1.5f, radius, rgb(0x000000, 0.18f));
    c.rounded_rect(0.5f, top, w - 1, bottom - top - 1, radius, shade(col, 0.66f));
    float face_bottom = bottom - lip - 1;
    c.rounded_rect(0.5f, top, w - 1, face_bottom - top, radius, Paint(shade(col, kFaceLift), col, top, face_bottom));
    float hl = (face_bottom - top) * 0.32f;
    c.rounded_rect(radius * 0.5f + 2, top + 2, w - radius - 4, hl, std::min(radius, hl / 2), rgb(0xFFFFFF, kHighlight));
    return (top + face_bottom) / 2;
}

inline ButtonLook look_of(int frame) { return frame == 1 ? Pressed : frame == 2 ? Locked : frame >= 3 ? Glow : Idle; }
// Buttons whose later frames are a short animation after a release, not a locked look.
inline ButtonLook anim_look(int frame) { return frame == 1 ? Pressed : frame >= 2 ? Glow : Idle; }

// The title's shapes, and how much of them shows over the sand.
inline const Rgba kSandShapes[3] = {rgb(0xFFC15A), rgb(0xFFE6A8), rgb(0xFFB347)};
constexpr float kSandShapeAlpha = 0.8f;

// Its shackle reaches 0.74 s above cy, its body 0.5 s below: 1.24 s in all.
inline void padlock(Canvas& c, float cx, float cy, float s, Rgba body) {
    c.ring(cx, cy - s * 0.35f, s * 0.32f, s * 0.14f, shade(body, 0.7f));
    c.rounded_rect(cx - s * 0.5f, cy - s * 0.3f, s, s * 0.8f, s * 0.15f, body);
    c.circle(cx, cy + s * 0.08f, s * 0.1f, shade(body, 0.5f));
}

inline void tick(Canvas& c, float cx, float cy, float s, Rgba col, float t) {
    c.line(cx - s * 0.42f, cy + s * 0.02f, cx - s * 0.12f, cy + s * 0.32f, t, col);
    c.line(cx - s * 0.12f, cy + s * 0.32f, cx + s * 0.45f, cy - s * 0.35f, t, col);
}

inline void cross(Canvas& c, float cx, float cy, float s, Rgba col, float t) {
    c.line(cx - s * 0.35f, cy - s * 0.35f, cx + s * 0.35f, cy + s * 0.35f, t, col);
    c.line(cx + s * 0.35f, cy - s * 0.35f, cx - s * 0.35f, cy + s * 0.35f, t, col);
}

inline void arrow(Canvas& c, float cx, float cy, float s, float dx, float dy, Rgba col) {
    // A triangle pointing along (dx, dy).
    float px = -dy, py = dx;
    c.polygon({{cx + dx * s * 0.5f, cy + dy * s * 0.5f},
               {cx - dx * s * 0.35f + px * s * 0.45f, cy - dy * s * 0.35f + py * s * 0.45f},
               {cx - dx * s * 0.35f - px * s * 0.45f, cy - dy * s * 0.35f - py * s * 0.45f}},
              col);
}

// A round badge: a circle button with a lip.
inline float round_button(Canvas& c, Rgba base, ButtonLook look) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float r = std::min(w, h) / 2 - 1.5f;
    float cx = w / 2, cy = h / 2 - 1.5f + (look == Pressed ? 1.5f : 0);
    Rgba col = face_of(base, look);
    c.circle(cx, cy + 2.5f, r, shade(col, 0.62f));
    c.circle(cx, cy, r, Paint(shade(col, 1.22f), col, cy - r, cy + r));
    c.fill([=](float u, float v) { return std::hypot((u - cx) / 0.8f, (v - (cy - r * 0.45f)) / 0.45f) - r * 0.5f; },
           rgb(0xFFFFFF, 0.22f), cx - r, cy - r, cx + r, cy);
    return cy;
}
}  // namespace shapes
