/*
 * Splits a 32-bit picture into rectangles that don't overlap, marking those that are wholly opaque
 * and leaving out transparent margins. cut_into_pieces checks the surface, then cut trims a
 * rectangle to its visible pixels, takes the largest opaque block out of it and recurses into the
 * four strips around that block. An empty list means the picture was refused, has nothing visible
 * or gains nothing from cutting.
 */
#include "platform/sdl/pieces.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int kMinArea = 32 * 32;  // smaller parts are copied as they are
constexpr int kDepth = 3;  // how many times a part around an opaque one is cut again
constexpr std::size_t kMaxPieces = 32;

struct Alpha {
    const SDL_Surface* s;
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(
                   static_cast<const void*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch))[x] >>
            24;
    }
};

// The smallest rectangle holding every pixel of r that is not transparent.
SDL_Rect bounds(const Alpha& a, SDL_Rect r) {
    // Starts inside out, so a rectangle with no visible pixel ends with rt <= l and gives the
    // empty result. Right and bottom are exclusive.
    int l = r.x + r.w, t = r.y + r.h, rt = r.x, b = r.y;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (a.at(x, y) != 0)
                l = std::min(l, x), rt = std::max(rt, x + 1), t = std::min(t, y), b = std::max(b, y + 1);
    return rt > l ? SDL_Rect{l, t, rt - l, b - t} : SDL_Rect{0, 0, 0, 0};
}

// The largest rectangle of opaque pixels in r: for each row, the run of
// opaque pixels above each column, and the widest bar under that skyline.
SDL_Rect largest_opaque(const Alpha& a, SDL_Rect r) {
    std::vector<int> height(static_cast<size_t>(r.w), 0), stack;
    SDL_Rect best{0, 0, 0, 0};
    long long best_area = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int i = 0; i < r.w; ++i)
            height[static_cast<size_t>(i)] = a.at(r.x + i, y) == 0xFF ? height[static_cast<size_t>(i)] + 1 : 0;
        stack.clear();
        for (int i = 0; i <= r.w; ++i) {
            int h = i < r.w ? height[static_cast<size_t>(i)] : 0;
            // The stack holds columns of rising height; a bar is measured when a lower or equal
            // one ends it, and the height 0 past the last column ends them all. Heights 2, 3, 3
            // give 3 x 2 = 6 from the second column.
            while (!stack.empty() && height[static_cast<size_t>(stack.back())] >= h) {
                int top = height[static_cast<size_t>(stack.back())];
                stack.pop_back();
                int left = stack.empty() ? 0 : stack.back() + 1;
                long long area = static_cast<long long>(top) * (i - left);
                if (area > best_area) best_area = area, best = {r.x + left, y - top + 1, i - left, top};
            }
            stack.push_back(i);
        }
    }
    return best;
}

void cut(const Alpha& a, SDL_Rect r, int depth, std::vector<Piece>& out) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_Rect box = bounds(a, r);
    if (box.w == 0) return;
    long long area = static_cast<long long>(box.w) * box.h;
    SDL_Rect core = depth < kDepth && area >= kMinArea ? largest_opaque(a, box) : SDL_Rect{0, 0, 0, 0};
    long long core_area = static_cast<long long>(core.w) * core.h;
    // An opaque core must cover a quarter of the box to be worth the extra pieces: in a 100 x 100
    // box, 50 x 50 is split off, 40 x 60 is not.
    if (core_area < kMinArea || core_area * 4 < area) {
        out.push_back({box, false});
        return;
    }
    out.push_back({core, true});
    int right = box.x + box.w, bottom = box.y + box.h;
    // The strips above and below take the full width, those beside only the core's height, so no
    // pixel lands in two pieces and is blended twice.
    cut(a, {box.x, box.y, box.w, core.y - box.y}, depth + 1, out);
    cut(a, {box.x, core.y + core.h, box.w, bottom - core.y - core.h}, depth + 1, out);
    cut(a, {box.x, core.y, core.x - box.x, core.h}, depth + 1, out);
    cut(a, {core.x + core.w, core.y, right - core.x - core.w, core.h}, depth + 1, out);
}
}  // namespace

std::vector<Piece> cut_into_pieces(const SDL_Surface* s) {
    std::vector<Piece> out;
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w * s->h < 2 * kMinArea) return out;
    cut(Alpha{s}, {0, 0, s->w, s->h}, 0, out);
    bool any_opaque = std::any_of(out.begin(), out.end(), [](const Piece& p) { return p.opaque; });
    // One blended piece over more than nine tenths of the picture saves too little: 95 x 95 of 100
    // x 100 is dropped.
    if (out.size() > kMaxPieces ||
        (!any_opaque && out.size() == 1 && out[0].src.w * out[0].src.h * 10 > s->w * s->h * 9))
        out.clear();  // as good as the whole picture
    return out;
}
