#pragma once
// The script of the whole 128-level playthrough: from the title through every
// level to the results screen, each answer typed on the screen's own keys.
#include <string>

// Plays the game once in this process to find each screen's check button,
// and returns the script; throws when the play does not reach the end.
std::string make_playthrough_script();
