/*
 * Appends the game's part of a trace line as JSON text to a string the caller owns. Each top-level
 * field starts with a comma through OpenField, so the caller must already have opened the object
 * and written a field. Inside nested objects, ObjectWriter tracks the first key to place its
 * commas. Music and sounds go out on every call, the rest only while GameInProgress is true.
 * Object lists are added only after SetTraceObjects(true).
 */
#include "gameplay/play_trace.h"

#include <initializer_list>

#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "gameplay/collisions.h"
#include "gameplay/effect.h"
#include "gameplay/play_scene.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/player_shot.h"
#include "gameplay/pools.h"
#include "gameplay/score.h"
#include "save/settings_file.h"
#include "services/input.h"
#include "services/sounds.h"
#include "services/trace_numbers.h"
#include "stages/conversation.h"
#include "stages/stage_script.h"

namespace {

// Off until SetTraceObjects turns it on; read on each WritePlayTraceFields call.
bool traceObjects = false;

// Writes "name":value pairs of one JSON object, minding the commas.
struct ObjectWriter {
  // The writer appends straight into the caller's line and must not outlive it.
  std::string& line;
  // Cleared by the first Key, so only later pairs get a leading comma: Int("a",1) then Int("b",2)
  // give "a":1,"b":2.
  bool first = true;

  void Key(const char* name) {
    if (!first) line += ',';
    first = false;
    line += '"';
    line += name;
    line += "\":";
  }
  void Int(const char* name, long long value) {
    Key(name);
    AppendTraceInt(line, value);
  }
  void Float(const char* name, float value) {
    Key(name);
    AppendTraceFloat(line, value);
  }
};

// Unlike ObjectWriter, always writes a leading comma, because these fields follow others already
// on the line.
void OpenField(std::string& line, const char* name) {
  line += ",\"";
  line += name;
  line += "\":";
}

void WritePlay(std::string& line) {
  OpenField(line, "play");
  line += '{';
  ObjectWriter w{line};
  w.Int("stage", Play.stage);
  w.Int("section", Play.section);
  w.Int("sectionFrame", Play.sectionFrame);
  w.Float("scroll", Play.scroll);
  w.Int("frameCounter", Play.frameCounter);
  w.Int("paused", Play.paused);
  w.Int("frozen", Play.frozen);
  w.Int("gameOverCounter", Play.gameOverCounter);
  w.Int("stageClearCounter", Play.stageClearCounter);
  w.Int("bossActive", Play.bossActive);
  w.Int("bossTimeLeft", Play.bossTimeLeft);
  w.Int("bossIndex", Play.bossIndex);
  // The stage script's wave flag and the conversation state are written inside the "play" object,
  // next to the Play fields.
  w.Int("waveFlag", StageScript.waveFlag);
  w.Int("playEnd", Play.playEnd);
  w.Int("conversation", Conversation.number);
  w.Int("conversationEntry", Conversation.entry);
  w.Int("leftPortrait", Conversation.leftPortrait);
  w.Int("rightPortrait", Conversation.rightPortrait);
  line += '}';
}

void WritePlayer(std::string& line) {
  OpenField(line, "player");
  line += '{';
  ObjectWriter w{line};
  w.Float("x", Player.x);
  w.Float("y", Player.y);
  // Lives are held as a float, so they are written as one.
  w.Float("lives", Player.lives);
  w.Int("alive", Player.alive);
  w.Int("invulnerable", Player.invulnerable);
  w.Int("subWeapon", Player.subWeapon);
  w.Int("style", Player.style);
  w.Float("bladeTimer", Player.bladeTimer);
  w.Int("beamTimer", Player.beamTimer);
  w.Int("charge", Player.charge);
  w.Int("shotCooldown", Player.shotCooldown);
  w.Int("barrierOn", Player.barrierOn);
  w.Int("barrierGauge", Player.barrierGauge);
  line += '}';
}

void WriteScore(std::string& line) {
  OpenField(line, "score");
  line += '{';
  ObjectWriter w{line};
  w.Int("score", Score.score);
  w.Int("slashCount", Score.slashCount);
  w.Int("nextExtend", Score.nextExtend);
  w.Int("extendCount", Score.extendCount);
  line += '}';
}

void WritePools(std::string& line) {
  OpenField(line, "pools");
  line += '{';
  ObjectWriter w{line};
  w.Int("shotCount", Pools.shotCount);
  w.Int("shotTop", Pools.shotTop);
  w.Int("enemyCount", Pools.enemyCount);
  w.Int("enemyTop", Pools.enemyTop);
  w.Int("bulletCount", Pools.bulletCount);
  w.Int("bulletTop", Pools.bulletTop);
  w.Int("effectCount", Pools.effectCount);
  w.Int("effectTop", Pools.effectTop);
  line += '}';
}

void WriteSettings(std::string& line) {
  OpenField(line, "settings");
  line += '{';
  ObjectWriter w{line};
  w.Int("difficulty", Settings.difficulty);
  w.Int("barrierType", Settings.barrierType);
  w.Int("bladeAuto", Settings.bladeAuto);
  line += '}';
}

void WriteActions(std::string& line, const char* name, const ActionFlags& flags) {
  OpenField(line, name);
  line += '{';
  ObjectWriter w{line};
  w.Int("subWeapon", flags.subWeapon);
  w.Int("mainWeapon", flags.mainWeapon);
  w.Int("barrier", flags.barrier);
  w.Int("pause", flags.pause);
  w.Int("quit", flags.quit);
  w.Int("up", flags.up);
  w.Int("down", flags.down);
  w.Int("left", flags.left);
  w.Int("right", flags.right);
  line += '}';
}

void WriteMusicAndSounds(std::string& line) {
  OpenField(line, "music");
  // Music is a bare number, not an object.
  AppendTraceInt(line, CurrentMusic.id);
  OpenField(line, "sounds");
  int32_t ids[kStartedSoundLogSize];
  // The ids array has kStartedSoundLogSize entries, the room TakeStartedSounds is given; a count
  // of 0 writes [].
  const int count = TakeStartedSounds(ids);
  line += '[';
  for (int i = 0; i < count; ++i) {
    if (i > 0) line += ',';
    AppendTraceInt(line, ids[i]);
  }
  line += ']';
}

// One array of live slots: [[slot, values...], ...].
template <typename Record, typename RowWriter>
void WriteObjectList(std::string& line, const char* name, const Record* records, int top,
                     RowWriter writeRow) {
  OpenField(line, name);
  line += '[';
  bool first = true;
  // The scan stops at the top, the highest live slot. With no live slot the top is 0, so slot 0 is
  // checked and skipped.
  for (int slot = 0; slot <= top; ++slot) {
    // Only active == 1 counts, the same test SlotIsLive uses.
    if (records[slot].active != 1) continue;
    if (!first) line += ',';
    first = false;
    line += '[';
    // Each row starts with its slot number, then the row writer's values: an enemy in slot 3 gives
    // [3,type,x,y,hp,state,timer].
    AppendTraceInt(line, slot);
    writeRow(records[slot]);
    line += ']';
  }
  line += ']';
}

void WriteObjects(std::string& line) {
  // Both helpers write a comma first, because every value follows the slot number already in the
  // row.
  const auto i = [&line](long long value) {
    line += ',';
    AppendTraceInt(line, value);
  };
  const auto f = [&line](float value) {
    line += ',';
    AppendTraceFloat(line, value);
  };
  WriteObjectList(line, "enemies", Enemies, Pools.enemyTop, [&](const Enemy& e) {
    i(e.type);
    f(e.x);
    f(e.y);
    i(e.hp);
    i(e.state);
    i(e.timer);
  });
  WriteObjectList(line, "bullets", EnemyBullets, Pools.bulletTop, [&](const EnemyBullet& b) {
    f(b.x);
    f(b.y);
    i(b.angle);
    f(b.speed);
  });
  WriteObjectList(line, "shots", PlayerShots, Pools.shotTop, [&](const PlayerShot& s) {
    f(s.x);
    f(s.y);
  });
  WriteObjectList(line, "effects", Effects, Pools.effectTop, [&](const Effect& e) {
    i(e.type);
    f(e.x);
    f(e.y);
  });
}

}  // namespace

void SetTraceObjects(bool enabled) { traceObjects = enabled; }

void WritePlayTraceFields(std::string& line) {
  WriteMusicAndSounds(line);
  // Music and sounds are written even between games; everything below needs a game.
  if (!GameInProgress()) return;
  // The key is written only when set, so a missing key means off.
  if (InvincibleShip) line += ",\"invincible\":1";
  WritePlay(line);
  WritePlayer(line);
  WriteScore(line);
  WritePools(line);
  WriteSettings(line);
  // Both held and latch are written, since movement and other actions depend on the two together.
  WriteActions(line, "held", Input.held);
  WriteActions(line, "latch", Input.latch);
  if (traceObjects) WriteObjects(line);
}
