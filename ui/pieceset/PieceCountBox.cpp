#include "ui/pieceset/PieceCountBox.h"

#include "model/PieceCount.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <string>

namespace {

constexpr int kBoxWidth = 64;
constexpr int kGap = 6;

} // namespace

const QStringList PieceCountBox::Choices = {QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3"),
                                            QStringLiteral("0-1"), QStringLiteral("0-2"), QStringLiteral("1+"),
                                            QStringLiteral("any")};

PieceCountBox::PieceCountBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    // What is typed is a count of this piece, not another entry of the list.
    setInsertPolicy(QComboBox::NoInsert);
    // Completing "0" to "0-1" as it is typed would give a count not typed.
    setCompleter(nullptr);
    addItems(Choices);
    setFixedWidth(kBoxWidth);
    setToolTip(QStringLiteral("How many times the piece is used: a number (2), a range (0-2), any number (any) "
                              "or a least number and more (1+)"));
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Mark(); });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { emit TextFinished(currentText()); });
    connect(this, &QComboBox::textActivated, this, [this](const QString& text) {
        Mark();
        emit TextFinished(text);
    });
}

void PieceCountBox::ShowText(const QString& text)
{
    if (currentText() != text) {
        setEditText(text);
    }
    Mark();
}

bool PieceCountBox::HoldsCount() const
{
    std::string why;
    return ParsePieceCount(currentText().toStdString(), why).has_value();
}

void PieceCountBox::Mark()
{
    QPalette colours = lineEdit()->palette();
    colours.setColor(QPalette::Text, HoldsCount() ? palette().color(QPalette::Text) : QColor(0xc0, 0x39, 0x2b));
    lineEdit()->setPalette(colours);
}

// The box has the keys and hands them to its line edit, but for Enter, which
// it keeps: here Enter hands the text over, and then goes on to the window,
// where it is Use, as it is wherever the focus is.
void PieceCountBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !view()->isVisible()) {
        emit TextFinished(currentText());
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

int PieceRowDelegate::CountRoom() { return kBoxWidth + 2 * kGap; }

namespace {

QStyleOptionViewItem WithoutCountRoom(const QStyleOptionViewItem& option)
{
    QStyleOptionViewItem narrower = option;
    narrower.rect.setRight(std::max(narrower.rect.left(), narrower.rect.right() - PieceRowDelegate::CountRoom()));
    return narrower;
}

} // namespace

void PieceRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, WithoutCountRoom(option), index);
}

QSize PieceRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (BoxHeight == 0) {
        BoxHeight = PieceCountBox().sizeHint().height();
    }
    const QSize text = QStyledItemDelegate::sizeHint(WithoutCountRoom(option), index);
    return {text.width() + CountRoom(), std::max(text.height(), BoxHeight + 4)};
}

void PieceRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& /*index*/) const
{
    const int height = editor->sizeHint().height();
    editor->setGeometry(option.rect.right() - kGap - kBoxWidth + 1, option.rect.center().y() - height / 2, kBoxWidth,
                        height);
}
