// Help says what the program does: the eight pages keep their texts, the "More"
// page lists its topics and each one's text fits beside the list at the window's
// size, and every command of the menus and of the piece set window, with its
// keys, is named in the help and in the manual page tilmera(1).
#include "tests/support/MainWindowFixture.h"

#include "ui/help/HelpTopics.h"
#include "ui/help/Unit4.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/PieceSetEditor.h"
#include "ui/widgets/TabRows.h"

#include "model/Polyominoes.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QCryptographicHash>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <ostream>

namespace {

struct PageText {
    const char* memo;
    QPlainTextEdit* TForm4::*field;
    const char* sha1; // of the text as UTF-8
};

void PrintTo(const PageText& c, std::ostream* out) { *out << c.memo; }

class SpecifiedPageTest : public MainWindowTest, public testing::WithParamInterface<PageText> {};

// A fingerprint of each text of the eight pages: a change of any of them is seen
// here, and made on purpose only.
TEST_P(SpecifiedPageTest, KeepsItsText)
{
    const QString text = (Form4->*GetParam().field)->toPlainText();
    EXPECT_EQ(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().toStdString(),
              GetParam().sha1)
        << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EightPages, SpecifiedPageTest,
                         testing::Values(PageText{"Memo1", &TForm4::Memo1, "ca50dc6ca66fa14e55defc52a03fb7921025a167"},
                                         PageText{"Memo3", &TForm4::Memo3, "05708829e3ef0f7b19689c42f35773022fcdd285"},
                                         PageText{"Memo2", &TForm4::Memo2, "8b6f357f0276339e5ba1071cdbfe9fd26a1144eb"},
                                         PageText{"Memo4", &TForm4::Memo4, "cca62293f4f3f8b5c7d2252e06eba52490803c62"},
                                         PageText{"Memo5", &TForm4::Memo5, "3469afb5ba6a2269159dad452432a73709de7fe5"},
                                         PageText{"Memo6", &TForm4::Memo6, "5075a9f36ec1ed01ecd30cac60255fa3a2ca279f"},
                                         PageText{"Memo7", &TForm4::Memo7, "494b7e6b95222ee3a885d28f3f998722bd6ab3f2"},
                                         PageText{"Memo9", &TForm4::Memo9, "1d10280f99f0ec6f4455e48d1ff235767cc3b6ca"},
                                         PageText{"Memo10", &TForm4::Memo10, "4bd24b3090832e3c3380f80080732969f4193246"},
                                         PageText{"Memo11", &TForm4::Memo11, "286fb33155f2195750d3a1782e6f057ceeb5a629"}),
                         [](const auto& info) { return std::string(info.param.memo); });

const QStringList kTopicTitles = {"Drawing the Box",      "Undo and Redo", "Box Pictures",       "Piece Sets",
                                  "The Piece Set Window", "Empty Cells and Kept Pieces", "Searching", "Browsing",
                                  "Zoom and the Piece Set Bar", "Different Packings", "The Gallery",
                                  "Pictures and Printing", "Printed Pages", "Files",
                                  "Recent Files and Settings", "Keys"};

// At the window's designed size the nine tabs take two rows, which leave the
// eight pages their room; the ninth lists the topics, and the text of each one
// chosen shows whole beside the list.
TEST_F(MainWindowTest, MorePageShowsEachTopicWhole)
{
    Form4->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4));
    EXPECT_EQ(Form4->NotebookTabs->RowCount(), 2);
    const int more = Form4->TabbedNotebook1->count() - 1;
    QTest::mouseClick(Form4->NotebookTabs, Qt::LeftButton, Qt::NoModifier, Form4->NotebookTabs->TabRect(more).center());
    ASSERT_EQ(Form4->TabbedNotebook1->currentIndex(), more);

    QStringList titles;
    for (int i = 0; i < Form4->MoreTopics->count(); ++i) {
        titles << Form4->MoreTopics->item(i)->text();
    }
    EXPECT_EQ(titles, kTopicTitles);
    const std::vector<HelpTopic> topics = HelpTopics();
    ASSERT_EQ(Form4->TopicMemos.size(), topics.size());
    for (int i = 0; i < Form4->MoreTopics->count(); ++i) {
        QTest::mouseClick(Form4->MoreTopics->viewport(), Qt::LeftButton, Qt::NoModifier,
                          Form4->MoreTopics->visualItemRect(Form4->MoreTopics->item(i)).center());
        const QPlainTextEdit* memo = Form4->TopicMemos[static_cast<std::size_t>(i)];
        ASSERT_EQ(Form4->TopicPages->currentWidget(), memo) << titles[i].toStdString();
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->toPlainText(), topics[static_cast<std::size_t>(i)].text.join("\n\n"));
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << titles[i].toStdString() << ": longer than its place";
        EXPECT_TRUE(Form4->TopicPages->rect().contains(memo->geometry()));
        EXPECT_GE(Form4->MoreTopics->visualItemRect(Form4->MoreTopics->item(i)).width(),
                  Form4->MoreTopics->fontMetrics().horizontalAdvance(titles[i]))
            << titles[i].toStdString();
    }
    EXPECT_EQ(Form4->MoreTopics->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(Form4->MoreTopics->verticalScrollBar()->maximum(), 0);
    Form4->close();
}

// The menu items' captions without their access letters, with the keys that
// trigger them as the menus show them.
QStringList MenuWords(const TForm1& window)
{
    QStringList words;
    for (const QAction* title : window.MainMenu1->actions()) {
        for (const QAction* item : title->menu()->actions()) {
            if (item->isSeparator()) {
                continue;
            }
            words << item->text().remove('&');
            for (const QKeySequence& key : item->shortcuts()) {
                words << key.toString(QKeySequence::NativeText);
            }
        }
    }
    return words;
}

// The piece set window's buttons, its box and its start menu, with the keys its
// tool tips name.
QStringList EditorWords(const Polyominoes& set)
{
    PieceSetEditor editor(set, [](std::unique_ptr<Polyominoes>, std::vector<PieceCount>, bool) { return true; });
    QStringList words;
    for (const QAbstractButton* button : editor.findChildren<QAbstractButton*>()) {
        words << button->text().remove('&');
        const QRegularExpressionMatch key = QRegularExpression(R"(\((.+)\)$)").match(button->toolTip());
        if (key.hasMatch()) {
            words << key.captured(1);
        }
    }
    words << editor.CountsLabel->text().remove('&');
    for (const QAction* start : editor.StartFrom->menu()->actions()) {
        if (!start->isSeparator()) {
            words << start->text().remove('&');
        }
    }
    return words;
}

QString AllHelp()
{
    QStringList texts;
    for (const QPlainTextEdit* memo : Form4->findChildren<QPlainTextEdit*>()) {
        texts << memo->toPlainText();
    }
    return texts.join('\n');
}

// The manual page's text without its requests and escapes: "\-" is a hyphen,
// "\fB" and the like change the font, a line that starts with a request keeps
// its words without the request's name and quotes.
QString ManualText()
{
    QFile file(QStringLiteral(TILMERA_MANUAL_PAGE));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines;
    for (QString line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith('.')) {
            const qsizetype space = line.indexOf(' ');
            line = space < 0 ? QString() : line.mid(space + 1).remove('"');
        }
        lines << line.replace(QStringLiteral("\\-"), QStringLiteral("-"))
                     .remove(QRegularExpression(QStringLiteral(R"(\\f[BIRP]|\\&)")));
    }
    return lines.join(' ').replace(QRegularExpression(QStringLiteral(R"(\s+)")), QStringLiteral(" "));
}

// A command added to the window and left out of the help or the manual would be
// found here.
TEST_F(MainWindowTest, HelpAndManualNameEveryCommandAndKey)
{
    QStringList words = MenuWords(Window()) + EditorWords(*Window().Pieces) + TForm1::DroppedTextChoices;
    words.removeDuplicates();
    const QString help = AllHelp();
    const QString manual = ManualText();
    ASSERT_FALSE(manual.isEmpty()) << TILMERA_MANUAL_PAGE;
    for (const QString& word : words) {
        EXPECT_TRUE(help.contains(word, Qt::CaseInsensitive)) << "the help names no \"" << word.toStdString() << '"';
        EXPECT_TRUE(manual.contains(word, Qt::CaseInsensitive))
            << "the manual page names no \"" << word.toStdString() << '"';
    }
    for (const QString& title : kTopicTitles) {
        EXPECT_TRUE(manual.contains(title)) << "the manual page has no \"" << title.toStdString() << '"';
    }
    for (const char* words : {"10000", "wheel", "Shift+drag", "dropped"}) {
        EXPECT_TRUE(help.contains(words)) << words;
        EXPECT_TRUE(manual.contains(words)) << words;
    }
}

} // namespace
