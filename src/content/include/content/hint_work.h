#pragma once
// What a first hint leaves the player to work out. A riddle's first hint
// hides a share of the answer's letters that grows along the run of riddles,
// as the riddles grow harder; a puzzle's first hint shows at most half of
// the answer, rounded up, and of a word only its first letter.
#include <string>

// What is wrong with the first hint of a level, or empty; the hint is known
// to write out the answer.
std::string first_hint_work_problem(int level, const std::string& answer, const std::string& first_hint);
