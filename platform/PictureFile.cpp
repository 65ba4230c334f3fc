#include "platform/PictureFile.h"

#include "drawing/PackingPicture.h"
#include "model/FileErrors.h"
#include "model/FileReplacement.h"
#include "platform/FileSystemName.h"
#include "platform/PainterCanvas.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdint>
#include <span>
#include <string>

namespace {

// The SVG size is written in millimetres from this resolution; at 96 pixels an
// inch, one picture pixel is one CSS pixel in a browser.
constexpr int kSvgPixelsPerInch = 96;

void WriteSvg(const PackingPicture& picture, QBuffer& file, const PictureOverlay& overlay)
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
    if (overlay) {
        overlay(canvas);
    }
}

// Empty, or why the picture could not be drawn.
std::string WritePng(const PackingPicture& picture, QBuffer& file, const PictureOverlay& overlay)
{
    const QImage image = PictureImage(picture, overlay);
    if (image.isNull()) {
        return "not enough memory for a picture of " + std::to_string(picture.Width()) + " x "
             + std::to_string(picture.Height()) + " pixels";
    }
    return image.save(&file, "PNG") ? "" : "the PNG encoder failed";
}

} // namespace

QImage PictureImage(const PackingPicture& picture, const PictureOverlay& overlay)
{
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    if (!image.isNull()) {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        picture.Draw(canvas);
        if (overlay) {
            overlay(canvas);
        }
    }
    return image;
}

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

// The picture is drawn into memory and then saved as every file of the program
// is (model/FileReplacement.h), so it follows links, keeps an existing file's
// permission bits, leaves nothing behind when it fails or is killed, and says the
// system's reason.
void SavePicture(const PackingPicture& picture, const QString& fileName, PictureFormat format,
                 const PictureOverlay& overlay)
{
    const std::string path = FileSystemName(fileName);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    std::string problem;
    if (format == PictureFormat::Svg) {
        WriteSvg(picture, buffer, overlay);
    } else {
        problem = WritePng(picture, buffer, overlay);
    }
    if (!problem.empty()) {
        throw PictureFileError("Cannot write file " + path, problem);
    }
    try {
        ReplaceFileContents(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                            static_cast<std::size_t>(bytes.size())));
    } catch (const StreamError& error) {
        // "Cannot create file NAME" as it stands; the data that did not reach the
        // disk is said of the file by its name.
        const std::string text = error.what();
        throw PictureFileError(text.starts_with("Cannot create file ") ? text : "Cannot write file " + path,
                               error.Reason());
    }
}
