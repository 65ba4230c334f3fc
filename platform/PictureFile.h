// Packing pictures written to files: SVG through Qt's SVG generator, PNG through
// Qt's image writer, both drawn with the painter canvas. Needs Qt's GUI module but
// no application object, no display and no fonts, so the picture program runs
// where no desktop is.
#pragma once

#include "model/FileErrors.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class Canvas;
class PackingPicture;

// Drawn over a picture, in its pixels, where a caller marks more on it than
// the picture itself draws (the pieces kept in place of a problem's packing).
using PictureOverlay = std::function<void(Canvas&)>;

enum class PictureFormat { Svg, Png };

// The picture as an image, pixel for pixel as a PNG file holds it; a null image
// when there is not memory enough for it.
QImage PictureImage(const PackingPicture& picture, const PictureOverlay& overlay = {});

// The format the name's ending asks for (".svg" or ".png", in any case), or
// nothing for any other ending.
std::optional<PictureFormat> PictureFormatOf(const QString& fileName);

// A picture file that cannot be written; the text names the file, and the reason
// says why in the system's words.
class PictureFileError : public StreamError {
public:
    using StreamError::StreamError;
};

// Writes the picture to `fileName`, replacing any file there, as every save of
// the program replaces a file (model/FileReplacement.h): the file takes the name
// only once it is written whole, so a failure leaves no partial file and an
// existing one untouched. Raises PictureFileError "Cannot create file NAME" or
// "Cannot write file NAME", with the reason.
void SavePicture(const PackingPicture& picture, const QString& fileName, PictureFormat format,
                 const PictureOverlay& overlay = {});
