// Every contact of the frame: bullets against the ship, weapons against enemies.
#pragma once

// Does nothing until the weapons and enemies exist.
void ResolveCollisions();
