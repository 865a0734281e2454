/*
 * Logs the window and library calls without opening a window. InitLibrary, ClearDrawTarget,
 * PumpWindowMessages and ShowQuestionBox answer what the test has set in the shared state; the
 * rest answer 0.
 */
#include "platform/window.h"

#include <string>

#include "platform/fake/fake_platform.h"

using fake::Record;

// The title must not be null, as it is joined to a string.
int SetWindowTitle(const char* title) { Record(std::string("SetWindowTitle ") + title); return 0; }
int ChangeWindowMode(int windowed) { Record("ChangeWindowMode " + std::to_string(windowed)); return 0; }
int SetWindowResizable(int a, int b) {
    Record("SetWindowResizable " + std::to_string(a) + " " + std::to_string(b));
    return 0;
}
int EnableLogFile(int on) { Record("EnableLogFile " + std::to_string(on)); return 0; }
int InitLibrary() { Record("InitLibrary"); return fake::initResult; }
int SetScreenMode(int w, int h, int bits, int hz) {
    Record("SetScreenMode " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(bits) + " " +
           std::to_string(hz));
    return 0;
}
int SetColorKey(int r, int g, int b) {
    Record("SetColorKey " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
    return 0;
}
int ClearDrawTarget() { Record("ClearDrawTarget"); return fake::clearResult; }
int PumpWindowMessages() {
    Record("PumpWindowMessages");
    // Once set, the flag answers -1 on each pump until the test clears it or calls Reset.
    return fake::windowClosed ? -1 : 0;
}
int PresentScreen() {
    Record("PresentScreen");
    // Counted with logging off too, so a long run's frames can be followed without a growing log.
    ++fake::presentCount;
    return 0;
}
int SelectDrawTarget(int target) { Record("SelectDrawTarget " + std::to_string(target)); return 0; }
int ClearScreen() { Record("ClearScreen"); return 0; }
int EndLibrary() {
    Record("EndLibrary");
    ++fake::libraryEnded;
    return 0;
}
bool ShowQuestionBox(const char* text, const char* caption) {
    // Neither text nor caption may be null.
    Record(std::string("ShowQuestionBox ") + text + " " + caption);
    return fake::questionAnswer;
}
