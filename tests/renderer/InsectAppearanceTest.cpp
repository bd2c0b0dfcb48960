#include "renderer/InsectAppearance.h"
#include <gtest/gtest.h>

// Cross-checks between the two tables and the facts the figure relies on.
TEST(InsectAppearance, TablesAgreeWithEachOther)
{
    const auto& mosquito = insectAppearances[0];
    EXPECT_EQ(mosquito.bodyColour, figureColours[0]);
    EXPECT_EQ(mosquito.wingColour, figureColours[8]);
    EXPECT_EQ(mosquito.legColour, figureColours[3]);
    EXPECT_EQ(mosquito.accentColour, figureColours[6]);
    EXPECT_LE(mosquito.antennaLength, 0.0f);

    for (size_t i = 0; i < insectAppearances.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& row = insectAppearances[i];
        // Wings must stay see-through so the body shows behind them.
        EXPECT_GE(row.wingColour.getAlpha(), 0xB5);
        EXPECT_LE(row.wingColour.getAlpha(), 0xF4);
        EXPECT_EQ(row.wingAngle < 0.0f, i >= 10); // the chirping insects carry their wings lowered
        for (const auto& c : {row.bodyColour, row.legColour, row.accentColour})
            EXPECT_TRUE(c.isOpaque());
    }
    for (size_t k = 0; k < figureColours.size(); ++k)
        EXPECT_EQ(figureColours[k].isOpaque(), k != 8 && k != 9 && k != 11) << k;
}
