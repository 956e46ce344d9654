// The "SCORE RANKING" screen: the ten best scores of each difficulty.
#pragma once

// Runs until the player leaves (then the ranking file is written) or the program ends.
void ShowRanking();
