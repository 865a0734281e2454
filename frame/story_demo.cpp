#include "frame/story_demo.h"

int16_t DemoPortrait[kDemoSlotEntries] = {};
int16_t DemoExpression[kDemoSlotEntries] = {};
int16_t DemoFade[kDemoSlotEntries] = {};
int16_t DemoSpeaker = 0;
char DemoTextLines[kDemoTextLineCount][kDemoTextLineSize] = {};

const int16_t DemoExpressionX[kDemoCharacterCount] = {79, 65, 87, 61, 77, 68};
const int16_t DemoExpressionY[kDemoCharacterCount] = {35, 162, 36, 21, 44, 61};
// Character 1 never leaves.
const int16_t DemoAbsentCode[kDemoCharacterCount] = {8, -99, 6, 6, 8, 6};
const int16_t DemoSlotX[2][4] = {{-20, 168, 366, 0}, {-80, 50, 190, 392}};

void UpdateStoryDemo() {
    // Stand-in until this lands.
}

void DrawDemoScene() {
    // Stand-in until this lands.
}
