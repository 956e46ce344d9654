// The title scene: the title pages, the configuration and key pages, until a game starts
// or the player leaves.
#pragma once

// Runs the title's frame loop; returns once Scene names the next scene, or when the loop
// may not go on.
void TitleScene();
