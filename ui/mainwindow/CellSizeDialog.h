// The question Export Picture asks before it writes a picture: the side of one
// cell in pixels, 4 to 200 as tilmera-picture's --cell takes it, with the size
// of the picture it makes shown as the number changes. Tests answer it through a
// handler instead of the dialog.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QSpinBox;

// The picture a cell size makes, e.g. "168 x 264 pixels", or an empty text for a
// picture too large to be made.
using PictureSizeText = std::function<QString(std::int32_t cellSize)>;

class CellSizeDialog : public QDialog {
    Q_OBJECT

public:
    CellSizeDialog(QWidget* parent, std::int32_t offered, PictureSizeText describe);

    QSpinBox* CellSize = nullptr;
    QLabel* PictureSize = nullptr; // what the cell size makes
    QDialogButtonBox* Buttons = nullptr;

    static const QString TooLargeText;

private:
    void ShowPictureSize();

    PictureSizeText Describe;
};

// Asks the cell size, offering `offered`; nothing when the user cancels.
std::optional<std::int32_t> AskPictureCellSize(QWidget* parent, std::int32_t offered, const PictureSizeText& describe);

// Replaces the dialog: `handler` gets the size offered and answers at once, with
// nothing for a cancel. An empty handler brings the dialog back.
using CellSizeHandler = std::function<std::optional<std::int32_t>(std::int32_t offered)>;
void SetCellSizeHandler(CellSizeHandler handler);
