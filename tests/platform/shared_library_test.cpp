// Libraries opened when first needed: every function is found or none is filled in.
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using TicksFunction = uint32_t (*)();
using VersionFunction = void (*)(void*);

// The first name cannot be opened, so the loader tries the second. Both names resolve there, so
// both pointers are filled and the call returns true.
TEST(SharedLibraryTest, FillsEveryFunctionOrNone) {
  TicksFunction ticks = nullptr;
  VersionFunction version = nullptr;
  ASSERT_TRUE(kit::OpenLibrary({"no-such-library.so.0", "libSDL2-2.0.so.0"},
                               {kit::Bind("SDL_GetTicks", ticks), kit::Bind("SDL_GetVersion", version)}))
      << "the second name opens";
  ASSERT_NE(ticks, nullptr);
  EXPECT_NE(version, nullptr);
  // Calling through the bound pointer shows that it points at code that can run.
  EXPECT_GE(ticks(), 0u);

  TicksFunction untouched = nullptr;
  VersionFunction alsoUntouched = nullptr;
  // SDL_GetTicks resolves but the second name does not, so the whole call fails.
  EXPECT_FALSE(kit::OpenLibrary({"libSDL2-2.0.so.0"},
                                {kit::Bind("SDL_GetTicks", untouched), kit::Bind("SDL_NoSuchFunction", alsoUntouched)}));
  EXPECT_EQ(untouched, nullptr) << "a missing function leaves even the ones found unset";
  EXPECT_EQ(alsoUntouched, nullptr);
  // No library opens at all, so nothing is bound.
  EXPECT_FALSE(kit::OpenLibrary({"no-such-library.so.0"}, {kit::Bind("SDL_GetTicks", untouched)}));
  EXPECT_EQ(untouched, nullptr);
}

}  // namespace
