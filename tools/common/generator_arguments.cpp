/*
 * Parses the picture generators' shared command line and creates the output folder, plus the
 * preview folder when given. The parser fills the caller's struct; the entry point maps failures
 * to exit codes.
 */
#include "tools/common/generator_arguments.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace content {

namespace {

bool MakeFolder(const std::string& path) {
  std::error_code error;
  // Errors from creation are ignored; success is judged by whether a directory exists afterwards,
  // so an existing folder passes.
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

bool ParseArguments(int argc, char** argv, GeneratorArguments* arguments) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // A --preview without a value falls to the last branch and is rejected, and a repeated one
    // replaces the earlier value.
    if (argument == "--preview" && i + 1 < argc) {
      arguments->previewDir = argv[++i];
    } else if (arguments->outputDir.empty() && argument.rfind("--", 0) != 0) {
      arguments->outputDir = argument;
    } else {
      return false;
    }
  }
  return !arguments->outputDir.empty();
}

}  // namespace

int ReadGeneratorArguments(int argc, char** argv, const char* programName, GeneratorArguments* arguments) {
  if (!ParseArguments(argc, argv, arguments)) {
    std::fprintf(stderr, "usage: %s OUTDIR [--preview PREVIEWDIR]\n", programName);
    return 2;
  }
  // The preview folder is only made when one was named, and only after the output folder succeeds.
  if (!MakeFolder(arguments->outputDir) || (!arguments->previewDir.empty() && !MakeFolder(arguments->previewDir))) {
    std::fprintf(stderr, "%s: cannot create the output folders\n", programName);
    return 1;
  }
  return 0;
}

}  // namespace content
