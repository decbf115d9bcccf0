// orvex-image DESCRIPTION OUTPUT.png: paints the described picture
// (ImageDescription.h) and writes it as a PNG. Errors go to standard error
// and end with status 1.

#include "platform/foundation/ImageCodec.h"
#include "tools/orvex-image/ImageDescription.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: orvex-image DESCRIPTION OUTPUT.png\n");
        return 1;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input)
    {
        std::fprintf(stderr, "orvex-image: cannot read %s\n", argv[1]);
        return 1;
    }
    // The extra parentheses keep this from being read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    std::string error;
    const std::optional<foundation::RgbaImage> image = orvex::image::PaintDescription(text, error);
    if (!image)
    {
        std::fprintf(stderr, "orvex-image: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::vector<uint8_t> png;
    if (!foundation::EncodePng(image->rgba.data(), image->width, image->height, png, &error))
    {
        std::fprintf(stderr, "orvex-image: %s\n", error.c_str());
        return 1;
    }
    // Opening empties an existing file, so it waits until the picture is painted and encoded; a
    // wrong description leaves the old output as it was.
    std::ofstream output(argv[2], std::ios::binary);
    // A failed open already marks the stream as failed and makes write do nothing, so no test is
    // needed before this line.
    output.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!output)
    {
        std::fprintf(stderr, "orvex-image: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
