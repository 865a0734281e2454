#include "frame/cutscenes.h"

CutsceneStateRecord CutsceneState = {};
FlyInStateRecord FlyInState = {};

void UpdateOpening() {
    // Stand-in until this lands.
}

void DrawOpening() {
    // Stand-in until this lands.
}

void UpdateEnding() {
    // Stand-in until this lands.
}

void DrawEnding() {
    // Stand-in until this lands.
}

void UpdateTitleFlyIn() {
    // Stand-in until this lands.
}

void DrawTitleIntro() {
    // Stand-in until this lands.
}
