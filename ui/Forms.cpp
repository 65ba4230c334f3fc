/*
 * Builds the six windows and sets the global pointers to them, which are null before an
 * ApplicationForms exists and again after it has gone.
 */
#include "ui/Forms.h"

#include "ui/help/Unit3.h"
#include "ui/help/Unit4.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/Unit2.h"
#include "ui/printing/Unit5.h"
#include "ui/printing/Unit6.h"

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;

ApplicationForms::ApplicationForms()
    : MainWindow(std::make_unique<TForm1>())
{
    Form1 = MainWindow.get();
    // The main window is the parent of the others and deletes them with itself.
    Form2 = new TForm2(Form1);
    Form3 = new TForm3(Form1);
    Form4 = new TForm4(Form1);
    Form5 = new TForm5(Form1);
    Form6 = new TForm6(Form1);
    // Set last, since the list copies the pointers and all five windows must exist by then.
    Form1->Windows = {Form2, Form3, Form4, Form5, Form6};
}

ApplicationForms::~ApplicationForms()
{
    // Deletes the main window and, through Qt's parent link, the other five, so none of them is
    // deleted separately here.
    MainWindow.reset();
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
}
