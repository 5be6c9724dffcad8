/*
 * Counts open PlotsKeptOffScreen scopes in one file-level counter; active() stays true until the
 * outermost scope ends.
 */
#include "sandrill/ui/plots/PlotsKeptOffScreen.h"

namespace sandrill {

namespace {
int s_depth = 0;
} // namespace

PlotsKeptOffScreen::PlotsKeptOffScreen() { ++s_depth; }

PlotsKeptOffScreen::~PlotsKeptOffScreen() { --s_depth; }

bool PlotsKeptOffScreen::active() { return s_depth > 0; }

} // namespace sandrill
