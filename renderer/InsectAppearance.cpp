#include "renderer/InsectAppearance.h"

namespace
{
InsectAppearance row(Vec3 body, float wingLength, float wingWidth, float wingAngle, float wingbeatRate,
                     float legLength, float legGrowth, float antennaLength, float motionAmount,
                     juce::uint32 bodyColour, juce::uint32 wingColour, juce::uint32 legColour,
                     juce::uint32 accentColour)
{
    return {body,
            wingLength,
            wingWidth,
            wingAngle,
            wingbeatRate,
            legLength,
            legGrowth,
            antennaLength,
            motionAmount,
            juce::Colour(bodyColour),
            juce::Colour(wingColour),
            juce::Colour(legColour),
            juce::Colour(accentColour)};
}
} // namespace

// clang-format off
const std::array<InsectAppearance, 16> insectAppearances = {
    //  body radii            wing length, width, angle, rate   legs length, growth  antenna motion  body        wing        legs        accent
    row({0.4f, 0.45f, 0.33f},  1.0f,  0.24f,  0.47f, 20.0f,  1.0f,  0.0f,   0.0f,  0.0f,   0xFF273853, 0xC8DCE8D6, 0xFF101622, 0xFFD48761), // common mosquito
    row({0.31f, 0.54f, 0.3f},  1.05f, 0.16f,  0.66f, 29.0f,  1.27f, 0.12f,  0.23f, 0.04f,  0xFF222735, 0xC9CAD9EE, 0xFFE3DDD0, 0xFFED8065), // tiger mosquito
    row({0.6f, 0.47f, 0.43f},  0.94f, 0.36f,  0.22f, 26.0f,  0.7f,  0.0f,   0.12f, 0.08f,  0xFF4A4D50, 0xD3D5E2E0, 0xFF303843, 0xFFBC473C), // housefly
    row({0.66f, 0.52f, 0.51f}, 1.1f,  0.31f,  0.31f, 18.0f,  0.76f, 0.08f,  0.17f, 0.12f,  0xFF237995, 0xD390B8C9, 0xFF28506B, 0xFFD68E55), // bluebottle fly
    row({0.61f, 0.56f, 0.52f}, 0.96f, 0.29f,  0.55f, 33.0f,  0.84f, 0.15f,  0.4f,  0.13f,  0xFFDC9B3F, 0xC9F2E3AA, 0xFF60462C, 0xFFECB35D), // honey bee
    row({0.76f, 0.61f, 0.6f},  0.9f,  0.37f,  0.7f,  16.0f,  0.71f, 0.1f,   0.34f, 0.22f,  0xFFDDAE45, 0xC5F2E1B8, 0xFF74542D, 0xFFE3AC78), // bumblebee
    row({0.46f, 0.61f, 0.43f}, 1.19f, 0.18f,  0.21f, 27.0f,  1.16f, 0.27f,  0.51f, 0.08f,  0xFFEEB941, 0xB5E7D5AB, 0xFFB77B38, 0xFFE3A047), // wasp
    row({0.65f, 0.66f, 0.5f},  1.25f, 0.27f,  0.37f, 13.0f,  0.97f, 0.24f,  0.55f, 0.18f,  0xFFBA633A, 0xCFDEB98D, 0xFF873D29, 0xFFDB653A), // hornet
    row({0.49f, 0.48f, 0.38f}, 1.21f, 0.24f,  0.08f, 38.0f,  0.68f, 0.0f,   0.21f, 0.11f,  0xFFDFB650, 0xBBE1EBD6, 0xFF93814E, 0xFFE49549), // hoverfly
    row({0.74f, 0.46f, 0.58f}, 1.14f, 0.39f,  0.16f, 11.0f,  0.82f, 0.2f,   0.09f, 0.14f,  0xFF82604A, 0xD3C5BDA4, 0xFF624B45, 0xFF76B194), // horsefly
    row({0.53f, 0.53f, 0.4f},  0.83f, 0.19f, -0.39f, 10.0f,  0.8f,  0.65f,  0.78f, 0.17f,  0xFF6E5847, 0xDC8E7253, 0xFF816B55, 0xFFCAA677), // cricket
    row({0.66f, 0.62f, 0.51f}, 1.29f, 0.22f, -0.24f, 16.0f,  0.86f, 0.22f,  0.31f, 0.16f,  0xFF63816A, 0xBDD2EAD2, 0xFF4D674A, 0xFFCA6650), // cicada
    row({0.51f, 0.61f, 0.44f}, 0.89f, 0.24f, -0.57f,  7.0f,  0.84f, 0.91f,  0.46f, 0.27f,  0xFF639352, 0xE28AA86A, 0xFF527940, 0xFFD4A35B), // grasshopper
    row({0.53f, 0.56f, 0.45f}, 1.14f, 0.41f, -0.37f, 12.0f,  1.11f, 0.68f,  0.87f, 0.19f,  0xFF739F4F, 0xECABC56D, 0xFF638843, 0xFFC4A96C), // katydid
    row({0.75f, 0.61f, 0.59f}, 0.76f, 0.2f,  -0.28f,  6.0f,  0.69f, 0.36f,  0.38f, 0.13f,  0xFF976F52, 0xE395805E, 0xFFB08A60, 0xFFBF8157), // mole cricket
    row({0.76f, 0.62f, 0.62f}, 0.86f, 0.4f,  -0.29f,  8.0f,  0.77f, 0.21f,  0.5f,  0.21f,  0xFF905537, 0xF49E6448, 0xFF754934, 0xFFC7976E), // cockchafer beetle
};
// clang-format on

const std::array<juce::Colour, 12> figureColours = {
    juce::Colour(0xFF273853), // lower legs; rim inner faces
    juce::Colour(0xFF111C38), // hood; rim outer faces
    juce::Colour(0xFF2D4775), // rim faces, alternating
    juce::Colour(0xFF101622), // body stripes, rim inner edge, face strokes, sockets, mouthparts
    juce::Colour(0xFFC3DB42), // rim outer edge, cheek stalks
    juce::Colour(0xFFF4EBD8), // face, highlights, glints, cheeks, mouthparts
    juce::Colour(0xFFD48761), // the common mosquito's accent
    juce::Colour(0xFF212025), // pupils
    juce::Colour(0xC8DCE8D6), // the common mosquito's wings
    juce::Colour(0xAA7C9475), // wing veins
    juce::Colour(0xFF9F6554), // mouth
    juce::Colour(0x44303921), // ground shadow
};
