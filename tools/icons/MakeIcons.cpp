// Writes the program's desktop icons, the window icon scaled to 16, 32, 48 and 256 pixels, as
// brumex-zolta-SIZE.png into the given folder. Run by the build; needs no display.
#include "editor/Mosquito.h"

#include <cstdio>
#include <juce_graphics/juce_graphics.h>

namespace
{
// Halves at most at each step: one large step would skip most of the picture's pixels.
juce::Image scaledTo(juce::Image image, int size)
{
    while (image.getWidth() != size)
    {
        const int next = std::max(size, image.getWidth() / 2);
        image = image.rescaled(next, next, juce::Graphics::highResamplingQuality);
    }
    return image;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    if (!folder.createDirectory())
        return 1;

    const auto icon = makeInsectIcon();
    for (const int size : {16, 32, 48, 256})
    {
        const auto file = folder.getChildFile("brumex-zolta-" + juce::String(size) + ".png");
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat png;
        if (!out.openedOk() || !png.writeImageToStream(scaledTo(icon, size), out))
        {
            std::fprintf(stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
    }
    return 0;
}
