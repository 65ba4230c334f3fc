// ui/help: the help and about windows, with their texts and the pictures drawn
// for them.
//
// The help window: eight tabbed pages that explain the program, with pictures and
// sample controls, and a ninth, "More", whose list of topics describes the
// commands, keys and windows that the eight do not, one topic at a time beside
// it. It only informs; it changes nothing in the main window.
#pragma once

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QScrollBar;
class QTabWidget;
class Shape;
class SpeedButton;
class TabRows;
class TDigitBox;

class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(QWidget* owner);

    QTabWidget* TabbedNotebook1 = nullptr;
    TabRows* NotebookTabs = nullptr; // the notebook's tabs, on as many rows as they need
    QPlainTextEdit* Memo1 = nullptr;
    std::vector<Shape*> Shapes; // Shape1 to Shape55
    QPlainTextEdit* Memo3 = nullptr;
    QLabel* Image1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo4 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo5 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    TDigitBox* DigitBox1 = nullptr;
    QPlainTextEdit* Memo6 = nullptr;
    QPlainTextEdit* Memo7 = nullptr;
    QPlainTextEdit* Memo9 = nullptr;
    QPlainTextEdit* Memo10 = nullptr;
    QLabel* Image3 = nullptr;
    QPlainTextEdit* Memo11 = nullptr;
    // The "More" page: the topics' titles, and the text of the one chosen.
    QListWidget* MoreTopics = nullptr;
    QStackedWidget* TopicPages = nullptr;
    std::vector<QPlainTextEdit*> TopicMemos; // in the order of the list

private:
    void CreateIntroductionPage();
    void CreateDesigningPage();
    void CreateSelectingPage();
    void CreateFindingPage();
    void CreateTextPages();
    void CreateMorePage();
};
