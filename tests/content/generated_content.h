// The build generates the game's content once, into build/content/generated, before the
// tests run. The tests of what the generators make read those files instead of running the
// generators again in every test process.
#pragma once

#include <string>

// True when this build generated content (a build configured without content, such as the
// sanitizer build, did not).
bool GeneratedContentBuilt();

// The path of one generated file, e.g. "VTN_Shot01.bmp", "BGM01.mp3" or "save_data01.dat".
std::string GeneratedFile(const std::string& name);
