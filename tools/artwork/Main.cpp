#include "tools/artwork/Artwork.h"

#include <juce_events/juce_events.h>

// Draws every picture and writes it as PNG into the folder given first. With a second folder it also writes
// previews there: each picture scaled down the way the program draws it, to judge it at the size users see.

namespace
{
void write(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    if (!out.openedOk() || !png.writeImageToStream(image, out))
    {
        std::fprintf(stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
        std::exit(1);
    }
}

// The picture scaled into boxes of the given sizes the way juce::Graphics::drawImage does it, side by side on
// a backdrop of the given colour.
juce::Image preview(const juce::Image& image, std::initializer_list<juce::Rectangle<int>> boxes,
                    juce::RectanglePlacement placement, juce::Colour backdrop)
{
    int width = 8, height = 0;
    for (auto& b : boxes)
    {
        width += b.getWidth() + 8;
        height = juce::jmax(height, b.getHeight() + 16);
    }
    juce::Image sheet(juce::Image::ARGB, width, height, true);
    juce::Graphics g(sheet);
    g.fillAll(backdrop);
    int x = 8;
    for (auto& b : boxes)
    {
        g.saveState();
        g.reduceClipRegion(x, 8, b.getWidth(), b.getHeight());
        g.drawImage(image, juce::Rectangle<int>(x, 8, b.getWidth(), b.getHeight()).toFloat(), placement);
        g.restoreState();
        x += b.getWidth() + 8;
    }
    return sheet;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s resources-folder [preview-folder]\n", argv[0]);
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    const bool previews = argc > 2;
    const auto previewFolder =
        previews ? juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]) : juce::File();
    if (previews)
        previewFolder.createDirectory();

    const auto park = drawPark();
    write(park, folder.getChildFile("park.png"));
    if (previews)
        write(preview(park, {{0, 0, 512, 225}, {0, 0, 600, 146}, {0, 0, 300, 125}},
                      juce::RectanglePlacement::fillDestination, juce::Colours::black),
              previewFolder.getChildFile("park-small.png"));
    return 0;
}
