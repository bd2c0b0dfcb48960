/*
 * Paints the scene from back to front: sky, clouds, far wood, meadow, path, middle trees, flowers,
 * near trees, and last a darkening toward the corners. Apart from the sky and that last step, the
 * groups go through drawSoft, each on a layer of its own with a small blur. Layers that need
 * chance create their own generator with a fixed seed, so each run gives the same picture and a
 * change in one layer leaves the others alone. Within a layer the generator is shared, so adding
 * or reordering items changes those drawn after them.
 */
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <algorithm>
#include <vector>

// A summer park under a soft sky. The insect stands in front of the middle, so the middle stays plain and
// low in contrast; the trees frame it from the sides. Light comes from the upper right.

namespace
{
// Picture size in pixels. Positions in this file are in these units even on layers drawn at half
// scale, as drawSoft applies the scale itself.
constexpr int W = 1881, H = 836;
// The y where the meadow begins; the woods, path, flowers and middle trees are placed relative to
// it.
constexpr float horizon = 392.0f;

using juce::Colour;

const Colour haze(0xffcfe0e6);

// Mixes a colour toward the haze to suggest distance: fog 0 leaves it unchanged, 0.3 moves it 30
// percent of the way, and 1 gives pure haze.
Colour fogged(Colour c, float fog)
{
    return c.interpolatedWith(haze, fog);
}

void drawSky(juce::Graphics& g)
{
    juce::ColourGradient sky(Colour(0xff4e8ccd), 0.0f, 0.0f, Colour(0xffdce9ef), 0.0f, horizon, false);
    sky.addColour(0.55, Colour(0xff8dbbe4));
    g.setGradientFill(sky);
    // The fill runs 60 pixels past the horizon in the last gradient colour, so sky lies behind the
    // blurred upper edge of the meadow and no transparent seam appears.
    g.fillRect(0.0f, 0.0f, (float)W, horizon + 60.0f);

    // Fades to the same colour at zero alpha, 760 pixels from the centre, so the glow ends without
    // a visible rim.
    juce::ColourGradient glow(Colour(0x60f4fbff), 1650.0f, 40.0f, Colour(0x00f4fbff), 1650.0f + 760.0f, 40.0f,
                              true);
    g.setGradientFill(glow);
    g.fillRect(0.0f, 0.0f, (float)W, horizon + 60.0f);
}

// A heap of round puffs on a flat base at y = baseY, each lit from the upper right and grey-blue underneath.
void drawCloud(juce::Graphics& g, float cx, float baseY, float width, float height, juce::Random& rnd)
{
    struct Puff
    {
        float x, y, r;
    };
    juce::Array<Puff> puffs;
    // The first cloud, 560 wide and 130 high, gets 560 / 52, cut to 10 puffs. The minimum of 7
    // fills out small clouds and keeps n - 1 below from being zero.
    const int n = juce::jmax(7, (int)(width / (height * 0.4f)));
    for (int i = 0; i < n; ++i)
    {
        const float u = (float)i / (float)(n - 1) - 0.5f + (rnd.nextFloat() - 0.5f) * 0.1f;
        // A parabola that is 1 in the middle and 0 at the ends. The jitter can carry u past half a
        // width, where it would turn negative, hence the limit.
        const float bulge = juce::jmax(0.0f, 1.0f - 4.0f * u * u);
        const float r = height * (0.22f + 0.42f * bulge) * (0.8f + 0.4f * rnd.nextFloat());
        // The centre sits 0.55 to 0.8 of a radius above the base, so every puff in this row dips
        // below it and the clip further down can cut a flat underside.
        puffs.add({cx + u * width, baseY - r * (0.55f + 0.25f * rnd.nextFloat()), r});
    }
    // A second, higher row of puffs over the middle gives the heap its tower.
    for (int i = 0; i < n / 2; ++i)
    {
        const float u = (rnd.nextFloat() - 0.5f) * 0.55f;
        const float r = height * (0.25f + 0.2f * rnd.nextFloat());
        puffs.add({cx + u * width, baseY - height * (0.55f + 0.25f * (1.0f - 4.0f * u * u)), r});
    }
    g.saveState();
    // Must be set before the puffs are filled, as it is what makes the base flat.
    g.reduceClipRegion(juce::Rectangle<int>(0, 0, W, (int)baseY));
    for (auto& p : puffs)
    {
        // The bright centre of the gradient is moved up and right of the puff's own centre, toward
        // the light.
        juce::ColourGradient shade(Colour(0xffffffff), p.x + p.r * 0.35f, p.y - p.r * 0.45f,
                                   Colour(0xffc6d4e3), p.x - p.r * 0.5f, p.y + p.r * 0.9f, true);
        shade.addColour(0.45, Colour(0xfff3f7fa));
        g.setGradientFill(shade);
        g.fillEllipse(p.x - p.r, p.y - p.r, 2 * p.r, 2 * p.r);
    }
    // The flat underside is in the cloud's own shadow.
    g.setGradientFill(juce::ColourGradient(Colour(0x00b9c9db), 0.0f, baseY - height * 0.35f,
                                           Colour(0xc0b9c9db), 0.0f, baseY, false));
    // Filling the same circles again keeps the shadow inside the cloud's outline. Where puffs
    // overlap the translucent coats add up, so the core gets darker than the edges.
    for (auto& p : puffs)
        g.fillEllipse(p.x - p.r, p.y - p.r, 2 * p.r, 2 * p.r);
    g.restoreState();
}

void drawClouds(juce::Graphics& g)
{
    drawSoft(
        g, W, H, 2,
        [](juce::Graphics& lg)
        {
            // One generator serves all the clouds, so their order here is part of how they look.
            juce::Random rnd(7);
            drawCloud(lg, 390.0f, 205.0f, 560.0f, 130.0f, rnd);
            drawCloud(lg, 1330.0f, 150.0f, 430.0f, 105.0f, rnd);
            drawCloud(lg, 930.0f, 95.0f, 250.0f, 60.0f, rnd);
            drawCloud(lg, 1700.0f, 300.0f, 300.0f, 55.0f, rnd);
            drawCloud(lg, 120.0f, 318.0f, 260.0f, 45.0f, rnd);
            lg.setOpacity(0.6f);
            drawCloud(lg, 860.0f, 332.0f, 300.0f, 34.0f, rnd);
        },
        0.5f);
}

// A crown of round leaf clumps, shaded pixel by pixel: each clump is a small sphere sitting on the surface of
// the crown's ellipsoid, and the light (from the upper right, a little from the front) falls on a blend of
// the two surfaces, so the clumps show without making the crown look like a bunch of balls.
void drawFoliage(juce::Graphics& g, juce::Rectangle<float> area, float blobSize, float fog, juce::Random& rnd,
                 Colour dark = Colour(0xff2b4d22), Colour mid = Colour(0xff4f8336),
                 Colour light = Colour(0xffa2cb62))
{
    // x, y and r place the clump in the picture, z is how far its centre stands out toward the
    // viewer, and tint, from -0.5 to 0.5, varies its brightness.
    struct Blob
    {
        float x, y, r, z, tint;
    };
    std::vector<Blob> blobs;
    // Clump count follows the area. The largest tree has a crown of about 474 by 422 and clumps of
    // 48, which gives 112; tiny crowns still get 8.
    const int n = juce::jmax(8, (int)(area.getWidth() * area.getHeight() / (blobSize * blobSize) * 1.3f));
    const auto c = area.getCentre();
    const float rx = area.getWidth() * 0.5f, ry = area.getHeight() * 0.5f, rz = juce::jmin(rx, ry);
    for (int i = 0; i < n; ++i)
    {
        const float a = rnd.nextFloat() * juce::MathConstants<float>::twoPi;
        // The square root spreads the centres evenly over the disc; a plain random distance would
        // crowd them in the middle.
        const float d = std::sqrt(rnd.nextFloat());
        const float r = blobSize * (0.6f + 0.6f * rnd.nextFloat());
        const float ex = std::cos(a) * d, ey = std::sin(a) * d;
        // Pulling centres in by 0.7 of the radius lets a clump stick out past the ellipse by at
        // most 0.3 of its radius, which keeps the rim bumpy. The z value puts the centre on the
        // ellipsoid, highest in the middle and 0 at the rim.
        blobs.push_back({c.x + ex * (rx - r * 0.7f), c.y + ey * (ry - r * 0.7f), r,
                         rz * std::sqrt(juce::jmax(0.0f, 1.0f - d * d)), rnd.nextFloat() - 0.5f});
    }
    // Clump radii reach 1.2 times blobSize, so the overhang is at most 0.36 of it and this margin
    // holds it without clipping.
    const auto box = area.expanded(blobSize).getSmallestIntegerContainer();
    juce::Image layer(juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    {
        juce::Image::BitmapData data(layer, juce::Image::BitmapData::writeOnly);
        // Direction toward the light, close to unit length. Since y grows downward, the negative
        // ly means from above.
        const float lx = 0.52f, ly = -0.62f, lz = 0.58f;
        for (int py = 0; py < box.getHeight(); ++py)
            for (int px = 0; px < box.getWidth(); ++px)
            {
                const float x = (float)(px + box.getX()) + 0.5f, y = (float)(py + box.getY()) + 0.5f;
                const Blob* top = nullptr;
                float topZ = -1.0e9f, cover = 0.0f, topH = 0.0f;
                for (auto& b : blobs)
                {
                    const float dx = x - b.x, dy = y - b.y, d2 = dx * dx + dy * dy;
                    // One extra pixel beyond the radius leaves room for the soft edge computed
                    // next.
                    if (d2 > (b.r + 1.0f) * (b.r + 1.0f))
                        continue;
                    // Coverage falls from 1 to 0 across one pixel at the clump's edge and is 0.5
                    // exactly on it. Taking the largest over all clumps means only the outer
                    // outline is softened, not the rims inside the crown.
                    cover = juce::jmax(cover, juce::jlimit(0.0f, 1.0f, b.r - std::sqrt(d2) + 0.5f));
                    const float h = std::sqrt(juce::jmax(0.0f, b.r * b.r - d2));
                    // Keeps the clump whose sphere comes nearest to the viewer at this pixel, as a
                    // depth buffer would.
                    if (b.z + h > topZ)
                    {
                        topZ = b.z + h;
                        top = &b;
                        topH = h;
                    }
                }
                if (top == nullptr || cover <= 0.0f)
                    continue;
                // Clump normal and crown normal, blended.
                const float bx = (x - top->x) / top->r, by = (y - top->y) / top->r, bz = topH / top->r;
                const float ex = (x - c.x) / rx, ey = (y - c.y) / ry;
                // Clumps overhang the ellipse, where the term under the root would be negative.
                // The floor of 0.05 also keeps nz above zero, so the division by len is always
                // defined.
                const float ez = std::sqrt(juce::jmax(0.05f, 1.0f - ex * ex - ey * ey));
                float nx = 0.45f * bx + 0.55f * ex, ny = 0.45f * by + 0.55f * ey,
                      nz = 0.45f * bz + 0.55f * ez;
                const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
                nx /= len, ny /= len, nz /= len;
                float s = juce::jlimit(0.0f, 1.0f, nx * lx + ny * ly + nz * lz);
                // Clump rims sit in the shade of their neighbours.
                s *= 0.55f + 0.45f * std::sqrt(bz);
                // Moves the whole clump up or down by at most 0.06, so neighbours in the same
                // light still differ.
                s = juce::jlimit(0.0f, 1.0f, s + top->tint * 0.12f);
                // The lower half of s runs from dark to mid and the upper half from mid to light;
                // s = 0.25 is halfway between dark and mid.
                auto colour = s < 0.5f ? dark.interpolatedWith(mid, s * 2.0f)
                                       : mid.interpolatedWith(light, (s - 0.5f) * 2.0f);
                colour = fogged(colour, fog);
                auto* p = reinterpret_cast<juce::PixelARGB*>(data.getPixelPointer(px, py));
                p->setARGB(255, colour.getRed(), colour.getGreen(), colour.getBlue());
                // Scales colour and alpha together, which keeps the pixel correctly premultiplied.
                p->multiplyAlpha(cover);
            }
    }
    // Images are drawn with the alpha of the current colour. After a bush's faint shadow the crown
    // would otherwise come out nearly transparent.
    g.setOpacity(1.0f);
    g.drawImageAt(layer, box.getX(), box.getY());
}

void drawTree(juce::Graphics& g, float baseX, float baseY, float height, float fog, juce::Random& rnd)
{
    // Shadow on the grass, thrown toward the viewer's left.
    g.setColour(Colour(0xff2e5a22).withAlpha(0.28f * (1.0f - fog)));
    // Reaches 0.62 of the height to the left of the trunk but only 0.16 to the right, opposite the
    // light.
    g.fillEllipse(baseX - height * 0.62f, baseY - height * 0.035f, height * 0.78f, height * 0.09f);

    // The trunk ends at 0.62 of the height, while the crown covers 0.32 to 0.98, so the blunt top
    // is hidden once the crown is drawn.
    const float bw = height * 0.075f, tw = height * 0.04f, top = baseY - height * 0.62f;
    juce::Path trunk;
    trunk.startNewSubPath(baseX - bw * 0.5f - height * 0.02f, baseY + height * 0.01f);
    trunk.quadraticTo(baseX - bw * 0.25f, baseY - height * 0.1f, baseX - tw * 0.5f, top);
    trunk.lineTo(baseX + tw * 0.5f, top);
    trunk.quadraticTo(baseX + bw * 0.25f, baseY - height * 0.1f, baseX + bw * 0.5f + height * 0.02f,
                      baseY + height * 0.01f);
    trunk.closeSubPath();
    g.setColour(fogged(Colour(0xff5b4332), fog));
    g.fillPath(trunk);
    g.setColour(fogged(Colour(0xff876649), fog));
    g.saveState();
    // Clipping to the right of the centre line and filling the trunk again gives it a lit side
    // with the same outline.
    g.reduceClipRegion(juce::Rectangle<float>(baseX, top, height, height).toNearestInt());
    g.fillPath(trunk);
    g.restoreState();
    // Two limbs that vanish into the crown.
    g.setColour(fogged(Colour(0xff5b4332), fog));
    for (float side : {-1.0f, 1.0f})
    {
        juce::Path limb;
        limb.startNewSubPath(baseX, top + height * 0.12f);
        limb.quadraticTo(baseX + side * height * 0.08f, top + height * 0.02f, baseX + side * height * 0.16f,
                         top - height * 0.05f);
        g.strokePath(limb, juce::PathStrokeType(tw * 0.5f, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
    }
    const float cw = height * 0.74f, ch = height * 0.66f;
    // Drawn last so that the leaves cover the trunk top and the limbs.
    drawFoliage(g, {baseX - cw * 0.5f, baseY - height * 0.98f, cw, ch}, height * 0.075f, fog, rnd);
}

void drawBush(juce::Graphics& g, float cx, float baseY, float width, float height, float fog,
              juce::Random& rnd)
{
    g.setColour(Colour(0xff2e5a22).withAlpha(0.25f * (1.0f - fog)));
    g.fillEllipse(cx - width * 0.62f, baseY - height * 0.1f, width * 1.0f, height * 0.22f);
    // The leaf area is 1.08 times the height, so the bush sinks a little below baseY and does not
    // seem to hover over the grass.
    drawFoliage(g, {cx - width * 0.5f, baseY - height, width, height * 1.08f}, height * 0.2f, fog, rnd,
                Colour(0xff2a4f1f), Colour(0xff4a7f30), Colour(0xff9cc65a));
}

// The far wood along the horizon: a ragged row of crowns, bluer and paler than anything in front of it.
void drawTreeLine(juce::Graphics& g, float baseY, float minR, float maxR, float fog, float x0, float x1,
                  juce::Random& rnd)
{
    juce::Path wood;
    float x = x0;
    while (x < x1)
    {
        // Two slow sine waves multiplied give a value from 0 to 1 that makes the wood rise and
        // fall over long stretches, beneath the random variation of single crowns.
        const float swell = 0.5f + 0.5f * std::sin(x * 0.006f + 1.3f) * std::sin(x * 0.0023f + 0.4f);
        const float r = minR + (maxR - minR) * (0.55f * swell + 0.45f * rnd.nextFloat());
        wood.addEllipse(x - r, baseY - r * 1.5f - swell * maxR * 0.8f, 2 * r, 2 * r * 1.15f);
        // Steps by 0.7 to 1.2 radii, less than a crown's width, so crowns overlap. The loop ends
        // only if minR is above zero.
        x += r * (0.7f + 0.5f * rnd.nextFloat());
    }
    // Fills the gaps under the crowns and runs 14 pixels below baseY, where the meadow later
    // covers the straight lower edge.
    wood.addRectangle(x0 - maxR, baseY - maxR * 1.2f, x1 - x0 + 2 * maxR, maxR * 1.2f + 14.0f);
    g.setColour(fogged(Colour(0xff55805a), fog));
    g.fillPath(wood);
    // Sunlit tops.
    g.saveState();
    g.reduceClipRegion(wood);
    g.setColour(fogged(Colour(0xff7fa66c), fog));
    // The light copy starts 0.3 maxR lower, and the base colour returns at 0.75 maxR, leaving a
    // lit band about 0.45 maxR deep. For maxR 26 that is roughly 12 pixels. The clip keeps both
    // shifted copies inside the wood.
    g.fillPath(wood, juce::AffineTransform::translation(maxR * 0.25f, maxR * 0.3f).scaled(1.0f, 1.0f));
    g.setColour(fogged(Colour(0xff55805a), fog));
    g.fillPath(wood, juce::AffineTransform::translation(-maxR * 0.1f, maxR * 0.75f));
    g.restoreState();
}

// Top edge of a swell in the meadow.
float swellEdge(float x, float y0, float amp, float period, float phase)
{
    // The second, shorter wave breaks the regularity of the first. The edge stays within 1.4 times
    // amp of y0, and a full wave is 2 pi times period long, about 1634 pixels for a period of 260.
    return y0 + amp * std::sin(x / period + phase) +
           amp * 0.4f * std::sin(x / (period * 0.43f) + phase * 2.1f);
}

void drawMeadowBand(juce::Graphics& g, float y0, float amp, float period, float phase, Colour top,
                    Colour bottom)
{
    juce::Path band;
    // The outline runs 10 pixels past the sides and bottom so that none of its corners show in the
    // picture.
    band.startNewSubPath(-10.0f, (float)H + 10.0f);
    for (float x = -10.0f; x <= (float)W + 10.0f; x += 8.0f)
        band.lineTo(x, swellEdge(x, y0, amp, period, phase));
    band.lineTo((float)W + 10.0f, (float)H + 10.0f);
    band.closeSubPath();
    g.setGradientFill(juce::ColourGradient(top, 0.0f, y0 - amp, bottom, 0.0f, (float)H, false));
    g.fillPath(band);
}

void drawMeadow(juce::Graphics& g)
{
    drawSoft(
        g, W, H, 2,
        [](juce::Graphics& lg)
        {
            lg.setGradientFill(juce::ColourGradient(Colour(0xffadc792), 0.0f, horizon, Colour(0xff6fa348),
                                                    0.0f, (float)H, false));
            lg.fillRect(0.0f, horizon, (float)W, (float)H - horizon);
            // Bands go from far to near, as each covers everything below its own top edge.
            drawMeadowBand(lg, horizon + 30.0f, 7.0f, 260.0f, 0.8f, Colour(0xffa3c582), Colour(0xff6ea247));
            drawMeadowBand(lg, horizon + 95.0f, 22.0f, 380.0f, 2.6f, Colour(0xff93bf6c), Colour(0xff5f9a3d));
            drawMeadowBand(lg, horizon + 250.0f, 30.0f, 520.0f, 4.1f, Colour(0xff86b85f), Colour(0xff558f35));
        });
    // Broad, faint mottling so the grass is not a flat fill.
    drawSoft(
        g, W, H, 10,
        [](juce::Graphics& lg)
        {
            juce::Random rnd(11);
            for (int i = 0; i < 260; ++i)
            {
                // The power of 0.8 raises values between 0 and 1, 0.5 to 0.57 for instance, so
                // slightly more patches fall in the near grass.
                const float y = horizon + 20.0f + std::pow(rnd.nextFloat(), 0.8f) * ((float)H - horizon);
                const float depth = (y - horizon) / ((float)H - horizon);
                // Patches near the horizon are about a third of their nominal width and the
                // nearest ones over 1.3 times it, which gives the ground its depth.
                const float w = (60.0f + 200.0f * rnd.nextFloat()) * (0.3f + depth);
                const float x = rnd.nextFloat() * (float)W;
                const bool lighter = rnd.nextBool();
                lg.setColour((lighter ? Colour(0xffc8e08a) : Colour(0xff3f7a2a)).withAlpha(0.16f));
                lg.fillEllipse(x - w * 0.5f, y - w * 0.09f, w, w * 0.18f);
            }
        },
        0.5f);
}

// The path leaves the bottom edge under the middle and winds off to the wood, narrowing with distance.
void drawPath(juce::Graphics& g)
{
    drawSoft(g, W, H, 2,
             [](juce::Graphics& lg)
             {
                 // Maps t, 0 at the viewer and 1 at the far end, to a point across the path; side
                 // -1 and 1 are its edges. Squaring s packs the distance together: y is 866 at t =
                 // 0, 527 at t = 0.5 and 414 at t = 1. Half the width shrinks with it, from 302.5
                 // to about 83 to 2.5.
                 auto point = [](float t, float side)
                 {
                     const float s = 1.0f - t;
                     const float y = horizon + 22.0f + ((float)H + 30.0f - horizon - 22.0f) * s * s;
                     const float cx = (float)W * (0.47f + 0.16f * std::sin(t * 2.7f) * t - 0.02f * t);
                     const float half = 300.0f * std::pow(s, 1.9f) + 2.5f;
                     return juce::Point<float>(cx + side * half, y);
                 };
                 auto shape = [&](float grow)
                 {
                     juce::Path p;
                     const int n = 120;
                     for (int i = 0; i <= n; ++i)
                     {
                         auto q = point((float)i / (float)n, -1.0f - grow);
                         i == 0 ? p.startNewSubPath(q) : p.lineTo(q);
                     }
                     // Comes back along the other edge in reverse order; going forward again would
                     // make the outline cross itself.
                     for (int i = n; i >= 0; --i)
                         p.lineTo(point((float)i / (float)n, 1.0f + grow));
                     p.closeSubPath();
                     return p;
                 };
                 // Each layer fades out over the last stretch, so the path melts into the far meadow.
                 auto fill = [&](Colour nearColour, Colour farColour)
                 {
                     juce::ColourGradient grad(farColour.withAlpha(0.0f), 0.0f, horizon + 22.0f, nearColour,
                                               0.0f, (float)H, false);
                     // The far colour is reached at 12 percent of the gradient, so the fade takes
                     // up about the first 51 pixels.
                     grad.addColour(0.12, farColour);
                     lg.setGradientFill(grad);
                 };
                 fill(Colour(0xb38d9a5c), Colour(0xb39aa872));
                 // A grassy border 8 percent wider goes down first, and the path itself then
                 // leaves only its edges showing.
                 lg.fillPath(shape(0.08f));
                 fill(Colour(0xffdcc69a), Colour(0xffd9d6bd));
                 lg.fillPath(shape(0.0f));
                 // A worn, lighter strip down the middle.
                 fill(Colour(0x4deee0bd), Colour(0x4deee0bd));
                 // A grow of -0.5 puts the edges at half the path's width.
                 lg.fillPath(shape(-0.5f));
             });
}

void drawFlowers(juce::Graphics& g)
{
    drawSoft(g, W, H, 1,
             [](juce::Graphics& lg)
             {
                 juce::Random rnd(23);
                 const Colour colours[] = {Colour(0xfffafaf2), Colour(0xfff6dc5a), Colour(0xffe9a8c4)};
                 for (int i = 0; i < 140; ++i)
                 {
                     const float y = horizon + 140.0f + rnd.nextFloat() * ((float)H - horizon - 140.0f);
                     float x = rnd.nextFloat() * (float)W;
                     // Leaves x from about 560 to 1320 free, which keeps flowers off the path.
                     // Skipped tries are not repeated, so fewer than 140 flowers may appear.
                     if (std::abs(x - (float)W * 0.5f) < 380.0f)
                         continue;
                     // Flowers grow with nearness, from a radius of about 3.3 at the farthest to 6
                     // at the bottom edge.
                     const float r = 2.0f + 4.0f * (y - horizon) / ((float)H - horizon);
                     lg.setColour(colours[rnd.nextInt(3)].withAlpha(0.85f));
                     lg.fillEllipse(x - r, y - r * 0.7f, 2 * r, 1.4f * r);
                 }
             });
}
} // namespace

juce::Image drawPark()
{
    juce::Image image(juce::Image::ARGB, W, H, true);
    juce::Graphics g(image);
    drawSky(g);
    drawClouds(g);

    drawSoft(g, W, H, 3,
             [](juce::Graphics& lg)
             {
                 juce::Random rnd(3);
                 // The farthest wood spans the whole width and has the most fog and the strongest
                 // blur of the tree layers.
                 drawTreeLine(lg, horizon + 6.0f, 12.0f, 26.0f, 0.62f, -40.0f, (float)W + 40.0f, rnd);
             });
    drawSoft(g, W, H, 2,
             [](juce::Graphics& lg)
             {
                 juce::Random rnd(5);
                 // The nearer woods stop at about 560 and resume at 1330, which leaves the middle
                 // to the paler wood behind.
                 drawTreeLine(lg, horizon + 14.0f, 16.0f, 34.0f, 0.42f, -40.0f, 560.0f, rnd);
                 drawTreeLine(lg, horizon + 12.0f, 15.0f, 30.0f, 0.45f, 1330.0f, (float)W + 40.0f, rnd);
             });
    // Has to follow the woods, whose lower edges it hides, and come before the path, which lies on
    // top of it.
    drawMeadow(g);
    drawPath(g);

    drawSoft(g, W, H, 1,
             [](juce::Graphics& lg)
             {
                 juce::Random rnd(13);
                 // The middle trees carry a fog of 0.3 to 0.36, between the woods behind them and
                 // the near trees, which have almost none.
                 drawTree(lg, 505.0f, horizon + 70.0f, 170.0f, 0.3f, rnd);
                 drawTree(lg, 600.0f, horizon + 62.0f, 120.0f, 0.34f, rnd);
                 drawBush(lg, 690.0f, horizon + 66.0f, 90.0f, 34.0f, 0.32f, rnd);
                 drawTree(lg, 1330.0f, horizon + 58.0f, 150.0f, 0.32f, rnd);
                 drawBush(lg, 1230.0f, horizon + 52.0f, 80.0f, 28.0f, 0.36f, rnd);
             });
    drawFlowers(g);
    drawSoft(g, W, H, 1,
             [](juce::Graphics& lg)
             {
                 juce::Random rnd(17);
                 // The near trees come after the flowers, so trunks, shadows and bushes cover any
                 // flower they meet.
                 drawTree(lg, 165.0f, 705.0f, 640.0f, 0.0f, rnd);
                 drawBush(lg, 350.0f, 735.0f, 270.0f, 110.0f, 0.0f, rnd);
                 drawTree(lg, 1725.0f, 668.0f, 580.0f, 0.02f, rnd);
                 drawBush(lg, 1545.0f, 690.0f, 230.0f, 90.0f, 0.02f, rnd);
             });

    // Slightly darker toward the bottom corners, which pulls the eye to the middle.
    juce::ColourGradient vignette(Colour(0x00000000), (float)W * 0.5f, (float)H * 0.45f, Colour(0x30102008),
                                  0.0f, (float)H * 1.1f, true);
    g.setGradientFill(vignette);
    g.fillRect(0, 0, W, H);
    // Sky and meadow together fill the whole frame, so the alpha channel carries nothing and is
    // dropped.
    return image.convertedToFormat(juce::Image::RGB);
}
