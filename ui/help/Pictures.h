// Pictures of the help and about windows, drawn in code from the program's own
// pieces and drawing rules.
#pragma once

#include <QImage>

class QWidget;

// 18 x 18: the letter T laid out of six pentominoes in several colours on grey.
QImage InitialPicture();

// 137 x 193: the main window's grid with a box 6 cells wide and 10 high in navy.
QImage GridWithBoxPicture();

// 227 x 216: the options window, as framed on screen, with "Pentominoes" selected.
QImage OptionsWindowPicture(QWidget* owner);

// A packing of the 6 x 10 box, each piece in its own colour, outlined in red.
QImage PackingPicture();
