// Stage 3's scenery props: a still picture, and a left and a right piece that go once region B is cleared.
#pragma once
#include <cstdint>

void InitStage3Prop(int16_t slot);
void UpdateStage3PropA(int16_t slot);
void UpdateStage3PropLeft(int16_t slot);
void UpdateStage3PropRight(int16_t slot);
