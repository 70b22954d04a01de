#pragma once
#include "Dsp.h"

// The songs and the two background loops: stereo, written a few seconds past
// their loop length; the caller folds that tail into the start.
namespace soundgen {

void SongSearch(Signal& s, Rng& rng);  // slot 0: the lights are on, find the tapes
void SongArcade(Signal& s, Rng& rng);  // slot 1: the machines come alive
void SongHalls(Signal& s, Rng& rng);   // slot 2: wandering the building
void SongMenu(Signal& s, Rng& rng);    // slot 3: the main menu
void SongHunt(Signal& s, Rng& rng);    // slot 4: she is hunting
void AmbienceBuilding(Signal& s, Rng& rng);  // channel A: wind and the old building settling
void AmbienceRain(Signal& s, Rng& rng);      // channel B: rain on the roof, far thunder

}  // namespace soundgen
