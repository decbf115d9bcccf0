#pragma once

struct GraphicsCaps;

namespace metalkit
{
class Device;
}

// Writes what a Metal device can do into the capabilities record and prints
// the device's name. physicalMemoryMB: the system's memory, 0 when unknown.
void FillMetalGraphicsCaps(GraphicsCaps& caps, const metalkit::Device& device, int physicalMemoryMB);
