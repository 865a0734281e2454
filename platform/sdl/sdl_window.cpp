#include <fcntl.h>
#include <cstdio>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/sdl/sdl_internal.h"
#include "platform/window.h"

namespace sdl_backend {
SDL_Window* window = nullptr;
}  // namespace sdl_backend

using namespace sdl_backend;

namespace {
std::string title = "";
bool windowed = false;
bool resizable = false;
bool closed = false;
// The one-copy rule: an advisory lock on the working folder itself, so that nothing is
// written and copies in other folders (parallel tests) run side by side.
int folderLock = -1;

bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

bool Headless() { return IsHeadlessDriver(SDL_GetCurrentVideoDriver()); }

void ReleaseFolderLock() {
    if (folderLock >= 0) close(folderLock);
    folderLock = -1;
}

// Closes the window and SDL and lets go of the folder.
void CloseWindowAndSdl() {
    StopPresenter();
    StopFrame();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    SDL_Quit();
    ReleaseFolderLock();
}

// A start-up that fails half way leaves nothing behind: no window, no lock.
int FailInit() {
    CloseWindowAndSdl();
    return -1;
}

// Handles one event; returns false when it asks the program to end.
bool HandleEvent(const SDL_Event& e, bool& active) {
    switch (e.type) {
        case SDL_QUIT:
            closed = true;
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closed = true;
                    return false;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    active = false;
                    ReleaseAllKeys();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    active = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            HandleInputEvent(e);
            break;
    }
    return true;
}
}  // namespace

int SetWindowTitle(const char* text) {
    title = text ? text : "";
    if (window) SDL_SetWindowTitle(window, title.c_str());
    return 0;
}

int ChangeWindowMode(int flag) {
    windowed = flag != 0;
    return 0;
}

int SetWindowResizable(int flag, int) {
    resizable = flag != 0;
    return 0;
}

int EnableLogFile(int) { return 0; }

int InitLibrary() {
    // SDL first, so that a close request (SIGTERM included) is an event from here on.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        return FailInit();
    folderLock = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderLock < 0 || flock(folderLock, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "tolvarin: this folder is in use by another copy of the game\n");
        return FailInit();
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (windowed && resizable) flags |= SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                              kScreenHeight, flags);
    if (!window) return FailInit();
    if (!StartFrame() || !StartPresenter()) return FailInit();
    // After the presenter, whose renderer may have made the window anew.
    SDL_PumpEvents();
    MatchFullScreenToTheRealWindow();
    // Without a sound device the game runs silent.
    InitAudio();
    InitInput();
    ResetDrawState();
    return 0;
}

int SetScreenMode(int, int, int, int) { return 0; }

// The colour key is magenta for every picture; pictures carry it as alpha from loading on.
int SetColorKey(int, int, int) { return 0; }

int ClearDrawTarget() {
    if (!FrameStarted()) return -1;
    RequestClear();
    return 0;
}

int PumpWindowMessages() {
    if (closed) return -1;
    static bool active = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!HandleEvent(e, active)) return -1;
    }
    // In the background the game stands still until it is brought back or closed.
    if (!active && !Headless()) {
        PauseAudio(true);
        while (!active) {
            if (SDL_WaitEventTimeout(&e, 100) && !HandleEvent(e, active)) {
                PauseAudio(false);
                return -1;
            }
        }
        PauseAudio(false);
    }
    UpdateAudio();
    return 0;
}

int PresentScreen() { return PresentFrame(); }

int SelectDrawTarget(int) { return FrameStarted() ? 0 : -1; }

int ClearScreen() {
    if (!FrameStarted()) return -1;
    RequestClear();
    ResetDrawState();
    return 0;
}

int EndLibrary() {
    CloseAllReadFiles();
    ShutdownAudio();
    ShutdownText();
    ShutdownPictures();
    ShutdownInput();
    CloseWindowAndSdl();
    return 0;
}

bool ShowQuestionBox(const char* text, const char* caption) {
    // A headless run has nobody to answer: the box would wait for ever on any display there is.
    if (IsHeadlessDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER))) return false;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = caption;
    box.message = text;
    box.numbuttons = 2;
    box.buttons = buttons;
    int answer = -1;
    // No display, or a box closed without an answer, counts as No.
    if (SDL_ShowMessageBox(&box, &answer) != 0) return false;
    return answer == 1;
}
