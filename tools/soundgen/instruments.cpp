/*
 * Builds the fixed preset Timbre values that songs start from. Each function default-constructs a
 * Timbre, overrides only the fields that give it its character, and returns it by value, so a
 * caller can adjust its copy without changing the preset. Fields a preset leaves alone keep
 * whatever defaults Timbre declares. The presets share no state and can be called in any order.
 */
#include "tools/soundgen/instruments.h"

namespace soundgen {

Timbre BrassLead() {
  Timbre t;
  t.wave = Wave::kSaw;
  t.unison = 3;
  t.detuneCents = 14.0f;
  t.width = 0.3f;
  // amp always holds four values; the lead and pad presets keep a non-zero third value, while
  // PluckArp and BellArp set it to 0.
  t.amp = {0.02f, 0.3f, 0.8f, 0.12f};
  t.cutoff = 1500.0f;
  t.envCutoff = 3500.0f;
  t.filterDecay = 0.18f;
  t.resonance = 1.0f;
  t.vibratoDepth = 0.18f;
  t.vibratoRate = 5.6f;
  t.vibratoDelay = 0.22f;
  t.gain = 0.55f;
  return t;
}

Timbre SquareLead() {
  Timbre t;
  t.wave = Wave::kSquare;
  t.unison = 2;
  t.detuneCents = 8.0f;
  t.width = 0.2f;
  t.pulseWidth = 0.32f;
  t.pulseWobble = 0.08f;
  t.amp = {0.008f, 0.25f, 0.75f, 0.1f};
  t.cutoff = 2600.0f;
  t.envCutoff = 2000.0f;
  t.filterDecay = 0.12f;
  t.vibratoDepth = 0.15f;
  t.vibratoRate = 5.8f;
  t.gain = 0.45f;
  return t;
}

Timbre FluteLead() {
  Timbre t;
  t.wave = Wave::kTriangle;
  t.unison = 2;
  t.detuneCents = 6.0f;
  t.width = 0.2f;
  t.noiseLevel = 0.08f;
  t.noiseDecay = 0.08f;
  t.amp = {0.06f, 0.4f, 0.85f, 0.2f};
  t.cutoff = 3000.0f;
  t.vibratoDepth = 0.14f;
  t.vibratoRate = 5.0f;
  t.vibratoDelay = 0.3f;
  t.gain = 0.8f;
  return t;
}

Timbre PluckArp() {
  Timbre t;
  t.wave = Wave::kSaw;
  t.unison = 2;
  t.detuneCents = 10.0f;
  t.width = 0.6f;
  // The third amp value is 0 here. envCutoff is five times cutoff (4500 against 900), and
  // filterDecay is short at 0.07.
  t.amp = {0.002f, 0.12f, 0.0f, 0.08f};
  t.cutoff = 900.0f;
  t.envCutoff = 4500.0f;
  t.filterDecay = 0.07f;
  t.resonance = 1.2f;
  t.gain = 0.5f;
  return t;
}

Timbre BellArp() {
  Timbre t;
  t.wave = Wave::kFm;
  t.fmRatio = 3.5f;
  t.fmIndex = 3.0f;
  t.fmSustain = 0.1f;
  t.fmDecay = 0.15f;
  t.amp = {0.002f, 0.35f, 0.0f, 0.3f};
  // BellArp is the only preset in this file that turns filtering off, and its gain of 1.0 is the
  // highest of them all.
  t.filtered = false;
  t.gain = 1.0f;
  return t;
}

Timbre ElectricPiano() {
  Timbre t;
  t.wave = Wave::kFm;
  t.fmRatio = 1.0f;
  t.fmIndex = 1.8f;
  t.fmSustain = 0.15f;
  t.fmDecay = 0.4f;
  t.unison = 2;
  t.detuneCents = 5.0f;
  t.width = 0.4f;
  t.amp = {0.004f, 0.9f, 0.25f, 0.35f};
  t.cutoff = 5000.0f;
  t.gain = 0.5f;
  return t;
}

Timbre WarmPad() {
  Timbre t;
  t.wave = Wave::kSaw;
  // WarmPad and ChoirPad use five unison voices, the most of any preset. WarmPad's 22-cent detune
  // is also the widest.
  t.unison = 5;
  t.detuneCents = 22.0f;
  t.width = 0.9f;
  t.amp = {0.35f, 1.0f, 0.85f, 0.6f};
  t.cutoff = 1500.0f;
  t.keyTrack = 0.3f;
  t.envCutoff = 600.0f;
  t.filterDecay = 0.8f;
  t.gain = 0.22f;
  return t;
}

Timbre DarkPad() {
  Timbre t;
  t.wave = Wave::kSquare;
  t.unison = 4;
  t.detuneCents = 16.0f;
  t.width = 0.8f;
  t.pulseWidth = 0.4f;
  t.pulseWobble = 0.15f;
  // The second amp value of 1.5 is the largest of any preset. The gain of 0.08 is the smallest,
  // across four detuned pulse voices.
  t.amp = {0.6f, 1.5f, 0.8f, 0.9f};
  t.cutoff = 700.0f;
  t.keyTrack = 0.2f;
  t.gain = 0.08f;
  return t;
}

Timbre ChoirPad() {
  Timbre t;
  t.wave = Wave::kTriangle;
  t.unison = 5;
  t.detuneCents = 18.0f;
  t.width = 0.9f;
  // noiseLevel is set explicitly to 0 here, unlike FluteLead's 0.08.
  t.noiseLevel = 0.0f;
  t.amp = {0.5f, 1.0f, 0.9f, 0.8f};
  t.cutoff = 2600.0f;
  t.vibratoDepth = 0.08f;
  t.vibratoRate = 4.5f;
  t.vibratoDelay = 0.4f;
  t.gain = 0.2f;
  return t;
}

Timbre ChordStab() {
  Timbre t;
  t.wave = Wave::kSaw;
  t.unison = 3;
  t.detuneCents = 16.0f;
  t.width = 0.7f;
  t.amp = {0.003f, 0.12f, 0.3f, 0.08f};
  t.cutoff = 1200.0f;
  t.envCutoff = 3500.0f;
  t.filterDecay = 0.08f;
  t.gain = 0.2f;
  return t;
}

Timbre DriveBass() {
  Timbre t;
  t.wave = Wave::kSaw;
  t.unison = 2;
  t.detuneCents = 6.0f;
  t.subLevel = 0.5f;
  t.amp = {0.003f, 0.2f, 0.7f, 0.05f};
  t.cutoff = 380.0f;
  t.keyTrack = 0.6f;
  t.envCutoff = 1400.0f;
  t.filterDecay = 0.07f;
  t.resonance = 1.0f;
  t.drive = 0.5f;
  t.gain = 0.6f;
  return t;
}

Timbre AcidBass() {
  Timbre t;
  t.wave = Wave::kSaw;
  t.subLevel = 0.3f;
  t.amp = {0.002f, 0.15f, 0.6f, 0.04f};
  t.cutoff = 300.0f;
  t.keyTrack = 0.5f;
  t.envCutoff = 2500.0f;
  t.filterDecay = 0.09f;
  // A resonance of 4.0 is the highest of any preset. No unison is set, so this one keeps the
  // Timbre default.
  t.resonance = 4.0f;
  t.drive = 1.0f;
  t.gain = 0.45f;
  return t;
}

Timbre GrowlBass() {
  Timbre t;
  t.wave = Wave::kSquare;
  t.unison = 2;
  t.detuneCents = 10.0f;
  t.pulseWidth = 0.45f;
  t.subLevel = 0.6f;
  t.amp = {0.003f, 0.3f, 0.8f, 0.05f};
  t.cutoff = 500.0f;
  t.keyTrack = 0.5f;
  t.envCutoff = 1200.0f;
  t.filterDecay = 0.1f;
  t.resonance = 1.2f;
  // A drive of 2.5 is the strongest in the palette; DriveBass uses 0.5 and AcidBass 1.0.
  t.drive = 2.5f;
  t.gain = 0.5f;
  return t;
}

Timbre SubBass() {
  Timbre t;
  t.wave = Wave::kTriangle;
  // subLevel and keyTrack are both set explicitly to 0, so this preset adds no sub oscillator and
  // its cutoff does not follow the note.
  t.subLevel = 0.0f;
  t.amp = {0.01f, 0.5f, 0.8f, 0.12f};
  t.cutoff = 600.0f;
  t.keyTrack = 0.0f;
  t.gain = 0.45f;
  return t;
}

}  // namespace soundgen
