/*
 * Keeps the generated-content folder that the build fixes at compile time, and tells whether it
 * exists and where a named file in it lies.
 */
#include "content/generated_content.h"

#include <filesystem>

namespace {

#ifdef VORTANE_GENERATED_DIR
const std::string kGeneratedFolder = VORTANE_GENERATED_DIR;
#else
const std::string kGeneratedFolder;
#endif

}  // namespace

// True only when a folder was configured and it is present on disk as a directory.
bool GeneratedContentBuilt() { return !kGeneratedFolder.empty() && std::filesystem::is_directory(kGeneratedFolder); }

std::string GeneratedFile(const std::string& name) { return kGeneratedFolder + "/" + name; }
