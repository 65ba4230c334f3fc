// The page setup window: four margins and the gap between solutions in inches
// and the number of solutions across a page, held as the texts of its six edit
// fields for as long as the program runs. Shown modally from the main window.
#pragma once

#include "ui/printing/PageLayout.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TForm6 : public QDialog {
    Q_OBJECT

public:
    explicit TForm6(QWidget* owner);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Edit1 = nullptr; // left margin
    QLineEdit* Edit2 = nullptr; // right margin
    QLineEdit* Edit3 = nullptr; // top margin
    QLineEdit* Edit4 = nullptr; // bottom margin
    QLineEdit* Edit5 = nullptr; // gap
    QLineEdit* Edit6 = nullptr; // columns
    QPushButton* Button1 = nullptr;

    void Button1Click();

    // Narrows, or past that shrinks, the labels' font (the first label's, given
    // to all) until every caption fits its label, so that none is cut.
    void FitLabels();

    // The values of the six fields as they stand; the column count is truncated
    // toward zero (2.9 gives 2). A text that is not a number raises
    // ConversionError with "'text' is not a valid floating point value".
    PageSetup ReadPageSetup() const;

    // Shown instead of printing or previewing when not one solution fits a page.
    static const QString NoRoomMessage;
};
