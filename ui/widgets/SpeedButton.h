// A square tool button that shows a two-look glyph and a hint. A button that has
// a key of its own names it in the hint it shows, after the hint's text.
#pragma once

#include <QKeySequence>
#include <QToolButton>

class SpeedButton : public QToolButton {
    Q_OBJECT

public:
    SpeedButton(QWidget* parent, const QImage& glyph, const QString& hint);

    // The key that does what the button does; the window binds it.
    void SetKey(const QKeySequence& key) { Key = key; }
    // The hint as it shows: its text, and the key in brackets when there is one.
    QString ShownHint() const;

protected:
    bool event(QEvent* event) override;

private:
    QKeySequence Key;
};
