#pragma once

// Read-backs and grabs take a rectangle in the source's pixels. A rectangle
// starting left of or below the source loses the part outside it: its origin
// moves to the source's edge and its size shrinks by as much. What is left may
// be empty (zero); the far edges are the caller's to cut.
void ClipReadbackOrigin(int& x, int& y, int& width, int& height);
