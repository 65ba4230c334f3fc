#include "platform/PictureFile.h"

#include "drawing/PackingPicture.h"
#include "platform/FileSystemName.h"
#include "platform/PainterCanvas.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

// The SVG size is written in millimetres from this resolution; at 96 pixels an
// inch, one picture pixel is one CSS pixel in a browser.
constexpr int kSvgPixelsPerInch = 96;


void WriteSvg(const PackingPicture& picture, QSaveFile& file)
{
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(QSize(picture.Width(), picture.Height()));
    generator.setViewBox(QRect(0, 0, picture.Width(), picture.Height()));
    generator.setResolution(kSvgPixelsPerInch);
    generator.setTitle(QStringLiteral("Tilmera packing"));
    generator.setDescription(QStringLiteral("A packing of polyominoes drawn by Tilmera"));
    QPainter painter(&generator);
    // The generator writes the painter's font into the file; without an
    // application object the default one has no size, so it is given one.
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(12);
    painter.setFont(font);
    PainterCanvas canvas(painter);
    picture.Draw(canvas);
}

bool WritePng(const PackingPicture& picture, QSaveFile& file)
{
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    if (image.isNull()) {
        return false;
    }
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        picture.Draw(canvas);
    }
    return image.save(&file, "PNG");
}

} // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& fileName)
{
    if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        return PictureFormat::Svg;
    }
    if (fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        return PictureFormat::Png;
    }
    return std::nullopt;
}

void SavePicture(const PackingPicture& picture, const QString& fileName, PictureFormat format)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw PictureFileError("Cannot create file " + FileSystemName(fileName));
    }
    bool written = true;
    if (format == PictureFormat::Svg) {
        WriteSvg(picture, file);
    } else {
        written = WritePng(picture, file);
    }
    // A failed write is remembered by the file and makes commit fail too.
    if (!written || file.error() != QFileDevice::NoError || !file.commit()) {
        file.cancelWriting();
        throw PictureFileError("Cannot write file " + FileSystemName(fileName));
    }
}
