// What every overlay frame shares.
#pragma once

// The top of an overlay frame: false when the loop must end. Otherwise the frame has begun:
// the play field is black and the side panel drawn.
bool BeginOverlayFrame(const char* loopName);

// The end of an overlay frame: Esc ends the program, then the frame is shown.
void EndOverlayFrame();

// The whole off-screen picture black, as a game hands over to another scene.
void FillScreenBlack();

// Music stopped for good: a later resume must not bring this track back.
void StopMusicForGood();
