#pragma once
// The screens the drawing benchmark paints, each as the player sees it.
#include <filesystem>
#include <string_view>
#include <vector>

struct DrawScreen {
    std::string_view name;  // of the benchmark: BM_DrawNAME
    std::string_view screen;
    long long skor;  // the level it shows
    bool hint_board;  // with the hint board up
    bool drag;  // a pointer dragging up and down
};

const std::vector<DrawScreen>& draw_screens();

// Writes each screen at 1, 2 and 3 pixels a unit as DIR/NAME_K.bmp.
int write_draw_screens(const std::filesystem::path& dir);
