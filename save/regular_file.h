// Opening the files the game keeps beside itself (settings, ranking, stage maps) only
// when they are ordinary files. A FIFO, device or folder under one of those names counts
// as a missing file: opening a FIFO for reading would wait for a writer for ever.
#pragma once

#include <cstdio>

// True when path names a regular file (after following symbolic links).
bool IsRegularFile(const char* path);

// The file opened for reading ("rb") or for updating in place ("r+b", never created),
// or nullptr when it is missing, cannot be opened or is not a regular file. Never blocks.
std::FILE* OpenRegularFileForRead(const char* path);
std::FILE* OpenRegularFileForUpdate(const char* path);
