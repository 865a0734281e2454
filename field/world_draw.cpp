#include "field/world_draw.h"

void DrawGameScene() {
    // Stand-in until this lands.
}

void DrawWorldSprite(double x, double y, double scale, double radians, int handle, int transparent, int mirrored) {
    // Stand-in until this lands.
    (void)x;
    (void)y;
    (void)scale;
    (void)radians;
    (void)handle;
    (void)transparent;
    (void)mirrored;
}

void DrawPlayerCraft() {
    // Stand-in until this lands.
}

void DrawBackgroundLayer(int layer) {
    // Stand-in until this lands.
    (void)layer;
}

void DrawTerrainLayer() {
    // Stand-in until this lands.
}

void DrawForegroundLayer() {
    // Stand-in until this lands.
}

void DrawFarBackground() {
    // Stand-in until this lands.
}

void DrawNearBackground() {
    // Stand-in until this lands.
}

void DrawTerrainTiles() {
    // Stand-in until this lands.
}

void DrawForegroundTiles() {
    // Stand-in until this lands.
}
