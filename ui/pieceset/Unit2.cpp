#include "ui/pieceset/Unit2.h"

#include "ui/widgets/WindowFont.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

TForm2::TForm2(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Options"));
    setFont(WindowFont());
    setFixedSize(221, 191);

    // The group box only frames the buttons; they are the window's own children, so
    // exactly one of the three is selected at any time.
    RadioGroup1 = new QGroupBox(QStringLiteral("Polyominoes"), this);
    RadioGroup1->setGeometry(16, 16, 185, 105);
    RadioButton1 = new QRadioButton(QStringLiteral("Tetrominoes"), this);
    RadioButton1->setGeometry(48, 40, 113, 17);
    RadioButton2 = new QRadioButton(QStringLiteral("Pentominoes"), this);
    RadioButton2->setGeometry(48, 64, 113, 17);
    RadioButton2->setChecked(true);
    RadioButton3 = new QRadioButton(QStringLiteral("Hexominoes"), this);
    RadioButton3->setGeometry(48, 88, 113, 17);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(128, 144, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm2::Button1Click() { close(); }

void TForm2::showEvent(QShowEvent* event)
{
    // A dialog places itself over its parent when shown unless it has been moved
    // already, so it is moved here, before it shows.
    const QWidget* owner = parentWidget();
    if (const QScreen* place = owner != nullptr ? owner->screen() : screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(place->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
