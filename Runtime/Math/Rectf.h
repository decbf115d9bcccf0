#pragma once

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rectf
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rectf&, const Rectf&) = default;
};
