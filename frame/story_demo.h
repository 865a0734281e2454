// The dialogue scenes before stages 3 and 6 and after the last stage.
#pragma once
#include <cstdint>

// Portrait slots 0 to 3; entry 4 is the closing demo's extra digit.
constexpr int kDemoSlotEntries = 5;
constexpr int kDemoCharacterCount = 6;
constexpr int kDemoTextLineCount = 3;
constexpr int kDemoTextLineSize = 64;

// Character, expression and fade of each slot; who speaks; the page's three lines.
extern int16_t DemoPortrait[kDemoSlotEntries];
extern int16_t DemoExpression[kDemoSlotEntries];
extern int16_t DemoFade[kDemoSlotEntries];
extern int16_t DemoSpeaker;
extern char DemoTextLines[kDemoTextLineCount][kDemoTextLineSize];

// Per character: where its expression lies on its portrait, and the expression that sends it away.
extern const int16_t DemoExpressionX[kDemoCharacterCount];
extern const int16_t DemoExpressionY[kDemoCharacterCount];
extern const int16_t DemoAbsentCode[kDemoCharacterCount];
// x of slots 0 to 3: row 0 before stages 3 and 6, row 1 the closing demo.
extern const int16_t DemoSlotX[2][4];

// Update and draw step of the story-demo scene.
void UpdateStoryDemo();
void DrawDemoScene();
