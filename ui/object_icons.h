// The object list's small icons: one strip of eight 16 x 16 cells drawn at
// run time, magenta as the transparent colour. Cells 0 Ped, 2 Car, 4 Boat,
// 5 None (a red cross); the others are blank. Built once, shared by every
// node editor.
#pragma once

#include <QIcon>
#include <QImage>
#include <array>

namespace vantrel {

class ObjectIconList {
public:
    static constexpr int kCellSize = 16;
    static constexpr int kCellCount = 8;
    static constexpr QRgb kTransparentColour = 0xffff00ff;  // magenta

    ObjectIconList();

    // The strip as drawn, magenta where the icons are transparent.
    const QImage& Strip() const { return strip_; }
    // Cell `index` with magenta made transparent; a null icon outside the strip.
    QIcon Icon(int index) const;

private:
    QImage strip_;
    std::array<QIcon, kCellCount> icons_;
};

// The shared list; built on first use (needs the application object) and
// released together with it.
const ObjectIconList& ObjectIcons();

}  // namespace vantrel
