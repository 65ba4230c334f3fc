// The about window: the product name with its pictured initial, the version and
// the credit lines.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* owner);

    QLabel* Label1 = nullptr; // the name without its initial
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr; // version
    QPushButton* Button1 = nullptr;
    QLabel* Label4 = nullptr; // contact
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Image1 = nullptr; // the pictured initial
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;

    void Button1Click();
};
