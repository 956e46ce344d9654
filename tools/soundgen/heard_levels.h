// How loud each kind of sound is heard once the game's volume for it is applied: music by
// its integrated loudness, an effect by its loudest 100 ms (LUFS). The levels are set
// against one another, by what each sound is for.
#pragma once

namespace soundgen {

// The stages' own tracks: the reference the others are placed against.
constexpr float kStageMusicHeardLufs = -21.0f;
// A boss fight lifts the tension a step over the stage it ends.
constexpr float kBossMusicHeardLufs = kStageMusicHeardLufs + 2.0f;
// The epilogue and the staff roll come after the last fight and are listened to at rest.
constexpr float kClosingMusicHeardLufs = kStageMusicHeardLufs - 3.0f;

// The ship's own shots and blade swings repeat every few frames for as long as a key is
// held: above the music they become a constant stream over it, so they sit just under it.
constexpr float kPlayerRepeatHeardLufs = kStageMusicHeardLufs - 1.5f;
// Hits and explosions tell the player what landed: they stand clear even over the loudest
// fight music, and well over the ship's own stream.
constexpr float kActionHeardLufs = kBossMusicHeardLufs + 4.5f;

}  // namespace soundgen
