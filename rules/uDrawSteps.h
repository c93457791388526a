#pragma once

// How the house looks: the drawing steps of every program's drawing visitors.

#include "house/uHouse.h"
#include "platform/Graphics.h"

void DrawWalls(TCanvas& canvas, const THouse& house);
void DrawWindow(TCanvas& canvas, const TWindow& window);
void DrawDoor(TCanvas& canvas, const TDoor& door);
