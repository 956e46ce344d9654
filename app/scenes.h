// The top-level scenes the scene loop runs. Each runs its own frame loop and returns
// once it has set Scene to the next scene, or when its loop may not go on.
#pragma once

void TitleScene();
void SelectScene();
void PlayScene();
void EndingScene();
