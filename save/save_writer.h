// Changing a few values of a save file so that an interrupted save (power loss, a full
// disk, the program killed) leaves the old file or the new one, never a torn mix: the new
// contents go to a temporary file beside it, which is flushed to disk and then renamed
// over the original.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct Int32Patch {
  long offset;
  int32_t value;  // written little-endian
};

// Rewrites the existing regular file at `path` with the patched values; every other byte
// is copied as it was. A file shorter than a patch grows with zero bytes up to it. Without
// a regular file that this process may open for update (read-only, or missing) nothing
// is written (the file is never created). False when nothing changed.
bool PatchSaveFile(const char* path, const Int32Patch* patches, int count);

// Where the new contents are written, a chunk at a time. Tests swap in a writer that stops
// short to play an interrupted save; nullptr restores the real one.
using SaveChunkWriter = size_t (*)(const void* data, size_t size, std::FILE* file);
void SetSaveChunkWriter(SaveChunkWriter writer);
