// The synthesizer's instrument palette. Songs start from these and adjust to taste.
#pragma once

#include "tools/soundgen/synth_voice.h"

namespace soundgen {

Timbre BrassLead();     // bright detuned saws that open up, with a singing vibrato
Timbre SquareLead();    // hollow pulse lead
Timbre FluteLead();     // soft triangle with breath
Timbre PluckArp();      // short plucked saw for arpeggios
Timbre BellArp();       // glassy FM bell
Timbre ElectricPiano(); // soft FM keys
Timbre WarmPad();       // wide, slow saw ensemble
Timbre DarkPad();       // low, closed, moving pulse ensemble
Timbre ChoirPad();      // airy vowel-like pad
Timbre ChordStab();     // short bright chord hits
Timbre DriveBass();     // saw with a sub, punchy filter
Timbre AcidBass();      // resonant squelch
Timbre GrowlBass();     // distorted square
Timbre SubBass();       // round and deep

}  // namespace soundgen
