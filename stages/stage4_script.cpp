// Stage 4. Enemy types 2, 3, 12, 16, 26, 28, 42, 52, 71; boss 104.
#include "stages/stage_tables.h"

namespace {

// Four enemies on the top row at x = 32, 160, 224 and 352, paired around x = 192 (32 + 352 = 160 +
// 224 = 384) with the middle gap left open. Section 2 sends type 52 in this shape on frames 780,
// 900 and 1020.
constexpr SpawnList kTopFour = At(32, -32) + At(160, -32) + At(224, -32) + At(352, -32);

// Section 1 (1100 frames)
constexpr StageEvent kSection1[] = {
    {60, 52, Row(-32, 128, 256, 64)},
    {240, 28, Row(48, -32, -192) + Row(400, 416, 576)},
    {420, 28, Column(48, -32, -192) + Column(336, 480, 640)},
    {580, 16, At(112, -64) + At(176, -96) + At(208, -96) + At(272, -64)},
    {840, 52, Row(-32, 128, 256, 64)},
    {900, 52, At(64, -32)},
    {910, 52, At(128, -32)},
    {960, 52, At(288, -32)},
    {970, 52, At(352, -32)},
    {1080, 28, Column(336, 480, 640) + Column(48, 480, 640)},
};

// Section 2 (1340 frames)
constexpr StageEvent kSection2[] = {
    {60, 42, Row(-32, 96, 224, 64)},
    {120, 26, At(272, -32) + At(272, -64) + At(304, -96) + At(304, -128) + At(336, -160) + At(336, -192) +
                  At(304, -224) + At(304, -260)},
    {240, 12, At(16, 480) + At(368, 480)},
    {270, 12, At(16, 480) + At(368, 480)},
    {360, 16, At(48, -96) + At(80, -128) + At(112, -96) + At(272, -96) + At(304, -128) + At(336, -96)},
    {480, 16, At(48, 576) + At(80, 544) + At(112, 576) + At(272, 576) + At(304, 544) + At(336, 576)},
    {780, 42, At(96, -32) + At(288, -32)},
    {780, 52, kTopFour},
    {900, 52, kTopFour},
    {1020, 52, kTopFour},
};

// Section 3 (1000 frames): groups of three from the right, bottom to top, then from the
// left, top to bottom; then two crosses of four lines closing in from every side.
constexpr StageEvent kSection3[] = {
    {60, 28, Row(368, 416, 480)},
    {90, 28, Row(336, 416, 480)},
    {120, 28, Row(304, 416, 480)},
    {150, 28, Row(272, 416, 480)},
    {180, 28, Row(240, 416, 480)},
    {210, 28, Row(208, 416, 480)},
    {240, 28, Row(176, 416, 480)},
    {270, 28, Row(144, 416, 480)},
    {300, 28, Row(112, 416, 480)},
    {330, 28, Row(80, 416, 480)},
    {360, 28, Row(48, 416, 480)},
    {390, 28, Row(16, 416, 480)},
    {420, 28, Row(16, -32, -96)},
    {440, 28, Row(48, -32, -96)},
    {460, 28, Row(80, -32, -96)},
    {480, 28, Row(112, -32, -96)},
    {500, 28, Row(144, -32, -96)},
    {520, 28, Row(176, -32, -96)},
    {540, 28, Row(208, -32, -96)},
    {560, 28, Row(240, -32, -96)},
    {580, 28, Row(272, -32, -96)},
    {600, 28, Row(304, -32, -96)},
    {620, 28, Row(336, -32, -96)},
    {640, 28, Row(368, -32, -96)},
    {720, 28, Row(240, -32, -256) + Row(208, 416, 640) + Column(208, 480, 704) + Column(176, -32, -256)},
    {880, 28, Row(272, -32, -256) + Row(176, 416, 640) + Column(240, 480, 704) + Column(144, -32, -256)},
};

// Section 4 (1600 frames): two fortresses open it, but it has no extra waves.
constexpr StageEvent kSection4[] = {
    {60, 71, At(96, -48) + At(288, -48)},
    {720, 42, Row(-32, 32, 352, 160)},
    {900, 52, Row(-32, 32, 352, 64)},
    {1020, 52, Row(-32, 32, 224, 64)},
};

// Section 5 (1500 frames)
constexpr StageEvent kSection5[] = {
    {60, 2, At(96, -32)},
    {60, 3, At(320, -32)},
    {360, 2, Row(-32, 96, 224, 64)},
    {660, 3, At(32, -32)},
    {660, 2, At(352, -32)},
    {720, 3, At(224, -32)},
    {840, 2, At(224, -32)},
};

// All five scripted sections are timed, and a timed section passes gated = 0 to FireEvents, so an
// event marked kGated there would never fire. RunWavesFrame is not run for them, so the wave flag
// is neither raised nor cleared. Section 4's two type 71 enemies on frame 60 therefore open no
// window. Section 6 still removes every enemy and bullet and starts kBossMusic, although
// conversation 7 has Jin alone. Section 7 spawns boss type 104 at (192, -64) on its frame 30 and
// tells conversation 8 once the stage-clear counter is at 59.
constexpr SectionScript kSections[] = {
    TimedSection(kSection1),
    TimedSection(kSection2),
    TimedSection(kSection3),
    TimedSection(kSection4),
    TimedSection(kSection5),
    PreBossConversation(7),             // section 6 (10 frames)
    BossSection(104, 30, 192, -64, 8),  // section 7
};

}  // namespace

// The 7 bounds SectionOf, so it has to equal the number of entries in kSections; a larger value
// would let SectionOf index past the array.
constexpr StageScriptTable Stage4Script = {kSections, 7};
