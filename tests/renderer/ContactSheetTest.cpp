#include "renderer/InsectAppearance.h"
#include "renderer/InsectFigure.h"
#include <cstring>
#include <gtest/gtest.h>

namespace
{
constexpr int cellWidth = 300, cellHeight = 200;

juce::Image drawCell(int insect, bool moving)
{
    juce::Image cell(juce::Image::RGB, cellWidth, cellHeight, true);
    juce::Graphics g(cell);
    // A quarter of a wing beat raises the wings as far as they go.
    const float phase = juce::MathConstants<float>::halfPi / insectAppearances[(size_t)insect].wingbeatRate;
    if (moving)
        drawInsect(g, cell.getBounds(), 1.0f, 0.5f, phase, true, true, insect);
    else
        drawInsect(g, cell.getBounds(), 0.0f, 0.5f, 0.0f, false, true, insect);
    g.setColour(juce::Colours::white);
    g.setFont(15.0f);
    g.drawText(juce::String(insect) + (moving ? " beating" : " at rest"), 6, 4, cellWidth - 12, 18,
               juce::Justification::topLeft);
    return cell;
}

int differentPixels(const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db(b, juce::Image::BitmapData::readOnly);
    int n = 0;
    for (int y = 0; y < da.height; ++y)
        for (int x = 0; x < da.width; ++x)
            n += std::memcmp(da.getPixelPointer(x, y), db.getPixelPointer(x, y), (size_t)da.pixelStride) != 0;
    return n;
}
} // namespace

// Writes all sixteen insects, at rest and beating their wings at full level, into one picture to look at.
TEST(ContactSheet, SixteenDistinctInsects)
{
    juce::Image sheet(juce::Image::RGB, 8 * cellWidth, 4 * cellHeight, true);
    std::vector<juce::Image> resting;
    {
        juce::Graphics g(sheet);
        for (int insect = 0; insect < 16; ++insect)
        {
            const int x = (insect % 4) * 2 * cellWidth, y = (insect / 4) * cellHeight;
            const auto rest = drawCell(insect, false), moving = drawCell(insect, true);
            g.drawImageAt(rest, x, y);
            g.drawImageAt(moving, x + cellWidth, y);
            EXPECT_GT(differentPixels(rest, moving), 500) << insect;
            resting.push_back(rest);
        }
    }
    for (size_t i = 0; i < resting.size(); ++i)
        for (size_t j = i + 1; j < resting.size(); ++j)
            EXPECT_GT(differentPixels(resting[i], resting[j]), 2000) << i << " and " << j;

    const juce::File file(ZOLTA_CONTACT_SHEET);
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk());
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(sheet, out));
}
