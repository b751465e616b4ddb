/*
 * Decodes a picture through Qt and repacks it, flipped and without row padding.
 */
#include "view/image_file.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <cstring>

namespace vantrel {

std::unique_ptr<ImageRecord> LoadImageFile(const char* fileName) {
    if (!fileName) return nullptr;
    const QString name = QString::fromLocal8Bit(fileName);
    {
        // The inner scope closes the probe before QImage opens the same file.
        QFile probe(name);
        if (!probe.open(QIODevice::ReadOnly)) return nullptr;
    }
    QImage image(name);
    if (image.isNull()) return nullptr;
    image.convertTo(QImage::Format_RGB888);

    auto record = std::make_unique<ImageRecord>();
    record->width = image.width();
    record->height = image.height();
    const std::size_t rowBytes = static_cast<std::size_t>(record->width) * 3;
    record->pixels.resize(rowBytes * static_cast<std::size_t>(record->height));
    // QImage holds the top row first and pads rows to four bytes.
    for (int row = 0; row < record->height; ++row) {
        const uchar* src = image.constScanLine(record->height - 1 - row);
        std::memcpy(record->pixels.data() + rowBytes * static_cast<std::size_t>(row), src, rowBytes);
    }
    return record;
}

}  // namespace vantrel
