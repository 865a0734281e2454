#include "stages/shared/backdrops.h"

#include "field/player_state.h"
#include "field/stage_map.h"
#include "objects/parts.h"

namespace {

constexpr int16_t kImagePart = 36;
constexpr double kPictureSpacing = 400;
// An anchor drifted this far left of the map comes back beyond its right end.
constexpr double kWrapLeftX = -760;
constexpr double kWrapMargin = 760;

struct BackdropLayer {
    int16_t picture;   // variant of both image parts
    double dropY;      // below the prop's cell
    double drift;      // px a frame, leftward
    double parallax;   // sixteenths of the scroll the layer follows
};

constexpr BackdropLayer kFarLayer = {0, 240, 0.3, 14};
constexpr BackdropLayer kMidLayer = {1, 180, 0.6, 13};
constexpr BackdropLayer kNearLayer = {2, 120, 0.9, 12};

// Set up, a layer is placed in the same call.
void UpdateBackdrop(int16_t slot, const BackdropLayer& layer) {
    ObjectRecord& o = PropTable[slot];
    if (o.state == 1) {
        InitStage56Backdrop(slot);
        InitPart(o.partsB, 0, kImagePart, -kPictureSpacing, 0, 0, layer.picture);
        InitPart(o.partsB, 1, kImagePart, kPictureSpacing, 0, 0, layer.picture);
        o.partCountB = 2;
        o.workD += layer.dropY;
    }
    if (o.state != 2) return;
    o.frame = 0;
    o.workC -= layer.drift;
    if (o.workC < kWrapLeftX) o.workC = MapWidth * 40 + kWrapMargin;
    o.x = ((-ScrollX) - o.vx) * layer.parallax / 16 + o.workC;
    o.y = ((-ScrollY) - o.vy) * layer.parallax / 16 + o.workD;
}

}  // namespace

void InitStage56Backdrop(int16_t slot) {
    ObjectRecord& o = PropTable[slot];
    o.state = 2;
    o.frameCounter = 0;
    o.frame = 0;
    o.speed = 0;
    o.angle = 0;
    o.moveAngle = 0;
    o.phase = 0;
    o.workC = o.x;
    o.workD = o.y;
    o.viewMarginX = 720;
    o.viewMarginY = 160;
    o.vx = -ScrollX;
    o.vy = -ScrollY;
}

void UpdateStage56FarBackdrop(int16_t slot) { UpdateBackdrop(slot, kFarLayer); }
void UpdateStage56MidBackdrop(int16_t slot) { UpdateBackdrop(slot, kMidLayer); }
void UpdateStage56NearBackdrop(int16_t slot) { UpdateBackdrop(slot, kNearLayer); }

// Set up, the picture is placed in the same call; it keeps the variant its owner gave it.
void UpdateStage56ImagePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    if (p.state == 1) {
        p.state = 2;
        p.work1 = 0;
        p.work2 = 0;
        ClearPartHitCircles(list, index);
        p.command = 0;
        p.aux1 = 0;
        p.aux2 = 0;
    }
    if (p.state != 2) {
        p.state = 0;
        return;
    }
    PlacePartOnParent(table, slot, list, index);
}
