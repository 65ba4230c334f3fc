// A page whose children are either placed at fixed positions or aligned to one of
// its edges: first the top and bottom strips, then the left strips, then one child
// filling what is left; aligned children follow the page's size.
#pragma once

#include <QWidget>

#include <vector>

class AlignedPage : public QWidget {
    Q_OBJECT

public:
    enum class Edge { Top, Bottom, Left, Fill };

    explicit AlignedPage(QWidget* parent = nullptr);

    // `size` is the strip's height (top, bottom) or width (left); unused for Fill.
    void Align(QWidget* child, Edge edge, int size = 0);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Aligned {
        QWidget* child;
        Edge edge;
        int size;
    };
    void LayOut();

    std::vector<Aligned> Children;
};
