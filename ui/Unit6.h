// The page setup window, shown modally from the main window.
#pragma once

#include <QDialog>

class TForm6 : public QDialog {
    Q_OBJECT

public:
    explicit TForm6(QWidget* owner);
};
