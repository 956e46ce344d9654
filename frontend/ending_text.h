// The words of the ending: the epilogue's narration in Japanese (ending_text.cpp) and in
// English (ending_text_english.cpp), line for line.
#pragma once

#include <cstdint>

constexpr int kEpilogueLineCount = 26;
extern const char* const kEpilogueLines[kEpilogueLineCount];
extern const char* const kEnglishEpilogueLines[kEpilogueLineCount];

// Line `line` (0-based) of the epilogue in a language (save/language.h), in Shift-JIS; ""
// for a line or language that does not exist.
const char* EpilogueLine(int32_t language, int line);
