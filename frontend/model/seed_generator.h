// The front-end's pseudo-random generator, which draws the seed of a random
// initial state. It is never seeded, so every run of the program draws the
// same sequence.
#pragma once

namespace tarsel {

// The next value in [0, 1).
double NextRandom();
// Starts the sequence again from its beginning (for tests).
void RestartRandom();

// The seed written for a random initial state: floor(r * 278332379) + 1 with
// r = NextRandom(), a whole number from 1 to 278332379.
long NextSeed();

}  // namespace tarsel
