#pragma once

// The logic runs at a fixed rate; every duration in the game is a count of frames.
inline constexpr int kFramesPerSecond = 30;

// The logical display, portrait.
inline constexpr int kDisplayWidth = 432;
inline constexpr int kDisplayHeight = 768;
