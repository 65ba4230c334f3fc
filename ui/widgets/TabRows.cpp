#include "ui/widgets/TabRows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

TabRows::TabRows(QTabWidget* notebook, QWidget* parent)
    : QWidget(parent)
    , Notebook(notebook)
{
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    Notebook->tabBar()->hide();
    connect(Notebook, &QTabWidget::currentChanged, this, [this] { Relayout(); });
}

int TabRows::TabHeight() const
{
    int height = 0;
    for (int i = 0; i < Notebook->count(); ++i) {
        height = std::max(height, TabSize(i).height());
    }
    return height;
}

// The size QTabBar gives a tab of this caption in the same style, but with half
// the room above and below the caption: rows of tabs take their height from the
// pages, as the lower tabs of the classic multi-row notebook did.
QSize TabRows::TabSize(int index) const
{
    const QStyleOptionTab option = TabOption(index);
    const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this) / 2;
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, option.text);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option,
                                     QSize(text.width() + hframe, text.height() + vframe), this);
}

TabRows::Layout TabRows::LayOut(int width) const
{
    Layout layout;
    const int count = Notebook->count();
    if (count == 0) {
        return layout;
    }
    // Tabs of each row, in order.
    std::vector<std::vector<int>> rows(1);
    int used = 0;
    for (int i = 0; i < count; ++i) {
        const int tabWidth = TabSize(i).width();
        if (!rows.back().empty() && used + tabWidth > width) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += tabWidth;
    }
    layout.rows = static_cast<int>(rows.size());
    layout.tabs.resize(static_cast<std::size_t>(count));
    layout.rowOfTab.resize(static_cast<std::size_t>(count));

    int currentRow = 0;
    for (int r = 0; r < layout.rows; ++r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        if (std::find(row.begin(), row.end(), Notebook->currentIndex()) != row.end()) {
            currentRow = r;
        }
    }
    const int height = TabHeight();
    for (int r = 0; r < layout.rows; ++r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        // The rows after the current one move up, and the current one comes last.
        const int place = (r - currentRow - 1 + layout.rows) % layout.rows;
        int natural = 0;
        for (int i : row) {
            natural += TabSize(i).width();
        }
        // What the row lacks of the full width is shared out among its tabs; a
        // single tab wider than the rows keeps its size.
        const int spare = std::max(0, width - natural);
        int x = 0;
        for (std::size_t k = 0; k < row.size(); ++k) {
            const int share = spare / static_cast<int>(row.size())
                              + (static_cast<int>(k) < spare % static_cast<int>(row.size()) ? 1 : 0);
            const int tabWidth = TabSize(row[k]).width() + share;
            layout.tabs[static_cast<std::size_t>(row[k])] = QRect(x, place * height, tabWidth, height);
            layout.rowOfTab[static_cast<std::size_t>(row[k])] = place;
            x += tabWidth;
        }
    }
    return layout;
}

void TabRows::Relayout()
{
    Tabs = LayOut(width());
    updateGeometry();
    update();
}

QRect TabRows::TabRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(Tabs.tabs.size())) {
        return {};
    }
    return Tabs.tabs[static_cast<std::size_t>(index)];
}

int TabRows::RowCount() const { return Tabs.rows; }

int TabRows::heightForWidth(int width) const { return LayOut(width).rows * TabHeight(); }

QSize TabRows::sizeHint() const
{
    // As wide as all tabs in one row; the layout gives it its width and asks
    // heightForWidth for the rows that width needs.
    int width = 0;
    for (int i = 0; i < Notebook->count(); ++i) {
        width += TabSize(i).width();
    }
    return {width, TabHeight()};
}

QSize TabRows::minimumSizeHint() const
{
    int width = 0;
    for (int i = 0; i < Notebook->count(); ++i) {
        width = std::max(width, TabSize(i).width());
    }
    return {width, TabHeight()};
}

QStyleOptionTab TabRows::TabOption(int index) const
{
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.text = Notebook->tabText(index);
    option.state &= ~QStyle::State_HasFocus;
    if (index == Notebook->currentIndex()) {
        option.state |= QStyle::State_Selected;
        if (hasFocus()) {
            option.state |= QStyle::State_HasFocus;
        }
    }
    if (index < static_cast<int>(Tabs.tabs.size())) {
        option.rect = Tabs.tabs[static_cast<std::size_t>(index)];
        // Where the tab stands in its row, for the style's end caps.
        const int row = Tabs.rowOfTab[static_cast<std::size_t>(index)];
        const bool first = index == 0 || Tabs.rowOfTab[static_cast<std::size_t>(index) - 1] != row;
        const bool last = index + 1 == static_cast<int>(Tabs.tabs.size())
                          || Tabs.rowOfTab[static_cast<std::size_t>(index) + 1] != row;
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
                          : first       ? QStyleOptionTab::Beginning
                          : last        ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
    }
    return option;
}

bool TabRows::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Show:
        Relayout();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TabRows::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    // The current tab last, so that it lies over its neighbours' edges.
    const int current = Notebook->currentIndex();
    for (int i = 0; i < Notebook->count(); ++i) {
        if (i != current) {
            painter.drawControl(QStyle::CE_TabBarTab, TabOption(i));
        }
    }
    if (current >= 0) {
        painter.drawControl(QStyle::CE_TabBarTab, TabOption(current));
    }
}

void TabRows::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    for (int i = 0; i < static_cast<int>(Tabs.tabs.size()); ++i) {
        if (Tabs.tabs[static_cast<std::size_t>(i)].contains(event->position().toPoint())) {
            Notebook->setCurrentIndex(i);
            return;
        }
    }
}

void TabRows::keyPressEvent(QKeyEvent* event)
{
    const int count = Notebook->count();
    if (count > 0 && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const int step = event->key() == Qt::Key_Left ? count - 1 : 1;
        Notebook->setCurrentIndex((Notebook->currentIndex() + step) % count);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TabRows::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}
