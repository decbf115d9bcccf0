#pragma once

// The frame clock rendering reads (camera velocity, LOD fades). The time
// manager lives above the cameras; it installs the reader of its clock when
// its class registers. Without one every value reads 0.
struct RenderingTime
{
    double time = 0.0;
    float deltaTime = 0.0f;
    float invDeltaTime = 0.0f;
};
using RenderingTimeSource = RenderingTime (*)();
void SetRenderingTimeSource(RenderingTimeSource source);
RenderingTime GetRenderingTime();
