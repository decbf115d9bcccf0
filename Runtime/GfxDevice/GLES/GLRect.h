#pragma once

// A rectangle in framebuffer pixels, origin at the bottom left as GL has it.
struct GLRect
{
    int x, y, width, height;
    friend bool operator==(const GLRect&, const GLRect&) = default;
};
