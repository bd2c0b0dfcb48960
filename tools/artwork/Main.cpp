/*
 * Runs as one straight pass: check the arguments, start JUCE, then draw each picture and save it
 * before moving on to the next group. A picture that also needs a preview is kept in a local, so
 * the preview shows the very image that was saved. Any failed write ends the process with code 1.
 */
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"
#include "tools/artwork/Preview.h"

#include <juce_events/juce_events.h>

// Draws every picture and writes it as PNG into the folder given first. With a second folder it also writes
// previews there: each picture scaled down the way the program draws it, to judge it at the size users see.

namespace
{
void write(const juce::Image& image, const juce::File& file)
{
    // FileOutputStream appends to an existing file, so without this delete a rerun would leave the
    // old picture at the front.
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    if (!out.openedOk() || !png.writeImageToStream(image, out))
    {
        std::fprintf(stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
        std::exit(1);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Exit code 2 means wrong usage, as distinct from the 1 that a failed write gives.
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s resources-folder [preview-folder]\n", argv[0]);
        return 2;
    }
    // Must outlive the drawing and font work below, so it is a local of main.
    juce::ScopedJuceInitialiser_GUI juce;
    // An absolute argument is taken as it is; a relative one starts at the working directory.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    const bool previews = argc > 2;
    const auto previewFolder =
        previews ? juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]) : juce::File();
    if (previews)
        previewFolder.createDirectory();

    const auto park = drawPark();
    write(park, folder.getChildFile("park.png"));
    if (previews)
        write(previewScaled(park, {{0, 0, 512, 225}, {0, 0, 600, 146}, {0, 0, 300, 125}},
                            juce::RectanglePlacement::fillDestination, juce::Colours::black),
              previewFolder.getChildFile("park-small.png"));

    const auto swatter = drawSwatter(), up = drawMosquitoUp(), flat = drawMosquitoFlat(),
               splash = drawSplash();
    write(swatter, folder.getChildFile("swatter.png"));
    write(up, folder.getChildFile("mosquito-up.png"));
    write(flat, folder.getChildFile("mosquito-flat.png"));
    write(splash, folder.getChildFile("mosquito-splash.png"));
    if (previews)
    {
        // The explicit pair in front fixes the element type, which lets the braced entries after
        // it convert.
        for (auto [image, name] : {std::pair(swatter, "swatter"),
                                   {up, "mosquito-up"},
                                   {flat, "mosquito-flat"},
                                   {splash, "mosquito-splash"}})
            write(previewScaled(image, {{0, 0, image.getWidth(), image.getHeight()}},
                                juce::RectanglePlacement::stretchToFit, palette::abyss),
                  previewFolder.getChildFile(juce::String(name) + "-on-box.png"));
        write(magnified(previewFaders(swatter, up, flat, splash), 3),
              previewFolder.getChildFile("faders.png"));
    }

    const auto studio = drawStudio(), brand = drawBrand(), approved = drawApproved();
    write(studio, folder.getChildFile("studio.png"));
    write(brand, folder.getChildFile("brand.png"));
    write(approved, folder.getChildFile("approved.png"));
    write(drawWordmark(), folder.getChildFile("wordmark.png"));
    if (previews)
    {
        // The footer row: the two marks and the stamp at 29 and 24 pixels high on the editor's dark ground.
        for (auto [image, name] : {std::pair(studio, "studio"), {brand, "brand"}, {approved, "approved"}})
        {
            // The stamp, 237 by 84, is wider than high and gets 72 by 29 and 60 by 24; the square
            // marks get 29 by 29 and 24 by 24.
            const int w29 = image.getWidth() > image.getHeight() ? 72 : 29, w24 = w29 == 72 ? 60 : 24;
            write(magnified(previewScaled(image, {{0, 0, w29, 29}, {0, 0, w24, 24}},
                                          juce::RectanglePlacement::centred, palette::night),
                            4),
                  previewFolder.getChildFile(juce::String(name) + "-small.png"));
        }
    }
    return 0;
}
