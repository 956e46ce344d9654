// The game's sound files: where each lives in the archives, the id the game knows it by
// and the volume (0 to 255) it is played at. The sound generator places each file's own
// loudness for that volume, so both read it from here.
#pragma once

#include <string_view>

struct SoundFile {
  int id;            // sound effect id, or music id
  const char* path;  // member path inside the archives
  int volume;
};

inline constexpr SoundFile kSoundEffectFiles[] = {
    {1, "Data02/Sys04.wav", 160},  {11, "Data02/Shot01.wav", 160}, {12, "Data02/Shot02.wav", 140},
    {13, "Data02/Hit01.wav", 160}, {14, "Data02/Hit02.wav", 160},  {15, "Data02/Shot04.wav", 160},
    {21, "Data02/Exp01.wav", 130}, {22, "Data02/Exp02.wav", 140},  {23, "Data02/Exp03.wav", 150},
    {24, "Data02/Exp04.wav", 160}, {25, "Data02/Exp05.wav", 150},
};

// Music id 6 has no track: asking for it stops the music.
inline constexpr SoundFile kMusicFiles[] = {
    {1, "Data03/BGM01.mp3", 150}, {2, "Data03/BGM02.mp3", 120}, {3, "Data03/BGM03.mp3", 200},
    {4, "Data03/BGM04.mp3", 200}, {5, "Data03/BGM05.mp3", 200}, {7, "Data03/BGM07.mp3", 200},
    {8, "Data03/BGM08.mp3", 240}, {9, "Data03/BGM09.mp3", 240}, {10, "Data03/BGM10.mp3", 220},
};

// The part of a member path after its folder: "Exp01.wav" of "Data02/Exp01.wav".
constexpr std::string_view FileNameOf(std::string_view path) {
  return path.substr(path.find_last_of('/') + 1);
}

// The volume of the file with this name, or -1 when the game has no such file.
constexpr int GameVolumeOfFile(std::string_view fileName) {
  for (const SoundFile& file : kSoundEffectFiles) {
    if (FileNameOf(file.path) == fileName) return file.volume;
  }
  for (const SoundFile& file : kMusicFiles) {
    if (FileNameOf(file.path) == fileName) return file.volume;
  }
  return -1;
}
