#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg's standard error manager whose error exit prints the library's
// message and jumps back to `jump`, set by the guarded call in progress.
struct JpegErrorManager
{
    jpeg_error_mgr library;
    jmp_buf jump;
};

// Installs the standard manager with the jumping exit; the result goes into
// the compressor's or decompressor's err field.
jpeg_error_mgr* InitJpegErrorManager(JpegErrorManager& errors);
