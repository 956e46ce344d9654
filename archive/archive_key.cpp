/*
 * Chooses the archive key string: a non-empty environment variable overrides the built-in default.
 */
#include "archive/archive_key.h"

#include <cstdlib>

namespace archive {

const char* ConfiguredKeyString() {
  const char* fromEnvironment = std::getenv("VORTANE_ARCHIVE_KEY");
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  return kDefaultKeyString;
}

}  // namespace archive
