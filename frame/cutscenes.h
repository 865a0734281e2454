// The opening and ending slide shows, driven by their scripts, and the title fly-in.
#pragma once
#include <cstdint>

// Where the slide show stands in its script and how far its pictures have faded. The frame and
// record counters are 32 bits wide so that a long script can neither stall on a wrapped frame
// number nor start the music a second time.
struct CutsceneStateRecord {
    int16_t picture;
    int16_t effect;
    int16_t fade;
    int32_t nextFrame;
    int16_t duration;
    int32_t recordIndex;
    int32_t musicCount;
    // Climbs from below zero and is drawn no lower than 0, so it trails fade by 16 frames.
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

// A script's number as atoi reads it (leading blanks, a sign, then digits up to the first other
// character), saturating at the int range instead of overflowing.
int32_t ParseScriptNumber(const char* text);
// The next line of the open scene script as such a number, kept in 16 bits; false, with value
// unchanged, at the end of the script.
bool ReadScriptNumber(int16_t& value);
// Passes over the next line; false at the end of the script.
bool SkipScriptLine();
