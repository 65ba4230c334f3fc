/*
 * Lays children out by cutting strips off a shrinking free rectangle; Align and each resize run
 * the whole layout afresh from the recorded list.
 */
#include "ui/widgets/AlignedPage.h"

AlignedPage::AlignedPage(QWidget* parent)
    : QWidget(parent)
{
}

void AlignedPage::Align(QWidget* child, Edge edge, int size)
{
    Children.push_back({child, edge, size});
    LayOut();
}

void AlignedPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void AlignedPage::LayOut()
{
    QRect free = rect();
    // The pass order settles the corners: top and bottom strips span the full width, left strips
    // only the height between them. Within a pass, children are placed in the order of their Align
    // calls.
    for (Edge pass : {Edge::Top, Edge::Bottom, Edge::Left, Edge::Fill}) {
        for (const Aligned& a : Children) {
            if (a.edge != pass) {
                continue;
            }
            switch (a.edge) {
            case Edge::Top:
                a.child->setGeometry(free.left(), free.top(), free.width(), a.size);
                free.setTop(free.top() + a.size);
                break;
            case Edge::Bottom:
                // QRect::bottom() is the last row inside: with rows 0 to 99, a strip of 20 starts
                // at 99 + 1 - 20 = 80.
                a.child->setGeometry(free.left(), free.bottom() + 1 - a.size, free.width(), a.size);
                free.setBottom(free.bottom() - a.size);
                break;
            case Edge::Left:
                a.child->setGeometry(free.left(), free.top(), a.size, free.height());
                free.setLeft(free.left() + a.size);
                break;
            case Edge::Fill:
                a.child->setGeometry(free);
                break;
            }
        }
    }
}
