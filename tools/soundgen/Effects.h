#pragma once
#include "Dsp.h"

// The one-shot sounds: numbered effects, doors and the mine. Each writes into
// a silent mono signal of its planned length; the caller normalises it.
namespace soundgen {

void ArcadeSurge(Signal& s, Rng& rng);
void Pickup(Signal& s, Rng& rng);
void SwitchClick(Signal& s, Rng& rng);
void ScareHit(Signal& s, Rng& rng);
void Summon(Signal& s, Rng& rng);
void SpareHum(Signal& s, Rng& rng);
void ScareScream(Signal& s, Rng& rng);
void Spotted(Signal& s, Rng& rng);
void ScareBoom(Signal& s, Rng& rng);
void ScareBreath(Signal& s, Rng& rng);
void LaughLow(Signal& s, Rng& rng);
void LaughHigh(Signal& s, Rng& rng);
void GhostWail(Signal& s, Rng& rng);
void HeartPickup(Signal& s, Rng& rng);
void ButtonPress(Signal& s, Rng& rng);
void ReturnDrone(Signal& s, Rng& rng);
void FreedomBells(Signal& s, Rng& rng);
void AlarmBuzz(Signal& s, Rng& rng);
void LightsHum(Signal& s, Rng& rng);
void DoorOpen(Signal& s, Rng& rng);
void DoorLocked(Signal& s, Rng& rng);
void MineExplosion(Signal& s, Rng& rng);

// Building blocks shared with the music.
// An FM bell: carrier `freq`, inharmonic modulator, decaying brightness.
void Bell(Signal& s, double start, float freq, float gain, float decay, float pan = 0.0f);
// A wooden creak: stick-slip pulses through the resonances of a plank.
void Creak(Signal& s, Rng& rng, double start, double length, float lowHz, float highHz, float gain);

}  // namespace soundgen
