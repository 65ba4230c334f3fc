// How the window names a piece set in its status bar: by the pieces' common size
// ("12 pentominoes", "1 domino"), or by their number when they differ in size
// ("13 pieces of 4 to 5 squares").
#pragma once

#include <QString>

class Polyominoes;

QString PieceSetText(const Polyominoes& pieces);
