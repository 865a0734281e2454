// The opening and ending slide shows, driven by their scripts, and the title fly-in.
#pragma once
#include <cstdint>

// Where the slide show stands in its script and how far its pictures have faded.
struct CutsceneStateRecord {
    int16_t picture;
    int16_t effect;
    int16_t fade;
    int16_t nextFrame;
    int16_t duration;
    int16_t recordIndex;
    int16_t musicCount;
    int16_t overlayFade;
    int16_t fadeStep;
};
extern CutsceneStateRecord CutsceneState;

// Heights and zooms of the fly-in's pictures.
struct FlyInStateRecord {
    int16_t riseY;
    int16_t frontY;
    int16_t backY;
    int16_t haloZoom;
    int16_t logoZoom;
    int16_t logoSpeed;
    int16_t logoRise;
};
extern FlyInStateRecord FlyInState;

void UpdateOpening();
void DrawOpening();
void UpdateEnding();
void DrawEnding();
void UpdateTitleFlyIn();
void DrawTitleIntro();
