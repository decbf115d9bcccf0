/*
 * Routes fatal libjpeg errors back to the caller's setjmp; the message is printed first because
 * longjmp never returns here.
 */
#include "Runtime/Textures/JpegErrorManager.h"

namespace
{
[[noreturn]] void ExitToGuardedCall(j_common_ptr info)
{
    (*info->err->output_message)(info);
    longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}
} // namespace

jpeg_error_mgr* InitJpegErrorManager(JpegErrorManager& errors)
{
    jpeg_error_mgr* manager = jpeg_std_error(&errors.library);
    manager->error_exit = &ExitToGuardedCall;
    return manager;
}
