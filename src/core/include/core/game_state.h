#pragma once
#include <string>

// The one game-wide record; entities read and write it directly.
struct GameState {
    long long skor = 0;  // level being played; 129 after the last
    long long high = 0;  // highest level reached (xyz.ini)
    long long level = 0;  // page of the level map's page selector, 0 until used
    long long klik = 0;  // hold counter, in frames
    std::string isi;  // typed text
    std::string jawaban;  // expected answer
    long long score_point = 0;  // points of the run; may go below 0
    long long high_point = 0;  // best points (point.ini)
    long long salah = 0;  // wrong answers of the run
    long long high_salah = 0;  // highest wrong count (abc.ini)
};

// What a level won earns and a wrong answer costs: every way of winning or
// missing a level scores through these.
inline void score_level_won(GameState& g) { g.score_point += 5; }
inline void score_wrong_answer(GameState& g) {
    g.salah += 1;
    g.score_point -= 2;
}
