// The panel right of the play field and the gauges over it.
#pragma once

// The barrier and charge gauges and the boss bar. Does nothing until the weapons exist.
void DrawGauges();

// The frame picture around the play field. The panel's texts and numbers come with the
// score.
void DrawHud();
