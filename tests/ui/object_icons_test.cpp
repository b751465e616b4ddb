/*
 * Checks the strip of object pictures pixel by pixel, then the icons cut from it. InkOf tallies
 * one square cell by comparing its pixels with the transparent colour, and the first test uses
 * those tallies to tell filled cells from blank ones. The second test holds each icon against the
 * same strip, so the strip serves as the reference for the icons' alpha.
 */
#include "ui/object_icons.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

struct CellInk {
    int drawn = 0;  // pixels that are not the transparent colour
    int red = 0;    // strongly red pixels
};

CellInk InkOf(const QImage& strip, int cell) {
    CellInk ink;
    for (int y = 0; y < ObjectIconList::kCellSize; ++y) {
        for (int x = 0; x < ObjectIconList::kCellSize; ++x) {
            // Cells lie side by side in one row, so with 16-pixel cells, cell 5 begins at x = 80
            // and y needs no offset.
            const QRgb pixel = strip.pixel(cell * ObjectIconList::kCellSize + x, y);
            if (pixel == ObjectIconList::kTransparentColour) continue;
            ++ink.drawn;
            if (qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60) ++ink.red;
        }
    }
    return ink;
}

TEST(ObjectIcons, CellsHoldPedCarBoatAndARedCross) {
    const QImage& strip = ObjectIcons().Strip();
    ASSERT_EQ(strip.size(), QSize(128, 16));
    for (int cell : {0, 2, 4}) EXPECT_GT(InkOf(strip, cell).drawn, 20) << cell;
    EXPECT_GT(InkOf(strip, 5).red, 20);
    EXPECT_EQ(InkOf(strip, 5).red, InkOf(strip, 5).drawn);  // nothing but the red cross
    for (int cell : {1, 3, 6, 7}) EXPECT_EQ(InkOf(strip, cell).drawn, 0) << cell;

    // The pictures differ from one another.
    const auto cellImage = [&strip](int cell) { return strip.copy(cell * 16, 0, 16, 16); };
    EXPECT_NE(cellImage(0), cellImage(2));
    EXPECT_NE(cellImage(2), cellImage(4));
}

TEST(ObjectIcons, MagentaIsTransparentInTheIcons) {
    const ObjectIconList& icons = ObjectIcons();
    for (int cell = 0; cell < ObjectIconList::kCellCount; ++cell) {
        const QImage icon = icons.Icon(cell).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(16, 16));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool keyed = icons.Strip().pixel(cell * 16 + x, y) == ObjectIconList::kTransparentColour;
                EXPECT_EQ(qAlpha(icon.pixel(x, y)) == 0, keyed) << cell << " " << x << "," << y;
            }
        }
    }
    // The strip is 128 / 16 = 8 cells wide, so 8 is the first index past the end.
    EXPECT_TRUE(icons.Icon(8).isNull());
    EXPECT_EQ(&ObjectIcons(), &icons);  // one list for every editor
}

}  // namespace
}  // namespace vantrel::test
