// Packing pictures written to files: SVG through Qt's SVG generator, PNG through
// Qt's image writer, both drawn with the painter canvas. Needs Qt's GUI module but
// no application object, no display and no fonts, so the picture program runs
// where no desktop is.
#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

class PackingPicture;

enum class PictureFormat { Svg, Png };

// The format the name's ending asks for (".svg" or ".png", in any case), or
// nothing for any other ending.
std::optional<PictureFormat> PictureFormatOf(const QString& fileName);

// A picture file that cannot be written; the text names the file.
class PictureFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the picture to `fileName`, replacing any file there. The file takes the
// name only once it is written whole, so a failure leaves no partial file and an
// existing one untouched. Raises PictureFileError "Cannot create file NAME" or
// "Cannot write file NAME".
void SavePicture(const PackingPicture& picture, const QString& fileName, PictureFormat format);
