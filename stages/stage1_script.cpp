// Stage 1. Enemy types 11, 21, 26, 27, 41, 51, 61; boss 101.
#include "stages/stage_tables.h"

namespace {

// Section 1 (1100 frames)
constexpr StageEvent kSection1[] = {
    {240, 26, Column(80, -32, -128)},
    {420, 26, Column(304, -32, -128)},
    {600, 26, Column(80, -32, -128) + Column(304, -32, -128)},
    {780, 26, Column(80, -32, -128) + Column(304, -32, -128)},
    {840, 26, Column(112, -32, -128) + Column(272, -32, -128)},
};

// Section 2 (1300 frames)
constexpr StageEvent kSection2[] = {
    {60, 11, At(48, -64) + At(80, -32) + At(112, -64)},
    {180, 11, At(272, -64) + At(304, -32) + At(336, -64)},
    {300, 41, At(192, -32)},
    {420, 26, Column(80, -32, -128)},
    {600, 26, Column(48, -32, -128)},
    {780, 21, Line(48, -32, 144, -128)},
    {900, 21, Line(272, -32, 176, -128)},
    {1020, 41, At(96, -32) + At(160, -96)},
    {1020, 21, Line(368, -32, 272, -128)},
};

// Section 3 (800 frames)
constexpr StageEvent kSection3[] = {
    {60, 27, Row(272, -32, -128) + Row(272, 416, 512)},
    {180, 61, At(96, -32) + At(288, -32)},
    {640, 21, At(16, -32) + At(48, -64) + At(144, -96) + At(176, -128) + At(208, -160) + At(240, -192) +
                  At(336, -224) + At(368, -256)},
};

// Section 4 (1100 frames)
constexpr StageEvent kSection4[] = {
    {60, 51, At(288, -32) + At(352, -64)},
    {120, 51, At(96, -32) + At(160, -64)},
    {150, 21, Line(48, -32, 144, -128)},
    {180, 41, At(64, -32) + At(320, -32)},
    {300, 61, At(192, -32)},
    {360, 27, Row(336, -32, -128)},
    {420, 27, Row(240, 416, 512)},
};

// SectionOf returns entry section - 1, so this order is the order the stage plays. Sections 1 to 4
// fire only ungated events, and these tables hold no others. Section 5 removes every enemy and
// enemy bullet on its frame 10, tells conversation 1 and starts kBossMusic. Section 6 spawns boss
// type 101 at (192, -128) on its frame 60. It tells conversation 2 once, when the stage-clear
// counter reaches 59, and never calls CheckSectionEnd.
constexpr SectionScript kSections[] = {
    TimedSection(kSection1),
    TimedSection(kSection2),
    TimedSection(kSection3),
    TimedSection(kSection4),
    PreBossConversation(1),        // section 5 (10 frames)
    BossSection(101, 60, 192, -128, 2),  // section 6
};

}  // namespace

// The 6 has to equal the length of kSections, since SectionOf indexes the array up to this count.
// The extern declaration in stage_tables.h gives this constexpr object the external linkage
// TableOf needs to reach it.
constexpr StageScriptTable Stage1Script = {kSections, 6};
