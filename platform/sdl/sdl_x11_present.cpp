// Presenting to an X window through shared memory, with no round trip a frame.
//
// The server reads a shared picture while it executes the put (its framebuffer code copies at
// once; a GL upload takes the pixels at the call), and it executes one client's requests in
// order. So after each put a one-pixel shared picture (the fence) is filled with the
// number of that present: once the fence reads N, every put up to the N-th is done with. Two
// pictures take turns, so the one drawn into was put two presents ago and is normally long free;
// when it is not, the wait is short, and if the fence ever stops moving the server is asked
// outright (a round trip) and, should even that not show the fence, every later present asks.
//
// That the fence's store follows the put's reads in memory is what the processor's ordering
// gives on x86 (a store is never seen before the loads ahead of it); on other processors SDL's
// way, which waits for the server's answer, is kept.
#include "platform/sdl/sdl_x11_present.h"

#include "platform/sdl/sdl_internal.h"

#include <pixman.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && (defined(__x86_64__) || defined(__i386__))
#define TOLVARIN_X11_PRESENT 1
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#endif

namespace sdl_backend {

#if defined(TOLVARIN_X11_PRESENT)

namespace {

constexpr uint32_t kFenceMask = 0xFFFFFF;  // what a 24-bit pixel holds

struct SharedPicture {
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    pixman_image_t* view = nullptr;  // made with the picture, so that no present makes one
    uint32_t fenceValue = 0;  // the fence reads this once the server is done with the last put
};

Display* display = nullptr;
Window xwindow = 0;
Visual* visual = nullptr;
int depth = 0;
GC windowGc = nullptr;
bool active = false;

SharedPicture pictures[2];
int pictureW = 0, pictureH = 0;
int current = 0;  // the picture the next present draws into

XShmSegmentInfo fenceSegment{};
XImage* fenceProbe = nullptr;  // only for the pixel format check
Pixmap fencePixmap = 0;
GC fenceGc = nullptr;
uint32_t presentCount = 0;  // kept within kFenceMask
bool askEveryTime = false;  // the fence did not show what the server did: wait like SDL

uint32_t FenceNow() {
    return __atomic_load_n(reinterpret_cast<const uint32_t*>(fenceSegment.shmaddr), __ATOMIC_ACQUIRE) & kFenceMask;
}

// Whether the fence has reached v, counting round the 24-bit wrap.
bool FenceReached(uint32_t v) { return ((FenceNow() - v) & kFenceMask) < (kFenceMask + 1) / 2; }

// Requests whose errors are ours to take: everything sent between the two calls. A server that
// refuses what is asked (a server on another machine refuses to attach) answers with an error,
// which would otherwise end the program.
bool setupFailed = false;
XErrorHandler previousHandler = nullptr;
int CatchSetupError(Display*, XErrorEvent*) {
    setupFailed = true;
    return 0;
}
void BeginSetup() {
    XSync(display, False);  // errors of earlier requests go where they always went
    setupFailed = false;
    previousHandler = XSetErrorHandler(CatchSetupError);
}
bool EndSetup() {
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    return !setupFailed;
}

// A segment of the given size, attached by the server as well, or false. It is marked for
// removal at once, so that it goes away with the process whatever happens.
bool Attach(XShmSegmentInfo& s, size_t bytes, bool serverWrites) {
    s.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s.shmid < 0) return false;
    void* at = shmat(s.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        shmctl(s.shmid, IPC_RMID, nullptr);
        s = XShmSegmentInfo{};
        return false;
    }
    s.shmaddr = static_cast<char*>(at);
    s.readOnly = serverWrites ? False : True;
    BeginSetup();
    const bool sent = XShmAttach(display, &s);
    const bool attached = EndSetup() && sent;
    shmctl(s.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(s.shmaddr);
        s = XShmSegmentInfo{};
        return false;
    }
    return true;
}

void Detach(XShmSegmentInfo& s) {
    if (!s.shmaddr) return;
    // The server lets go after the requests before it; ours can go at once.
    XShmDetach(display, &s);
    shmdt(s.shmaddr);
    s = XShmSegmentInfo{};
}

void DropImage(XImage*& image) {
    if (!image) return;
    image->data = nullptr;  // shared memory, not Xlib's to free
    XDestroyImage(image);
    image = nullptr;
}

void DropPictures() {
    for (SharedPicture& p : pictures) {
        if (p.view) pixman_image_unref(p.view);
        p.view = nullptr;
        DropImage(p.image);
        Detach(p.segment);
        p.fenceValue = 0;
    }
    pictureW = pictureH = 0;
}

bool MakePictures(int w, int h) {
    DropPictures();
    for (SharedPicture& p : pictures) {
        p.image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &p.segment,
                                  static_cast<unsigned>(w), static_cast<unsigned>(h));
        if (!p.image || p.image->bits_per_pixel != 32 || p.image->bytes_per_line < w * 4 ||
            !Attach(p.segment, static_cast<size_t>(p.image->bytes_per_line) * h, false)) {
            DropPictures();
            return false;
        }
        p.image->data = p.segment.shmaddr;
        p.image->obdata = reinterpret_cast<char*>(&p.segment);
        p.view = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, reinterpret_cast<uint32_t*>(p.image->data),
                                          p.image->bytes_per_line);
        if (!p.view) {
            DropPictures();
            return false;
        }
        p.fenceValue = FenceNow();  // nothing of the new picture is with the server
    }
    pictureW = w;
    pictureH = h;
    XFlush(display);
    return true;
}

// Writes v into the fence after everything sent so far.
void SendFence(uint32_t v) {
    XSetForeground(display, fenceGc, v);
    XFillRectangle(display, fencePixmap, fenceGc, 0, 0, 1, 1);
}

// Waits until the server is done with the picture. Bounded: a fence that does not move within
// a quarter second is checked with a round trip.
void WaitUntilFree(const SharedPicture& p) {
    if (FenceReached(p.fenceValue)) return;
    XFlush(display);
    for (int i = 0; i < 2500; ++i) {
        timespec pause{0, 100000};
        nanosleep(&pause, nullptr);
        if (FenceReached(p.fenceValue)) return;
    }
    XSync(display, False);
    if (!FenceReached(p.fenceValue)) askEveryTime = true;
}

void StopAll() {
    if (!display) return;
    // What the server refused at set-up is freed as well; its errors are taken here.
    BeginSetup();
    DropPictures();
    if (fenceGc) XFreeGC(display, fenceGc);
    if (fencePixmap) XFreePixmap(display, fencePixmap);
    DropImage(fenceProbe);
    Detach(fenceSegment);
    if (windowGc) XFreeGC(display, windowGc);
    EndSetup();
    fenceGc = nullptr;
    fencePixmap = 0;
    windowGc = nullptr;
    display = nullptr;
    xwindow = 0;
    active = false;
    askEveryTime = false;
    presentCount = 0;
    current = 0;
}

bool Fail(std::string* why, const char* reason) {
    *why = reason;
    StopAll();
    return false;
}

}  // namespace

bool StartX11Present(std::string* why) {
    StopAll();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        *why = "not an X window";
        return false;
    }
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    int opcode = 0, event = 0, error = 0, major = 0, minor = 0;
    Bool sharedPixmaps = False;
    if (!XQueryExtension(display, "MIT-SHM", &opcode, &event, &error) ||
        !XShmQueryVersion(display, &major, &minor, &sharedPixmaps))
        return Fail(why, "the X server has no shared memory");
    if (!sharedPixmaps || XShmPixmapFormat(display) != ZPixmap)
        return Fail(why, "the X server has no shared pictures to wait on");
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, xwindow, &a)) return Fail(why, "the X window is gone");
    visual = a.visual;
    depth = a.depth;
    const uint32_t one = 1;
    const int hostOrder = *reinterpret_cast<const unsigned char*>(&one) == 1 ? LSBFirst : MSBFirst;
    // DirectColor is what a window made for OpenGL may get; SDL's framebuffer shows it the same.
    const bool rgb = visual && (visual->c_class == TrueColor || visual->c_class == DirectColor) &&
                     visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
    if (depth != 24 || !rgb || ImageByteOrder(display) != hostOrder)
        return Fail(why, "the X window's pixels are not 32-bit RGB");

    fenceProbe = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &fenceSegment, 1, 1);
    if (!fenceProbe || fenceProbe->bits_per_pixel != 32 || !Attach(fenceSegment, 4096, true))
        return Fail(why, "the X server took no shared memory");
    XGCValues values;
    values.graphics_exposures = False;
    BeginSetup();
    fencePixmap = XShmCreatePixmap(display, xwindow, fenceSegment.shmaddr, &fenceSegment, 1, 1,
                                   static_cast<unsigned>(depth));
    fenceGc = fencePixmap ? XCreateGC(display, fencePixmap, GCGraphicsExposures, &values) : nullptr;
    windowGc = XCreateGC(display, xwindow, GCGraphicsExposures, &values);
    if (fenceGc) SendFence(0x5A5A5A);
    if (!EndSetup() || !fenceGc || !windowGc) return Fail(why, "the X server refused a shared picture");
    // The fence must show what the server draws into it, or there is nothing to wait on.
    if (FenceNow() != 0x5A5A5A) return Fail(why, "the X server's shared pictures do not show its drawing");
    SendFence(0);
    XSync(display, False);
    active = true;
    *why = "X shared memory, no round trip a frame";
    return true;
}

void StopX11Present() { StopAll(); }

bool X11PresentActive() { return active; }

bool X11PresentTarget(PresentTarget* target) {
    if (!active) return false;
    // A window made anew (SDL does so when a renderer needs other window flags) starts afresh.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || info.info.x11.window != xwindow) {
        std::string why;
        if (!StartX11Present(&why)) return false;
    }
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    *target = PresentTarget{};
    if (w <= 0 || h <= 0) return true;  // nothing to show
    if ((w != pictureW || h != pictureH) && !MakePictures(w, h)) return false;
    SharedPicture& p = pictures[current];
    WaitUntilFree(p);
    target->pixels = reinterpret_cast<uint32_t*>(p.image->data);
    target->w = w;
    target->h = h;
    target->pitch = p.image->bytes_per_line;
    target->image = p.view;
    return true;
}

int X11ShowTarget() {
    if (!active || !pictures[current].image) return -1;
    SharedPicture& p = pictures[current];
    XShmPutImage(display, xwindow, windowGc, p.image, 0, 0, 0, 0, static_cast<unsigned>(pictureW),
                 static_cast<unsigned>(pictureH), False);
    presentCount = (presentCount + 1) & kFenceMask;
    SendFence(presentCount);
    p.fenceValue = presentCount;
    if (askEveryTime)
        XSync(display, False);
    else
        XFlush(display);
    current ^= 1;
    return 0;
}

#else

bool StartX11Present(std::string* why) {
#if defined(SDL_VIDEO_DRIVER_X11)
    *why = "this processor does not order memory the way the wait relies on";
#else
    *why = "SDL was built without X";
#endif
    return false;
}
void StopX11Present() {}
bool X11PresentActive() { return false; }
bool X11PresentTarget(PresentTarget*) { return false; }
int X11ShowTarget() { return -1; }

#endif

}  // namespace sdl_backend
