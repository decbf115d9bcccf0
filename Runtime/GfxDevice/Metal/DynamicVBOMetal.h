#pragma once

class DynamicVBO;
class GfxDevice;

// The Metal device's per-frame geometry buffer: blocks packed into a 4 MiB
// vertex buffer and a 64 KiB index buffer made through `device`, whose
// buffers keep a copy per frame in flight.
DynamicVBO* CreateDynamicVBOMetal(GfxDevice& device);
