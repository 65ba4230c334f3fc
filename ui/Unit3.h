// The about window, shown modally from the main window.
#pragma once

#include <QDialog>

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* owner);
};
