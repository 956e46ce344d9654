#include "gameplay/score.h"

ScoreState Score = {};

void ResetScore() { Score = ScoreState{0, 0, 1000000, 0}; }
