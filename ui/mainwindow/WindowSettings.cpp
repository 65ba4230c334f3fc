#include "ui/mainwindow/WindowSettings.h"

#include "ui/mainwindow/Unit1.h"

#include <QAction>

#include <QCoreApplication>
#include <QSettings>
#include <QString>

namespace {

const QString kZoom = QStringLiteral("View/CellPixels");
const QString kColoured = QStringLiteral("View/ColouredPieces");
const QString kPlace = QStringLiteral("Window/Geometry");

} // namespace

void NameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tilmera"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tilmera.org"));
    QCoreApplication::setApplicationName(QStringLiteral("Tilmera"));
}

std::int32_t SavedZoom(std::int32_t fallback)
{
    bool ok = false;
    const int cell = QSettings().value(kZoom).toInt(&ok);
    return ok ? cell : fallback;
}

void SaveZoom(std::int32_t cellPixels) { QSettings().setValue(kZoom, cellPixels); }

bool SavedColouredPieces() { return QSettings().value(kColoured, false).toBool(); }

void SaveColouredPieces(bool on) { QSettings().setValue(kColoured, on); }

QByteArray SavedWindowPlace() { return QSettings().value(kPlace).toByteArray(); }

void SaveWindowPlace(const QByteArray& place) { QSettings().setValue(kPlace, place); }

std::vector<RecentFile> SavedRecentFiles()
{
    QSettings settings;
    return ReadRecentFiles(settings);
}

void SaveRecentFiles(const std::vector<RecentFile>& files)
{
    QSettings settings;
    WriteRecentFiles(settings, files);
}

// The window's own part: what it reads when it is built. The zoom is taken as
// the window is laid out; the place, when there is one, replaces the centred
// place the program gives a new window.
void TForm1::LoadSettings()
{
    RecentFiles = SavedRecentFiles();
    FillRecentMenu();
    ColouredPieces1->setChecked(SavedColouredPieces());
    connect(ColouredPieces1, &QAction::toggled, this, [](bool on) { SaveColouredPieces(on); });
    const std::int32_t zoom = SavedZoom(CellSize);
    if (zoom != CellSize) {
        ZoomAt(zoom, QPointF(0, 0));
    }
    const QByteArray place = SavedWindowPlace();
    PlaceRestored = !place.isEmpty() && restoreGeometry(place);
}
