#pragma once
// The instrument set shared by the effects and the music, so they sound like one game.
#include "tools/soundgen/synth.h"

namespace soundgen {

Instrument marimba();           // warm struck bar
Instrument chime();             // glassy bell with inharmonic partials
Instrument musicBox();          // small bright tine
Instrument pluck();             // soft plucked string
Instrument brass();             // mellow horn for the fanfare
Instrument pad();               // slow detuned chord bed
Instrument bass();              // round bass
Instrument metal();             // small metal plate: clinks and locks
Instrument thump(float glide);  // sliding sine: falling for thuds and kicks, rising for pops

}  // namespace soundgen
