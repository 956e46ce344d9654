#include "stages/stage_script.h"

#include "enemies/enemies.h"
#include "enemies/enemy_bullets.h"
#include "gameplay/play_state.h"
#include "gameplay/pools.h"
#include "gameplay/stage_map.h"
#include "services/sounds.h"
#include "stages/conversation.h"
#include "stages/stage_tables.h"

StageScriptState StageScript = {};

namespace {

// The stage-clear overlay comes at 60, so 59 is the stage's last play frame.
constexpr int32_t kPostBossConversationCounter = 59;

const StageScriptTable* TableOf(int32_t stage) {
  switch (stage) {
    case 1:
      return &Stage1Script;
    case 2:
      return &Stage2Script;
    case 3:
      return &Stage3Script;
    case 4:
      return &Stage4Script;
    case 5:
      return &Stage5Script;
    case 6:
      return &Stage6Script;
    default:
      return nullptr;
  }
}

const SectionScript* SectionOf(int32_t stage, int32_t section) {
  const StageScriptTable* table = TableOf(stage);
  if (table == nullptr || section < 1 || section > table->sectionCount) return nullptr;
  return &table->sections[section - 1];
}

void SpawnEvent(const StageEvent& event) {
  for (int32_t k = 0; k < event.spawns.count; ++k) {
    const SpawnPoint& p = event.spawns.points[k];
    SpawnEnemy(event.type, p.x, p.y);
  }
}

void FireEvents(const SectionScript& s, int32_t frame, int32_t gated) {
  for (int32_t k = 0; k < s.eventCount; ++k) {
    const StageEvent& event = s.events[k];
    if (event.frame == frame && event.gated == gated) SpawnEvent(event);
  }
}

// The flag test comes after the frame's ordinary events (a mid-boss spawned on a window
// frame counts) and before its gated events (a wave due on the frame the field emptied
// comes). The clear comes last, so a clear frame that is also a window frame cannot leave
// the flag up for the next section.
void RunWavesFrame(const SectionScript& s, int32_t frame) {
  FireEvents(s, frame, 0);
  if (frame >= s.window.first && frame <= s.window.last && Pools.enemyCount == 0) StageScript.waveFlag = 1;
  if (StageScript.waveFlag == 1) FireEvents(s, frame, kGated);
  if (frame == s.window.clearFrame) StageScript.waveFlag = 0;
}

void RunPreBossConversation(const SectionScript& s, int32_t frame) {
  if (frame != kConversationFrame) return;
  if (s.clearsField == 1) {
    KillAllEnemies();
    CancelEnemyBullets();
  }
  BeginConversation();
  ShowConversationEntries(s.conversation);
  ChangeBgm(s.music);
  EndConversation();
}

// The counter can stay at 59 for more than one frame (a pause taken in that frame freezes
// it), so the conversation remembers that it has been told.
void RunBossFrame(const SectionScript& s, int32_t frame) {
  if (frame == s.bossFrame) SpawnEnemy(s.bossType, s.bossAt.x, s.bossAt.y);
  if (Play.stageClearCounter != kPostBossConversationCounter) return;
  if (s.conversation == 0 || StageScript.postBossTalkDone == 1) return;
  StageScript.postBossTalkDone = 1;
  BeginConversation();
  ShowConversationEntries(s.conversation);
  EndConversation();
}

void RunSectionFrame(const SectionScript& s, int32_t frame);

}  // namespace

void CheckSectionEnd() {
  if (Play.stage < 1 || Play.stage > kStageCount) return;
  if (Play.section < 1 || Play.section > kSectionsPerStage) return;
  if (Play.sectionFrame == StageTiming.sectionLength[Play.stage][Play.section]) {
    Play.section += 1;
    Play.sectionFrame = 0;
  }
}

namespace {

void RunSectionFrame(const SectionScript& s, int32_t frame) {
  switch (s.kind) {
    case SectionKind::Timed:
      FireEvents(s, frame, 0);
      break;
    case SectionKind::Waves:
      RunWavesFrame(s, frame);
      break;
    case SectionKind::Conversation:
      RunPreBossConversation(s, frame);
      break;
    case SectionKind::Boss:
      RunBossFrame(s, frame);
      return;  // the boss section ends only through the stage-clear overlay
    default:
      return;
  }
  CheckSectionEnd();
}

}  // namespace

// A section without a script (past the last one) does nothing but let the clock and the scroll run.
void RunStageScript() {
  const SectionScript* s = SectionOf(Play.stage, Play.section);
  if (s != nullptr) RunSectionFrame(*s, Play.sectionFrame);
  if (Play.frozen != 0) return;
  Play.sectionFrame += 1;
  AdvanceScroll();
}
