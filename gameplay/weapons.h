// The ship's weapons: the blade (main weapon), the sub weapon (TYPE-A charge beam or
// TYPE-B shots) and the barrier with its gauge.
#pragma once

// Drains the raised barrier and refills the lowered one, once per unfrozen frame.
void UpdateBarrierGauge();

// Draws the live TYPE-B shots.
void DrawPlayerShots();

// Sub weapon, blade and barrier input, in that order.
void HandleWeaponInput();

// A fresh TYPE-B shot flying straight up from (x, y); nothing when the pool is full.
void CreatePlayerShot(float x, float y, float speed);

// Every enemy may be hit again by the next slash or beam.
void ClearBladeHits();

constexpr int kFullCharge = 60;
constexpr int kBarrierGaugeFull = 200;
constexpr int kBarrierRaiseMinimum = 50;
