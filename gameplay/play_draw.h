// The play frame's drawing, in its one order, for the play scene and for the tools that
// show or time the same frame.
#pragma once

// The pieces of the drawing, in the order they are drawn.
enum class PlayDrawPiece { Background, Enemies, Effects, Bullets, GaugesAndHud };

// Draws the field and the HUD into the off-screen image, cleared first: the background
// and the ship's shots, enemies under the effects, effects under the ship, enemies and the
// ship, effects over the ship, enemy bullets, the gauges and the HUD. The ship is drawn
// only while alive. `afterPiece`, when given, is called after each piece (the benchmark
// times them).
void DrawPlayField(void (*afterPiece)(PlayDrawPiece) = nullptr);
