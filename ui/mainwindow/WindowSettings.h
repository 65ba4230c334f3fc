// What the main window remembers from one run to the next: its size and place,
// the grid's zoom, Coloured Pieces and File > Open Recent (the file dialogs keep
// their folders themselves, platform/FileDialog.h). Kept with QSettings in the
// desktop's usual place for the names that NameApplication gives the program
// (~/.config/Tilmera/Tilmera.conf on Linux). The box, the set and the search are
// not remembered: every run starts with an empty pentomino box.
#pragma once

#include "ui/mainwindow/RecentFiles.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// The organisation and application names under which the settings are kept.
void NameApplication();

// The grid's cell in the window's pixels, or `fallback` when none is kept.
std::int32_t SavedZoom(std::int32_t fallback);
void SaveZoom(std::int32_t cellPixels);

bool SavedColouredPieces();
void SaveColouredPieces(bool on);

// The window's geometry as QWidget::saveGeometry gives it; empty when none is kept.
QByteArray SavedWindowPlace();
void SaveWindowPlace(const QByteArray& place);

std::vector<RecentFile> SavedRecentFiles();
void SaveRecentFiles(const std::vector<RecentFile>& files);
