// The command line every picture generator shares: OUTDIR [--preview PREVIEWDIR].
#pragma once

#include <string>

namespace content {

struct GeneratorArguments {
  std::string outputDir;
  std::string previewDir;  // empty: no previews
};

// Reads the arguments and makes both folders. Returns 0 when the generator may go on,
// 2 after printing the usage line for arguments it cannot use, 1 when a folder cannot
// be made.
int ReadGeneratorArguments(int argc, char** argv, const char* programName, GeneratorArguments* arguments);

}  // namespace content
