// The ship's weapons as the play frame uses them.
#pragma once

// Drains the raised barrier and refills the lowered one. Does nothing until the weapons
// exist.
void UpdateBarrierGauge();

// Draws the live TYPE-B shots. Does nothing until the weapons exist.
void DrawPlayerShots();

// Sub weapon, blade and barrier input, in that order. Does nothing until the weapons exist.
void HandleWeaponInput();
