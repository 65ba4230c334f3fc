// The tool-button pictures, drawn in code: each glyph is 32 x 16 pixels holding two
// 16 x 16 images side by side, the normal look and the disabled look.
#pragma once

#include <QIcon>
#include <QImage>

QImage FindGlyph();  // a black right-pointing triangle in a square frame
QImage StopGlyph();  // a black filled square in a square frame
QImage LoadGlyph();  // a document page with yellow rays around it
QImage SaveGlyph();  // a document page with a red arrow into a floppy disk

// An icon whose normal and disabled pixmaps are the two halves of a glyph.
QIcon GlyphIcon(const QImage& glyph);
