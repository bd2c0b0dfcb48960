#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <vector>

// The fader pictures: a fly swatter, a cartoon mosquito standing and squashed flat, and a red splash. The
// faders draw them eight to thirteen times smaller (the mosquito at about 29 x 26 pixels), with a plain
// two-by-two pixel filter on Linux, so every part that must show is drawn at least as wide as that factor,
// and the colours are light enough to stand out on the faders' near-black box.

namespace
{
using juce::Colour;
using juce::Point;

const Colour ink(0xff3b2416);        // outlines
const Colour chitin(0xffc99a66);     // body
const Colour chitinDark(0xff7b5031); // stripes, far legs
const Colour legColour(0xffb98f67);

void fillShaded(juce::Graphics& g, const juce::Path& p, Colour base, float outline = 4.0f)
{
    const auto b = p.getBounds();
    juce::ColourGradient shade(base.brighter(0.5f), b.getX() + b.getWidth() * 0.32f,
                               b.getY() + b.getHeight() * 0.25f, base.darker(0.45f), b.getRight(),
                               b.getBottom(), true);
    shade.addColour(0.45, base);
    g.setGradientFill(shade);
    g.fillPath(p);
    if (outline > 0.0f)
    {
        g.setColour(ink);
        g.strokePath(p, juce::PathStrokeType(outline));
    }
}

juce::Path ellipse(Point<float> centre, float rx, float ry, float angle = 0.0f)
{
    juce::Path p;
    p.addEllipse(-rx, -ry, 2 * rx, 2 * ry);
    p.applyTransform(juce::AffineTransform::rotation(angle).translated(centre));
    return p;
}

// A long narrow wing from its root to its tip, widest two thirds of the way out.
juce::Path wing(Point<float> root, Point<float> tip, float width)
{
    const auto along = tip - root;
    const float length = along.getDistanceFromOrigin();
    const auto dir = along / length;
    const Point<float> across(-dir.y, dir.x);
    juce::Path p;
    p.startNewSubPath(root);
    p.cubicTo(root + across * (width * 0.35f) + dir * (length * 0.25f),
              tip + across * (width * 0.62f) - dir * (length * 0.3f), tip);
    p.cubicTo(tip - across * (width * 0.5f) - dir * (length * 0.2f),
              root - across * (width * 0.3f) + dir * (length * 0.3f), root);
    p.closeSubPath();
    return p;
}

void drawWing(juce::Graphics& g, Point<float> root, Point<float> tip, float width)
{
    const auto p = wing(root, tip, width);
    g.setGradientFill(
        juce::ColourGradient(Colour(0x90e9f6ff), root.x, root.y, Colour(0x60c4e2f7), tip.x, tip.y, false));
    g.fillPath(p);
    // Two veins from the root.
    const auto along = tip - root;
    const Point<float> across(-along.y, along.x);
    g.setColour(Colour(0xa0dcecf8));
    for (float side : {0.06f, -0.05f})
    {
        juce::Path vein;
        vein.startNewSubPath(root + along * 0.08f);
        vein.quadraticTo(root + along * 0.5f + across * side, tip - along * 0.12f + across * (side * 0.7f));
        g.strokePath(vein,
                     juce::PathStrokeType(3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.setColour(Colour(0xfff2f9ff));
    g.strokePath(p, juce::PathStrokeType(5.0f, juce::PathStrokeType::curved));
}

// A leg or a proboscis through its joints: a dark outline stroke under a lighter one.
void drawLimb(juce::Graphics& g, std::initializer_list<Point<float>> joints, float thickness, Colour colour)
{
    juce::Path p;
    bool first = true;
    for (auto j : joints)
    {
        first ? p.startNewSubPath(j) : p.lineTo(j);
        first = false;
    }
    g.setColour(ink);
    g.strokePath(p, juce::PathStrokeType(thickness + 5.0f, juce::PathStrokeType::curved,
                                         juce::PathStrokeType::rounded));
    g.setColour(colour);
    g.strokePath(
        p, juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Dark bands across a body part.
void drawBands(juce::Graphics& g, const juce::Path& part, Point<float> from, Point<float> to, int bands,
               float width)
{
    g.saveState();
    g.reduceClipRegion(part);
    g.setColour(chitinDark.withAlpha(0.85f));
    const auto along = to - from;
    const float angle = std::atan2(along.y, along.x);
    for (int i = 0; i < bands; ++i)
    {
        const auto c = from + along * ((float)(i + 1) / (float)(bands + 1));
        juce::Path band;
        band.addRectangle(-width * 0.5f, -200.0f, width, 400.0f);
        band.applyTransform(juce::AffineTransform::rotation(angle).translated(c));
        g.fillPath(band);
    }
    g.restoreState();
    g.setColour(ink);
    g.strokePath(part, juce::PathStrokeType(4.0f));
}

void drawEye(juce::Graphics& g, Point<float> c, float r, Point<float> look)
{
    g.setColour(ink);
    g.fillEllipse(c.x - r - 3, c.y - r - 3, 2 * r + 6, 2 * r + 6);
    g.setColour(Colour(0xfffbfaf4));
    g.fillEllipse(c.x - r, c.y - r, 2 * r, 2 * r);
    const auto pupil = c + look * (r * 0.42f);
    const float pr = r * 0.5f;
    g.setColour(Colour(0xff1c120c));
    g.fillEllipse(pupil.x - pr, pupil.y - pr, 2 * pr, 2 * pr);
    g.setColour(Colour(0xffffffff));
    g.fillEllipse(pupil.x - pr * 0.2f - 3.5f, pupil.y - pr * 0.45f - 3.5f, 7.0f, 7.0f);
}
} // namespace

juce::Image drawMosquitoUp()
{
    juce::Image image(juce::Image::ARGB, 236, 230, true);
    juce::Graphics g(image);

    // Back to front: far legs, wings, near legs, body, then the head with its big eyes.
    drawLimb(g, {{116, 138}, {92, 166}, {80, 216}, {68, 221}}, 8.0f, chitinDark);
    drawLimb(g, {{128, 140}, {162, 160}, {160, 216}, {170, 220}}, 8.0f, chitinDark);
    drawLimb(g, {{142, 132}, {190, 116}, {206, 214}, {218, 218}}, 8.0f, chitinDark);
    drawWing(g, {124, 98}, {152, 10}, 40.0f);
    drawWing(g, {132, 100}, {198, 16}, 46.0f);
    drawLimb(g, {{110, 140}, {62, 162}, {36, 214}, {22, 220}}, 10.0f, legColour);
    drawLimb(g, {{122, 144}, {138, 168}, {120, 216}, {130, 221}}, 10.0f, legColour);
    drawLimb(g, {{138, 138}, {194, 134}, {222, 212}, {228, 220}}, 10.0f, legColour);

    const auto abdomen = ellipse({182, 86}, 50.0f, 20.0f, -0.6f);
    fillShaded(g, abdomen, chitin);
    drawBands(g, abdomen, {142, 114}, {222, 58}, 4, 9.0f);
    fillShaded(g, ellipse({126, 118}, 30.0f, 27.0f, -0.2f), chitin);

    // Proboscis, pointing forward and a little down, darker than the legs so it does not read as one.
    drawLimb(g, {{62, 128}, {36, 136}, {8, 154}}, 6.0f, chitinDark);
    // Feathery antennae.
    for (auto tip : {Point<float>(44, 54), Point<float>(70, 40)})
    {
        const Point<float> root(80, 90);
        juce::Path p;
        p.startNewSubPath(root);
        p.quadraticTo((root.x + tip.x) * 0.5f - 4, (root.y + tip.y) * 0.5f, tip.x, tip.y);
        g.setColour(ink);
        g.strokePath(p,
                     juce::PathStrokeType(5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour(legColour);
        for (float t : {0.55f, 0.78f, 0.97f})
        {
            const auto q = root + (tip - root) * t;
            g.fillEllipse(q.x - 4, q.y - 4, 8, 8);
        }
    }
    fillShaded(g, ellipse({82, 116}, 32.0f, 30.0f), chitin);
    drawEye(g, {98, 100}, 16.0f, {-0.8f, 0.3f});
    drawEye(g, {68, 106}, 21.0f, {-0.8f, 0.3f});
    return image;
}

juce::Image drawMosquitoFlat()
{
    juce::Image image(juce::Image::ARGB, 320, 132, true);
    juce::Graphics g(image);

    // Seen from above, pressed flat: legs splayed every way, wings spread to both sides.
    const float near = 10.0f;
    drawLimb(g, {{128, 70}, {70, 100}, {40, 92}, {10, 118}}, near, legColour);
    drawLimb(g, {{132, 74}, {118, 110}, {84, 114}, {66, 124}}, near, legColour);
    drawLimb(g, {{146, 74}, {196, 112}, {236, 106}, {262, 124}}, near, legColour);
    drawLimb(g, {{128, 60}, {74, 30}, {44, 40}, {12, 14}}, near, legColour);
    drawLimb(g, {{132, 56}, {112, 20}, {82, 16}, {62, 8}}, near, legColour);
    drawLimb(g, {{146, 58}, {192, 22}, {232, 26}, {258, 8}}, near, legColour);
    drawWing(g, {150, 58}, {300, 16}, 46.0f);
    drawWing(g, {150, 74}, {300, 116}, 46.0f);

    const auto abdomen = ellipse({206, 66}, 64.0f, 22.0f);
    fillShaded(g, abdomen, chitin);
    drawBands(g, abdomen, {150, 66}, {270, 66}, 4, 10.0f);
    fillShaded(g, ellipse({136, 66}, 30.0f, 28.0f), chitin);
    drawLimb(g, {{80, 68}, {46, 60}, {22, 72}}, 6.0f, chitinDark); // proboscis, bent
    fillShaded(g, ellipse({94, 66}, 24.0f, 26.0f), chitin);
    // Crossed-out eyes.
    for (auto c : {Point<float>(88, 54), Point<float>(88, 78)})
    {
        g.setColour(Colour(0xfffbfaf4));
        g.fillEllipse(c.x - 11, c.y - 11, 22, 22);
        g.setColour(ink);
        g.drawLine(c.x - 6, c.y - 6, c.x + 6, c.y + 6, 4.0f);
        g.drawLine(c.x - 6, c.y + 6, c.x + 6, c.y - 6, 4.0f);
    }
    return image;
}

juce::Image drawSplash()
{
    juce::Image image(juce::Image::ARGB, 320, 167, true);
    juce::Graphics g(image);
    juce::Random rnd(31);

    // One ragged blob whose rim throws out pointed rays, sideways more than up, and loose drops beyond them.
    const Point<float> c(160, 92);
    juce::Path splash;
    const int n = 26;
    std::vector<Point<float>> rim;
    for (int i = 0; i < n; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * ((float)i + 0.3f * rnd.nextFloat()) / (float)n;
        const float sideways = std::abs(std::cos(a));
        const float reach = (i % 2 == 0) ? 1.0f + (0.35f + 0.6f * sideways) * rnd.nextFloat() : 0.8f;
        rim.push_back({c.x + std::cos(a) * 66.0f * reach, c.y + std::sin(a) * 44.0f * reach});
    }
    splash.startNewSubPath((rim[0] + rim[(size_t)n - 1]) * 0.5f);
    for (int i = 0; i < n; ++i)
        splash.quadraticTo(rim[(size_t)i], (rim[(size_t)i] + rim[(size_t)((i + 1) % n)]) * 0.5f);
    splash.closeSubPath();
    for (int i = 0; i < 11; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * rnd.nextFloat();
        const float d = 1.35f + 0.4f * rnd.nextFloat();
        const float r = 5.0f + 6.0f * rnd.nextFloat();
        const float x = c.x + std::cos(a) * 88.0f * d, y = c.y + std::sin(a) * 50.0f * d;
        if (x < r + 4 || x > 316 - r || y < r + 4 || y > 163 - r)
            continue;
        splash.addEllipse(x - r, y - r * 0.85f, 2 * r, 1.7f * r);
    }
    juce::ColourGradient red(Colour(0xffb8242c), c.x - 30, c.y - 30, Colour(0xff6a0a10), c.x + 90, c.y + 60,
                             true);
    g.setGradientFill(red);
    g.fillPath(splash);
    g.setColour(Colour(0xff4a0508));
    g.strokePath(splash, juce::PathStrokeType(3.0f));
    // Wet gloss.
    g.setColour(Colour(0x80ff9a9a));
    g.fillEllipse(c.x - 44, c.y - 28, 34, 14);
    g.fillEllipse(c.x - 4, c.y - 32, 14, 8);
    return image;
}

juce::Image drawSwatter()
{
    juce::Image image(juce::Image::ARGB, 320, 140, true);
    juce::Graphics g(image);
    const Colour plastic(0xff86cc3c), rim(0xff2f6216);

    // Handle: a shaft from the head's neck to a thicker grip with a hanging hole.
    juce::Path handle;
    handle.startNewSubPath(158, 60);
    handle.quadraticTo(176, 64, 196, 64);
    handle.lineTo(252, 63);
    handle.quadraticTo(258, 56, 270, 56);
    handle.lineTo(304, 56);
    handle.quadraticTo(316, 56, 316, 70);
    handle.quadraticTo(316, 84, 304, 84);
    handle.lineTo(270, 84);
    handle.quadraticTo(258, 84, 252, 77);
    handle.lineTo(196, 76);
    handle.quadraticTo(176, 76, 158, 80);
    handle.closeSubPath();
    handle.addEllipse(290, 64, 14, 12);
    handle.setUsingNonZeroWinding(false);
    g.setGradientFill(
        juce::ColourGradient(plastic.brighter(0.35f), 0, 56, plastic.darker(0.35f), 0, 84, false));
    g.fillPath(handle);
    g.setColour(rim);
    g.strokePath(handle, juce::PathStrokeType(3.0f));

    // Head: a rounded, slightly tapering paddle punched with a grid of holes.
    juce::Path head;
    head.addRoundedRectangle(6.0f, 8.0f, 158.0f, 124.0f, 24.0f);
    juce::Path holes;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col)
            holes.addRoundedRectangle(19.0f + (float)col * 23.5f, 20.5f + (float)row * 25.0f, 17.5f, 19.0f,
                                      4.0f);
    juce::Path face = head;
    face.addPath(holes);
    face.setUsingNonZeroWinding(false);
    g.setGradientFill(
        juce::ColourGradient(plastic.brighter(0.3f), 20, 10, plastic.darker(0.3f), 150, 130, false));
    g.fillPath(face);
    g.setColour(rim);
    g.strokePath(head, juce::PathStrokeType(5.0f));
    g.setColour(rim.withAlpha(0.7f));
    g.strokePath(holes, juce::PathStrokeType(2.0f));
    return image;
}
