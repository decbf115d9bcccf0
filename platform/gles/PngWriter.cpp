/*
 * Checks an RGBA buffer's size, encodes it to PNG in memory and only then opens the file, so a
 * failed encode leaves an existing file untouched.
 */
#include "platform/gles/EGLLayer.h"

#include "platform/foundation/ImageCodec.h"

#include <cstdio>
#include <memory>

namespace gles
{
// The shell's screenshots go through the platform's one PNG encoder.
bool WritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    // A 2 x 3 image must come with exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    std::vector<uint8_t> png;
    if (!foundation::EncodePng(rgba.data(), width, height, png))
        return false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
    // Flushing here brings out write errors that the buffered fwrite may not show.
    return std::fflush(file.get()) == 0 && written;
}
} // namespace gles
