// The one way every file the game keeps is written. A save builds the file's new contents,
// writes them to a temporary file beside it ("NAME.saving-" and six letters or digits),
// flushes that to disk, renames it over the file and flushes the folder, so that an
// interrupted save (power loss, a full disk, the program killed) leaves the old file or
// the new one, never a torn mix. The rules are the same for every file:
//  - only a regular file this process may open for update is changed: a read-only file, a
//    folder or a FIFO under the name is left alone;
//  - the new file keeps the old one's permission bits;
//  - a save through a symbolic link changes the file the link points to and keeps the link;
//  - when no temporary file can be made beside it (a folder the player may not write to
//    holding a file they may), the changed bytes are written into the file in place, which
//    saves them but is no longer all or nothing;
//  - temporary files that an earlier, killed save left beside the file are removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct Int32Patch {
  long offset;
  int32_t value;  // written little-endian
};

// Changes the patched values of the existing file at `path`; every other byte stays as it
// was. A file shorter than a patch grows with zero bytes up to it. A missing file is never
// created. False when nothing was saved.
bool PatchSaveFile(const char* path, const Int32Patch* patches, int count);

// Makes `text` the whole contents of the file at `path`. A missing file is created (its
// permissions as a newly created file gets them: read and write for all, less the umask);
// anything else under the name follows the rules above. False when nothing was saved.
bool WriteWholeSaveFile(const char* path, const char* text, size_t size);

// Gives `path` the contents of the file at `from` when nothing at all stands under `path`
// (a dangling link counts as something): a first copy of a shipped save file. It is written
// as a save is, and put in place only if nothing has appeared there meanwhile, so that it
// never replaces a file. Its permissions are those of a newly created file.
enum class SaveFileCopy { Copied, AlreadyThere, Failed };
SaveFileCopy CopySaveFileIfMissing(const char* from, const char* path);

// Removes the temporary files that killed saves of the file at `path` left beside it. A
// temporary file another save is still writing is left alone. Saves do this themselves;
// start-up calls it so that leftovers go even when the game never saves.
void RemoveLeftoverSaveTemporaries(const char* path);

// Where the new contents are written, a chunk at a time. Tests swap in a writer that stops
// short to play an interrupted save; nullptr restores the real one.
using SaveChunkWriter = size_t (*)(const void* data, size_t size, std::FILE* file);
void SetSaveChunkWriter(SaveChunkWriter writer);
