#pragma once

// The play scene's draw step, back to front, with the board, title card and curtain on top.
void DrawGameScene();

// Every world sprite is drawn through this: it adds the camera and the screen-shake offsets.
void DrawWorldSprite(double x, double y, double scale, double radians, int handle, int transparent, int mirrored);

void DrawPlayerCraft();

// Map layers: 1 the far background, any other value the near one; then the terrain and the foreground.
void DrawBackgroundLayer(int layer);
void DrawTerrainLayer();
void DrawForegroundLayer();
void DrawFarBackground();
void DrawNearBackground();
void DrawTerrainTiles();
void DrawForegroundTiles();
