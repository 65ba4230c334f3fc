// The print preview window, shown modally from the main window.
#pragma once

#include <QDialog>

class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(QWidget* owner);
};
