// The steps around a kit start that the game, its window-mode switch and the tools that
// draw with the game's pictures all take the same way.
#pragma once

// The data archives are files named after the first folder of an asset path ("Data01/...")
// with this extension: pictures, sound effects and music.
constexpr const char* kArchiveExtension = "dat";
constexpr const char* kGameArchiveFolders[] = {"Data01", "Data02", "Data03"};

// Reads the game's data from its encrypted archives (Data01.dat and on) from the next
// start of the kit on.
void UseGameArchives();

// Loads every picture of the image table and sets the text style. The kit drops all
// pictures when it starts and when the window mode changes, so this follows both.
void LoadPicturesAndTextStyle();
