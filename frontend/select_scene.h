// The select scene: choosing the sub weapon and the ship's style before a game.
#pragma once

// Runs the select screen's frame loop; returns once Scene names the next scene, or when
// the loop may not go on.
void SelectScene();
