// The options window: the choice of piece set. It is only ever shown modally,
// centred on the screen, and keeps its selection between uses.
#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* owner);

    QGroupBox* RadioGroup1 = nullptr;
    QPushButton* Button1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // Tetrominoes
    QRadioButton* RadioButton2 = nullptr; // Pentominoes
    QRadioButton* RadioButton3 = nullptr; // Hexominoes

    void Button1Click();

protected:
    // Opens in the middle of the screen rather than over the main window.
    void showEvent(QShowEvent* event) override;
};
