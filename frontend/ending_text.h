// The words of the ending: the epilogue's narration and the staff roll.
#pragma once

constexpr int kEpilogueLineCount = 26;
extern const char* const kEpilogueLines[kEpilogueLineCount];
