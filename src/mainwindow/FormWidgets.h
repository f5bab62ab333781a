#pragma once
// The few control kinds of the main window that Qt has no ready widget for: canvases that
// hand their drawing to the window, list boxes whose cells the window may paint itself,
// and the plain filled rectangles of the console lights.
#include <QColor>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

class QPainter;

// A drawing surface: erases its background, draws its backdrop picture (if any), then
// lets its owner paint. Mouse moves are reported without a button held.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    std::function<void(QPainter &)> Paint;
    std::function<void(int x, int y)> MouseMove;
    std::function<void()> MouseExit;
    QImage Backdrop;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

// A filled rectangle without a border.
class RectangleShape : public QWidget {
    Q_OBJECT
public:
    explicit RectangleShape(QWidget *parent = nullptr);
    QColor FillColor = QColor(192, 192, 192);
    void setFillColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A list box: rows and columns, one selectable row, and hooks through which the window
// may paint a cell's background or text itself or take a click on a cell.
class ListBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    // True when the handler drew the background and the default one is not wanted.
    std::function<bool(QPainter &, int row, int column)> CellBackgroundPaint;
    // x and y are where the default text would start, within the cell.
    std::function<bool(QPainter &, int row, int column, int x, int y)> CellTextPaint;
    // x and y within the cell; true when the click is consumed.
    std::function<bool(int row, int column, int x, int y)> CellClick;
    // Sets result (negative, 0 or positive) and returns true, or returns false for the default order.
    std::function<bool(int row1, int row2, int column, int &result)> CompareRows;

    // Sets the columns' widths from a list such as "40%" or "25%,20%": the columns named get
    // their share of the width, the rest share what is left equally.
    void setColumnWidths(const QString &widths);
    QString columnWidths() const { return widthSpec; }

    // A click on a heading sorts the rows by that column; a second click on the same heading
    // reverses the order. Rows are ordered by CompareRows where it decides, else by text.
    void setSortableByHeading(bool on);
    void SortRows(int column, Qt::SortOrder order);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColumnWidths();
    void headingClicked(int column);
    QString widthSpec;
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};

// Hands each cell's painting to the list box's hooks before the default painting.
class ListBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ListBoxDelegate(ListBox *list);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    ListBox *list;
};
