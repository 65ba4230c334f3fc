// The count beside each piece in the piece set window's list: how many times
// the piece is used, as an editable drop-down of the usual counts that takes
// any count typed in its text form ("2", "0-2", "any", "1+"). A text is handed
// over when it is finished (Enter, Tab, a click elsewhere) or chosen from the
// list; one that is no count turns red as it is typed, and the window says why.
// Enter goes on to the window, where it is Use, once the text is handed over.
//
// PieceRowDelegate draws the list's rows with room on the right for the box,
// and lays the box there.
#pragma once

#include <QComboBox>
#include <QStringList>
#include <QStyledItemDelegate>

class QKeyEvent;

class PieceCountBox : public QComboBox {
    Q_OBJECT

public:
    explicit PieceCountBox(QWidget* parent = nullptr);

    // The counts the drop-down offers, in its order.
    static const QStringList Choices;

    // Shows `text` (leaving the text alone when it is that already) and marks it
    // when it is no count.
    void ShowText(const QString& text);
    // Whether the text shown is a count.
    bool HoldsCount() const;

signals:
    // The text as it stands when it is finished or chosen.
    void TextFinished(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Mark();
};

class PieceRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The room kept on the right of each row for its count box.
    static int CountRoom();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    mutable int BoxHeight = 0; // a count box's, measured when first needed
};
