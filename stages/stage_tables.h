// The form every stage's event table is written in. A table reads like a designer's sheet:
// one row per event with its frame, the enemy type and where the enemies come from, built
// from the same shorthands the level designers used (a column, a row, a diagonal line).
// Everything is constant data: nothing is built while a stage runs.
#pragma once

#include <cstdint>

constexpr int kMaxEventSpawns = 96;  // stage 5's twelve columns of eight

// Play-field coordinates, as SpawnEnemy takes them.
struct SpawnPoint {
  int16_t x, y;
};

// The enemies of one event, in the order they are spawned.
struct SpawnList {
  SpawnPoint points[kMaxEventSpawns];
  int32_t count;
};

// More than kMaxEventSpawns points is a mistake in a table; writing past the array stops
// the compiler, since every list is built in a constant expression.
constexpr SpawnList operator+(SpawnList a, const SpawnList& b) {
  for (int32_t k = 0; k < b.count; ++k) a.points[a.count + k] = b.points[k];
  a.count += b.count;
  return a;
}

// (x, y): one enemy.
constexpr SpawnList At(int x, int y) {
  SpawnList list = {};
  list.points[0] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  list.count = 1;
  return list;
}

constexpr int StepTowards(int from, int to, int step) { return to >= from ? step : -step; }

// from, from ± step, ... up to and including `to`, as x (column = false) or y values.
constexpr SpawnList Run(int fixed, bool column, int from, int to, int step) {
  SpawnList list = {};
  const int signedStep = StepTowards(from, to, step);
  for (int v = from;; v += signedStep) {
    list = list + (column ? At(fixed, v) : At(v, fixed));
    if (v == to) break;
  }
  return list;
}

// "x X: y A…B": a column at x = X, y from A to B in steps of 32 (or `step`).
constexpr SpawnList Column(int x, int yFrom, int yTo, int step = 32) { return Run(x, true, yFrom, yTo, step); }

// "y Y: x A…B": a row at y = Y, x from A to B in steps of 32 (or `step`).
constexpr SpawnList Row(int y, int xFrom, int xTo, int step = 32) { return Run(y, false, xFrom, xTo, step); }

// "(x1, y1)…(x2, y2)": a diagonal from the first point to the last, 32 on both axes a step.
constexpr SpawnList Line(int x1, int y1, int x2, int y2) {
  SpawnList list = {};
  const int dx = StepTowards(x1, x2, 32);
  const int dy = StepTowards(y1, y2, 32);
  for (int x = x1, y = y1;; x += dx, y += dy) {
    list = list + At(x, y);
    if (x == x2) break;
  }
  return list;
}

constexpr int32_t kGated = 1;  // marks an extra-wave event of a section with a wave window

struct StageEvent {
  int32_t frame;  // the section's frame counter value on which it fires
  int32_t type;   // enemy type
  SpawnList spawns;
  int32_t gated = 0;  // kGated: fires only while the section's wave flag is up
};

namespace SectionKind {
enum : int32_t { Timed = 1, Waves = 2, Conversation = 3, Boss = 4 };
}

// [first, last] are the frames on which an empty field raises the wave flag; the flag goes
// down again at clearFrame.
struct WaveWindow {
  int32_t first, last, clearFrame;
};

struct SectionScript {
  int32_t kind;
  const StageEvent* events;
  int32_t eventCount;
  WaveWindow window;        // Waves only
  int32_t conversation;     // Conversation: the one on frame 10; Boss: the one after the boss
  int32_t clearsField;      // Conversation: every enemy and bullet goes first
  int32_t music;            // Conversation: the track that starts after it
  int32_t bossType, bossFrame;
  SpawnPoint bossAt;
};

template <int N>
constexpr SectionScript TimedSection(const StageEvent (&events)[N]) {
  return {SectionKind::Timed, events, N, {}, 0, 0, 0, 0, 0, {}};
}

template <int N>
constexpr SectionScript WavesSection(const StageEvent (&events)[N], WaveWindow window) {
  return {SectionKind::Waves, events, N, window, 0, 0, 0, 0, 0, {}};
}

// A section that only lets its length run out.
constexpr SectionScript EmptySection() { return {SectionKind::Timed, nullptr, 0, {}, 0, 0, 0, 0, 0, {}}; }

constexpr int32_t kConversationFrame = 10;
constexpr int32_t kBossMusic = 7;
constexpr int32_t kFinalBossMusic = 8;

// The stage's pre-boss conversation on frame 10: the field is cleared, the story is told,
// the boss music starts and the boss section follows at once.
constexpr SectionScript PreBossConversation(int32_t conversation) {
  return {SectionKind::Conversation, nullptr, 0, {}, conversation, 1, kBossMusic, 0, 0, {}};
}

// The final boss speaks on frame 10 without clearing anything (the field is empty), and
// its own music starts.
constexpr SectionScript Monologue(int32_t conversation, int32_t music) {
  return {SectionKind::Conversation, nullptr, 0, {}, conversation, 0, music, 0, 0, {}};
}

// The boss comes on its frame; `conversation` (0: none) closes the stage after its fall.
constexpr SectionScript BossSection(int32_t type, int32_t frame, int x, int y, int32_t conversation) {
  return {SectionKind::Boss, nullptr, 0, {}, conversation, 0, 0, type, frame,
          {static_cast<int16_t>(x), static_cast<int16_t>(y)}};
}

struct StageScriptTable {
  const SectionScript* sections;  // section 1 first
  int32_t sectionCount;
};

// The tables, one file each.
extern const StageScriptTable Stage1Script;
extern const StageScriptTable Stage2Script;
extern const StageScriptTable Stage3Script;
extern const StageScriptTable Stage4Script;
extern const StageScriptTable Stage5Script;
extern const StageScriptTable Stage6Script;
