// Hooks whose work is built with the font code, which replaces each of them
// here.
#include "entry/pending_hooks.h"

void DrvDestroyFont(FONTOBJ*) {}
