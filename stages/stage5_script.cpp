// Stage 5. Enemy types 16, 22, 26, 27, 28, 41, 42, 51, 52, 71, 81, 91; boss 105.
#include "stages/stage_tables.h"

namespace {

// The same shape as stage 3's helper of this name, defined again inside this file's anonymous
// namespace so the two copies do not clash. It gives seven enemies at y = -32 to -224 in steps of
// 32, plus an eighth at -260. Section 1's frame 840 event, ColumnTo260(304) + ColumnTo260(240),
// thus sends 16 type 26 enemies, and the one on frame 1020 sends another 16.
constexpr SpawnList ColumnTo260(int x) { return Column(x, -32, -224) + At(x, -260); }
// Six enemies at y = -32, -64, -96, -128, -160 and -192, with nothing at -260. Section 4's two
// gated waves each put six of these columns on the field, 36 enemies a wave. Frame 1600 uses x =
// 16, 80, ..., 336 and frame 1900 uses x = 48, 112, ..., 368. The two sets interleave to fill
// every x from 16 to 368 in steps of 32.
constexpr SpawnList ColumnTo192(int x) { return Column(x, -32, -192); }
// Six enemies across one row at x = 32, 96, 160, 224, 288 and 352. Row steps 64 from 32 and stops
// only when the value equals 352, so the end has to lie a whole number of steps from the start.
// Section 3 stacks three of these at y = -32, -64 and -96 on frames 1560, 1620 and 1680.
constexpr SpawnList TopRowOfSix(int y) { return Row(y, 32, 352, 64); }

// Section 1 (2000 frames), with extra waves: window 1200 to 1900, flag cleared on 1900.
// The window opens on the wheel fortress's own frame, after it has come.
constexpr StageEvent kSection1[] = {
    {60, 81, At(96, -48)},
    {240, 81, At(288, -48)},
    {420, 81, At(96, -48)},
    {600, 81, At(288, -48)},
    {780, 81, At(96, -48)},
    {840, 26, ColumnTo260(304) + ColumnTo260(240)},
    {960, 81, At(288, -48)},
    {1020, 26, ColumnTo260(80) + ColumnTo260(144)},
    {1200, 91, At(192, -48)},
    {1800, 26,
     Line(112, -32, 48, -96) + Line(112, -128, 48, -192) + At(112, -224) + At(80, -256) + At(48, -284) +
         Line(272, -32, 336, -96) + Line(272, -128, 336, -192) + At(272, -224) + At(304, -256) + At(336, -284),
     kGated},
};

// Section 2 (900 frames): lines from every side, and at the end twelve columns at once,
// alternately from below and from above.
constexpr StageEvent kSection2[] = {
    {60, 28, Column(80, 480, 704) + Column(112, -32, -256)},
    {150, 28, Row(112, -32, -256) + Row(144, 416, 640)},
    {240, 28, Column(336, 480, 704) + Column(368, -32, -256)},
    {330, 28, Column(144, 480, 704) + Column(112, -32, -256)},
    {420, 28, Row(368, -32, -256) + Row(336, 416, 640)},
    {510, 28, Row(80, -32, -256)},
    {540, 28, Row(48, 416, 640)},
    {600, 28, Column(176, -32, -256)},
    {630, 28, Column(144, 480, 704)},
    {690, 28,
     Column(16, 480, 704) + Column(48, -32, -256) + Column(80, 480, 704) + Column(112, -32, -256) +
         Column(144, 480, 704) + Column(176, -32, -256) + Column(208, 480, 704) + Column(240, -32, -256) +
         Column(272, 480, 704) + Column(304, -32, -256) + Column(336, 480, 704) + Column(368, -32, -256)},
};

// Section 3 (2100 frames): no extra waves.
constexpr StageEvent kSection3[] = {
    {60, 16, At(48, -96) + At(80, -128) + At(112, -96) + At(272, -96) + At(304, -128) + At(336, -96)},
    {120, 16, At(16, -32) + At(144, -64) + At(176, -64) + At(208, -64) + At(240, -64) + At(368, -32)},
    {480, 16, At(48, 576) + At(80, 544) + At(112, 576) + At(272, 576) + At(304, 544) + At(336, 576)},
    {540, 52, At(128, -32)},
    {560, 52, At(96, -64)},
    {580, 52, At(64, -96)},
    {640, 42, At(288, -32)},
    {660, 42, At(256, -64) + At(320, -64)},
    {700, 52, At(160, -32)},
    {720, 52, At(32, -64)},
    {740, 52, At(96, -96)},
    {800, 52, At(96, -32)},
    {820, 52, At(128, -64)},
    {840, 52, At(160, -96)},
    {900, 91, At(192, -48)},
    {960, 16,
     At(48, -32) + At(112, -32) + At(80, -64) + At(48, -96) + At(336, -32) + At(272, -32) + At(304, -64) +
         At(336, -96)},
    {1200, 16, At(80, -128) + At(112, -160) + At(336, -128) + At(304, -160)},
    {1560, 52, TopRowOfSix(-32)},
    {1620, 52, TopRowOfSix(-64)},
    {1680, 52, TopRowOfSix(-96)},
    {1800, 28, Row(80, -32, -128) + Row(48, -160, -256)},
    {1830, 28, Row(272, 416, 512) + Row(240, 544, 640)},
    {1860, 28, Row(176, -32, -128) + Row(208, -160, -256)},
    {1890, 28, Row(112, 416, 512) + Row(80, 544, 640)},
    {1980, 26,
     At(48, -32) + At(112, -32) + At(80, -64) + At(48, -96) + At(112, -96) + At(80, -128) + At(48, -160) +
         At(112, -160) + At(80, -192) + At(336, -32) + At(272, -32) + At(304, -64) + At(272, -96) +
         At(336, -96) + At(304, -128) + At(336, -160) + At(272, -160) + At(304, -192)},
};

// Section 4 (3100 frames), with extra waves: window 1380 to 2100, flag cleared on 2100.
// The two gated waves interleave and together fill all twelve columns of the field; the
// ring fortresses of frame 2100 come whatever the flag says.
constexpr StageEvent kSection4[] = {
    {30, 22, Row(-32, 16, 368)},
    {50, 22, Row(-32, 16, 368)},
    {70, 22, Row(-32, 16, 368)},
    {90, 22, Row(-32, 16, 368)},
    {120, 52, At(64, -32)},
    {140, 52, At(128, -64)},
    {160, 52, At(192, -96)},
    {180, 52, At(256, -128)},
    {200, 52, At(224, -160)},
    {220, 52, At(128, -32)},
    {240, 52, At(96, -64)},
    {260, 52, At(64, -96)},
    {280, 52, At(128, -128)},
    {300, 52, At(160, -160)},
    {360, 71, At(96, -48) + At(288, -48)},
    {600, 81, At(192, -48)},
    {780, 81, At(192, -48)},
    {900, 81, At(192, -48)},
    {1080, 81, At(192, -48)},
    {1200, 26,
     At(176, -32) + At(208, -32) + At(176, -64) + At(208, -64) + At(176, -96) + At(208, -96) + At(176, -128) +
         At(208, -128) + At(176, -160) + At(208, -160) + At(176, -192) + At(208, -192)},
    {1380, 91, At(192, -48)},
    {1600, 26,
     ColumnTo192(16) + ColumnTo192(80) + ColumnTo192(144) + ColumnTo192(208) + ColumnTo192(272) +
         ColumnTo192(336),
     kGated},
    {1900, 26,
     ColumnTo192(48) + ColumnTo192(112) + ColumnTo192(176) + ColumnTo192(240) + ColumnTo192(304) +
         ColumnTo192(368),
     kGated},
    {2100, 81, Row(-48, 96, 288, 96)},
    {2280, 81, Row(-48, 96, 288, 96)},
    {2440, 26, ColumnTo192(112) + ColumnTo192(272)},
    {2500, 26, ColumnTo192(80) + ColumnTo192(304)},
    {2560, 26, ColumnTo192(144) + ColumnTo192(240)},
    {2620, 27, Row(240, -32, -128) + Row(240, 416, 512)},
};

// Section 5 (2000 frames), with extra waves: window 900 to 1800, flag cleared on 1800. The
// gated rows come every 20 frames but skip 1260 and 1400.
constexpr StageEvent kSection5[] = {
    {60, 51, TopRowOfSix(-32)},
    {180, 51, TopRowOfSix(-32)},
    {300, 51, TopRowOfSix(-32)},
    {300, 41, Row(-32, 96, 288, 64)},
    {480, 51, TopRowOfSix(-32)},
    {600, 51, TopRowOfSix(-32)},
    {800, 71, At(192, -48)},
    {1200, 28, Row(-32, 144, 240), kGated},
    {1220, 28, Row(-32, 144, 240), kGated},
    {1240, 28, Row(-32, 144, 240), kGated},
    {1280, 28, Row(-32, 144, 240), kGated},
    {1300, 28, Row(-32, 144, 240), kGated},
    {1320, 28, Row(-32, 144, 240), kGated},
    {1340, 28, Row(-32, 144, 240), kGated},
    {1360, 28, Row(-32, 144, 240), kGated},
    {1380, 28, Row(-32, 144, 240), kGated},
    {1420, 28, Row(-32, 144, 240), kGated},
    {1440, 28, Row(-32, 144, 240), kGated},
    {1460, 28, Row(-32, 144, 240), kGated},
    {1480, 28, Row(-32, 144, 240), kGated},
    {1500, 28, Row(-32, 144, 240), kGated},
    {1520, 28, Row(-32, 144, 240), kGated},
    {1540, 28, Row(-32, 144, 240), kGated},
    {1560, 28, Row(-32, 144, 240), kGated},
    {1580, 28, Row(-32, 144, 240), kGated},
};

// In sections 1 and 4 a type 91 enemy spawns on the window's first frame, 1200 or 1380, before
// that frame's empty-field test, so the flag can rise only on a later frame once it and the rest
// are gone. Section 5's type 71 comes at 800, before its window opens at 900. In section 4, a rise
// by frame 1600 lets both gated column sets come, while a rise between 1601 and 1900 lets only the
// second come. Each clear frame ends its window, so no flag passes on. Boss 105 comes at (192,
// -64) on frame 30, and conversation 10 follows its fall.
constexpr SectionScript kSections[] = {
    WavesSection(kSection1, {1200, 1900, 1900}),
    TimedSection(kSection2),
    TimedSection(kSection3),
    WavesSection(kSection4, {1380, 2100, 2100}),
    WavesSection(kSection5, {900, 1800, 1800}),
    PreBossConversation(9),              // section 6 (10 frames)
    BossSection(105, 30, 192, -64, 10),  // section 7
};

}  // namespace

// Seven sections, read through SectionOf(5, n) as kSections[n - 1]. PreBossConversation(9) at
// index 5 is therefore section 6, and the boss at index 6 is section 7. The count has to equal the
// array's length, since SectionOf checks sections against it and no other bound.
constexpr StageScriptTable Stage5Script = {kSections, 7};
