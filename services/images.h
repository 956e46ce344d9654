// Every picture of the game by image number: one table of kit image handles.
#pragma once

#include <cstdint>

constexpr int kImageCount = 5100;

// 0 where nothing was loaded, -1 where a load failed; drawing either shows nothing.
extern int32_t Images[kImageCount];

// Loads every sheet and cuts it into numbered sprites; the stage tiles come from stage 1.
void LoadAllImages();

// Replaces the background sheet and its 360 tiles with those of stage 1..6.
void LoadStageTiles(int stage);

// (x, y) is the top-left corner; positions truncate toward zero.
void DrawSprite(int number, float x, float y);
void DrawSpriteStretched(int number, float x, float y, int width, int height);
// (x, y) is where the unrotated sprite's top-left corner would be; angle in whole degrees.
void DrawSpriteRotated(int number, float x, float y, int angleDegrees, double scale);
