// ui: the program's six windows, made and joined together; each lower folder
// (mainwindow/, pieceset/, printing/, help/, widgets/) is a library that knows
// only those below it.
//
// The main window is created first and owns the other five, which stay hidden
// until a command shows them modally and live until the program ends, so they
// keep their contents between uses. The main window is handed the other five
// (TForm1::Windows); the print preview is handed its pages by the main window
// each time it opens. Nothing below this folder reaches the windows through the
// names here: they are for main.cpp and the tests.
#pragma once

#include <memory>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

extern TForm1* Form1; // main window
extern TForm2* Form2; // options
extern TForm3* Form3; // about
extern TForm4* Form4; // help
extern TForm5* Form5; // print preview
extern TForm6* Form6; // page setup

// Creates the six windows in order and destroys them again when it goes.
class ApplicationForms {
public:
    ApplicationForms();
    ~ApplicationForms();

    ApplicationForms(const ApplicationForms&) = delete;
    ApplicationForms& operator=(const ApplicationForms&) = delete;

private:
    std::unique_ptr<TForm1> MainWindow;
};
