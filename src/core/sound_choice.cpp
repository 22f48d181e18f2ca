/*
 * Keeps the sound choice as one stored number, 1 or 0, defaulting to on.
 */
#include "core/sound_choice.h"

using namespace sound_choice;

bool load_sound_choice(Store& store) { return store.read(kFile, kSection, kKey, 1) != 0; }

bool save_sound_choice(Store& store, bool on) { return store.write(kFile, kSection, kKey, on ? 1 : 0); }
