#pragma once
// The rendering API the shell chose at start-up, for the engine's device
// creation: 2 OpenGL ES 2, 3 OpenGL ES 3, 4 Metal, 0 none (before a choice).

enum OrvexRenderingAPI : int
{
    kOrvexRenderingAPINone = 0,
    kOrvexRenderingAPIOpenGLES2 = 2,
    kOrvexRenderingAPIOpenGLES3 = 3,
    kOrvexRenderingAPIMetal = 4,
};

int GetShellRenderingAPI();
// The shell records its choice once, before the engine starts its graphics.
void SetShellRenderingAPI(int api);
