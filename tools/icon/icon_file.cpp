/*
 * Builds an icon file in memory and reads one back, so that a stored icon can be compared with a
 * fresh drawing. Images are drawn and brought to one pixel format, encoded as PNG and laid out
 * behind a table of sizes and offsets; reading follows that table and converts to the same format,
 * so the two image lists can be compared directly.
 */
#include "icon_file.h"

#include <QBuffer>
#include <QtEndian>

#include "app/app_icon.h"

namespace vantrel::icon {

namespace {

constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;

void Put16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void Put32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

// The caller must have checked that four bytes exist at `at`; nothing is checked here.
quint32 Get32(const QByteArray& in, qsizetype at) {
    return qFromLittleEndian<quint32>(in.constData() + at);
}

}  // namespace

std::vector<QImage> ApplicationIconImages() {
    std::vector<QImage> images;
    for (const int size : kIconSizes)
        images.push_back(ApplicationIconPixmap(size).toImage().convertToFormat(QImage::Format_ARGB32));
    return images;
}

// The PNGs are encoded first because each table entry needs its image's byte length, and the
// offsets build on those lengths.
QByteArray IconFileBytes(const std::vector<QImage>& images) {
    std::vector<QByteArray> pngs;
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pngs.push_back(png);
    }
    QByteArray out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, static_cast<quint16>(images.size()));
    // Image data starts right after the table: with eight images, at 6 + 16 * 8 = 134.
    quint32 offset = kDirectorySize + kEntrySize * static_cast<quint32>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // 256 is written as 0: the byte holds no more.
        out.append(static_cast<char>(images[i].width() & 0xFF));
        out.append(static_cast<char>(images[i].height() & 0xFF));
        out.append('\0');  // no palette
        out.append('\0');  // reserved
        Put16(out, 1);     // colour planes
        Put16(out, 32);    // bits per pixel
        Put32(out, static_cast<quint32>(pngs[i].size()));
        Put32(out, offset);
        offset += static_cast<quint32>(pngs[i].size());
    }
    // Must follow the order of the entries, since their offsets were summed that way.
    for (const QByteArray& png : pngs) out += png;
    return out;
}

// One bad entry discards the whole list rather than returning part of it.
std::vector<QImage> IconFileImages(const QByteArray& bytes) {
    if (bytes.size() < kDirectorySize) return {};
    const int count = qFromLittleEndian<quint16>(bytes.constData() + 4);
    std::vector<QImage> images;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kDirectorySize + kEntrySize * i;
        if (entry + kEntrySize > bytes.size()) return {};
        const quint32 size = Get32(bytes, entry + 8);
        const quint32 offset = Get32(bytes, entry + 12);
        // The offset is tested first so that the subtraction cannot go below zero. Adding offset
        // and size in 32 bits could wrap to a small number and pass.
        if (offset > static_cast<quint64>(bytes.size()) || size > bytes.size() - offset) return {};
        QImage image = QImage::fromData(bytes.mid(offset, size), "PNG");
        if (image.isNull()) return {};
        images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

}  // namespace vantrel::icon
