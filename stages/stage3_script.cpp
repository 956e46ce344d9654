// Stage 3. Enemy types 12, 22, 26, 27, 31, 62, 71; boss 103.
#include "stages/stage_tables.h"

namespace {

// Eight enemies down one column. Column(x, -32, -224) gives y = -32, -64, ..., -224, seven points
// 32 apart, and At(x, -260) adds an eighth 36 past the seventh rather than 32. ColumnTo260(48)
// thus spawns (48, -32) through (48, -224), then (48, -260).
constexpr SpawnList ColumnTo260(int x) { return Column(x, -32, -224) + At(x, -260); }

// Section 1 (1200 frames)
constexpr StageEvent kSection1[] = {
    {240, 26, ColumnTo260(48)},
    {360, 26, ColumnTo260(336)},
    {480, 26, ColumnTo260(48) + ColumnTo260(112)},
    {600, 26, ColumnTo260(336) + ColumnTo260(272)},
    {780, 12, At(16, -32) + At(368, -32)},
    {780, 26, At(48, -32) + At(80, -64) + At(112, -96) + At(80, -128) + At(48, -160) + At(80, -192) +
                  At(112, -224) + At(80, -260)},
    {900, 12, At(16, -32) + At(368, -32)},
    {900, 26, At(336, -32) + At(304, -64) + At(272, -96) + At(304, -128) + At(336, -160) + At(304, -192) +
                  At(272, -224) + At(304, -260)},
    {1020, 12, At(16, -32) + At(368, -32)},
    {1080, 12, At(16, -32) + At(368, -32)},
};

// Section 2 (1200 frames), with extra waves: window 60 to 700, flag cleared on 800
constexpr StageEvent kSection2[] = {
    {60, 62, At(192, -32)},
    {240, 26, ColumnTo260(80), kGated},
    {360, 27, Row(336, 416, 640), kGated},
    {480, 26, ColumnTo260(304), kGated},
    {600, 27, Row(336, -32, -256), kGated},
    {900, 31, At(16, -32) + At(48, -64) + At(80, -32)},
    {960, 31, At(304, -32) + At(336, -64) + At(368, -32)},
    {1080, 22, Row(-32, 80, 144)},
    {1110, 22, Row(-32, 176, 240)},
};

// Section 3 (1500 frames), with extra waves: window 900 to 1400, flag cleared on 1400
constexpr StageEvent kSection3[] = {
    {60, 71, At(96, -48) + At(288, -48)},
    {1200, 26, Line(16, -32, 112, -128) + Line(16, -160, 80, -224) + At(112, -260), kGated},
    {1320, 26, Line(368, -32, 272, -128) + Line(368, -160, 304, -224) + At(272, -260), kGated},
};

// Section 4 (2800 frames), with extra waves: window 1440 to 2000, flag cleared on 2000
constexpr StageEvent kSection4[] = {
    {60, 12, At(16, -32) + At(368, -32) + At(16, 512) + At(368, 512)},
    {120, 62, At(96, -32) + At(288, -32)},
    {240, 12, At(16, 512) + At(368, 512)},
    {300, 12, At(16, 512) + At(368, 512)},
    {480, 12, At(16, -32) + At(368, -32)},
    {540, 12, At(16, -32)},
    {570, 12, At(16, -32)},
    {600, 12, At(16, -32)},
    {840, 62, At(192, -32)},
    {960, 26, ColumnTo260(80)},
    {1240, 26, ColumnTo260(304)},
    {1500, 26, Column(80, -32, -128) + Column(48, -160, -224) + At(48, -260), kGated},
    {1620, 26, Column(304, -32, -128) + Column(336, -160, -224) + At(336, -260), kGated},
    {1780, 26, ColumnTo260(112) + ColumnTo260(272), kGated},
    {1870, 26, ColumnTo260(48) + ColumnTo260(336), kGated},
    {2100, 22, Line(48, -32, 144, -128)},
    {2130, 22, Line(208, -32, 304, -128)},
    {2160, 22, Line(16, -32, 112, -128)},
    {2190, 22, Line(336, -32, 240, -128)},
    {2280, 22, Row(-32, 16, 368)},
    {2310, 22, Row(-32, 16, 368)},
    {2340, 22, Row(-32, 16, 368)},
    {2400, 22, Line(176, -32, 16, -192) + Line(208, -32, 368, -192)},
    {2460, 22, Line(176, -32, 16, -192) + Line(208, -32, 368, -192)},
};

// Each window reads {first, last, clearFrame}. In section 2 the flag can rise on any frame from 60
// to 700 on which the field is empty. The type 62 enemy spawned on frame 60 comes before that
// frame's test and counts against it. Once up, the flag stays up until frame 800, so every gated
// wave due on or after the frame of the rise comes, and one due earlier is skipped. Sections 3 and
// 4 clear on their last window frame, after its test, so no flag is carried on. Boss 103 comes at
// (192, -64) on frame 30, and conversation 6 follows its fall.
constexpr SectionScript kSections[] = {
    TimedSection(kSection1),
    WavesSection(kSection2, {60, 700, 800}),
    WavesSection(kSection3, {900, 1400, 1400}),
    WavesSection(kSection4, {1440, 2000, 2000}),
    PreBossConversation(5),             // section 5 (10 frames)
    BossSection(103, 30, 192, -64, 6),  // section 6
};

}  // namespace

// Six sections, so SectionOf(3, n) returns kSections[n - 1] for n from 1 to 6 and nullptr past
// that. Past section 6 only the clock and the scroll run.
constexpr StageScriptTable Stage3Script = {kSections, 6};
