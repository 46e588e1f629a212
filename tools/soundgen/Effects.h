#pragma once

#include "Synth.h"

#include <string>
#include <vector>

// One sound effect of the game: the file name it is written under and its samples.
struct Effect {
    std::string file;
    Signal signal;
};

// Every effect, synthesised and normalised, in a fixed order.
std::vector<Effect> allEffects();
