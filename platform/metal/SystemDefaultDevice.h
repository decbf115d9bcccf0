#pragma once

// The C entry point a Metal client looks up at run time with dlsym on the
// running program, as it does where Metal may be absent. It answers the kit's
// system default device (Device.h), or nil while the no-device fault is set.
// dlsym sees only dynamic symbols: a program exports this one through
// orvex_export_metal_entry (cmake/Orvex.cmake), or the lookup finds nothing.
//
// The device is the process's own and lives as long as the process: the
// caller does not own the pointer.

namespace metalkit
{
class Device;
}

extern "C" metalkit::Device* MTLCreateSystemDefaultDevice();
