// Where the running program's own file lies, so that what was installed beside it can be
// found wherever the installation was put or moved to.
#pragma once

#include <string>

// The absolute folder of the program's executable, symbolic links followed; empty when the
// system does not say.
std::string ProgramFolder();
