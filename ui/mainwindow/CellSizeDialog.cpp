/*
 * Gets a picture's cell size from a shared handler if one is set, otherwise from a modal dialog.
 * In the dialog, each new number goes through the caller's describe function, and its text both
 * fills the size label and decides whether OK is enabled.
 */
#include "ui/mainwindow/CellSizeDialog.h"

#include "drawing/PackingPicture.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace {

CellSizeHandler& Handler()
{
    static CellSizeHandler handler;
    return handler;
}

} // namespace

const QString CellSizeDialog::TooLargeText = QStringLiteral("too large a picture");

CellSizeDialog::CellSizeDialog(QWidget* parent, std::int32_t offered, PictureSizeText describe)
    : QDialog(parent)
    , Describe(std::move(describe))
{
    setWindowTitle(QStringLiteral("Picture Cell Size"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    CellSize = new QSpinBox(this);
    // The range comes before the value because a spin box clamps to its current range: with the
    // default maximum of 99, an offered 150 would become 99.
    CellSize->setRange(kMinPictureCellSize, kMaxPictureCellSize);
    CellSize->setValue(offered);
    CellSize->setSuffix(QStringLiteral(" pixels"));
    CellSize->setToolTip(QStringLiteral("The side of one square of the picture, %1 to %2 pixels")
                             .arg(kMinPictureCellSize)
                             .arg(kMaxPictureCellSize));
    form->addRow(QStringLiteral("&Cell size:"), CellSize);
    PictureSize = new QLabel(this);
    form->addRow(QStringLiteral("Picture:"), PictureSize);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(CellSize, &QSpinBox::valueChanged, this, [this] { ShowPictureSize(); });
    // The offered value was set before the connection, so the label and OK need this first call;
    // it must follow the creation of Buttons.
    ShowPictureSize();
}

// A size whose picture cannot be made is not taken.
void CellSizeDialog::ShowPictureSize()
{
    // Calling an empty std::function would throw, so a missing describe counts as an empty text
    // and leaves OK disabled.
    const QString text = Describe ? Describe(CellSize->value()) : QString();
    PictureSize->setText(text.isEmpty() ? TooLargeText : text);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty());
}

std::optional<std::int32_t> AskPictureCellSize(QWidget* parent, std::int32_t offered, const PictureSizeText& describe)
{
    if (Handler()) {
        // The handler's answer goes back as it is, neither clamped to the range nor passed to
        // describe.
        return Handler()(offered);
    }
    CellSizeDialog dialog(parent, offered, describe);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.CellSize->value();
}

void SetCellSizeHandler(CellSizeHandler handler) { Handler() = std::move(handler); }
