// The key string our data archives are scrambled with. The game and the packer both take
// it from here; the environment variable VORTANE_ARCHIVE_KEY overrides it without a rebuild.
#pragma once

namespace archive {

constexpr const char* kDefaultKeyString = "tqwdrpl";

// VORTANE_ARCHIVE_KEY when set and not empty, else the default.
const char* ConfiguredKeyString();

}  // namespace archive
