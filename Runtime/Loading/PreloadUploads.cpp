/*
 * Hands out the single hook table, built on the first call.
 */
#include "Runtime/Loading/PreloadUploads.h"

PreloadUploadHooks& GetPreloadUploadHooks()
{
    static PreloadUploadHooks hooks;
    return hooks;
}
