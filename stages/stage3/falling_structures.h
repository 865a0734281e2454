// Stage 3's two falling structures, which turn train B's fall into the opening of the way on:
// A drops once region B is cleared and opens region A; B drops once region A is open and
// releases the left camera lock.
#pragma once
#include <cstdint>

void UpdateStage3FallingStructureA(int16_t slot);
void UpdateStage3FallingStructureB(int16_t slot);
