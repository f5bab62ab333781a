#include "mainwindow/FormWidgets.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <numeric>

#include "mainwindow/Captions.h"

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.eraseRect(rect());
    if (!Backdrop.isNull())
        painter.drawImage(0, 0, Backdrop);
    if (Paint)
        Paint(painter);
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    if (MouseMove)
        MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mouseMoveEvent(event);
}

void Canvas::leaveEvent(QEvent *event)
{
    if (MouseExit)
        MouseExit();
    QWidget::leaveEvent(event);
}

RectangleShape::RectangleShape(QWidget *parent) : QWidget(parent) {}

void RectangleShape::setFillColor(const QColor &color)
{
    if (color == FillColor)
        return;
    FillColor = color;
    update();
}

void RectangleShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FillColor);
}

ListBox::ListBox(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    setItemDelegate(new ListBoxDelegate(this));
}

void ListBox::setColumnWidths(const QString &widths)
{
    widthSpec = widths;
    applyColumnWidths();
}

void ListBox::applyColumnWidths()
{
    const int n = columnCount();
    const int total = viewport()->width();
    QVector<int> given(n, -1);
    int used = 0, named = 0;
    const QStringList parts = widthSpec.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < n && i < parts.size(); ++i) {
        QString p = parts.at(i).trimmed();
        const bool percent = p.endsWith(QLatin1Char('%'));
        if (percent)
            p.chop(1);
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok)
            continue;
        given[i] = percent ? total * v / 100 : v;
        used += given[i];
        ++named;
    }
    const int rest = n > named ? qMax(0, total - used) / (n - named) : 0;
    for (int i = 0; i < n; ++i)
        setColumnWidth(i, given[i] >= 0 ? given[i] : rest);
}

void ListBox::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    applyColumnWidths();
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    if (CellClick) {
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        if (index.isValid()) {
            const QRect cell = visualRect(index);
            if (CellClick(index.row(), index.column(), pos.x() - cell.left(), pos.y() - cell.top())) {
                event->accept();
                return;
            }
        }
    }
    QTreeWidget::mousePressEvent(event);
}

void ListBox::setSortableByHeading(bool on)
{
    header()->setSectionsClickable(on);
    // No arrow until the rows are sorted: at first they stand in the order they came.
    header()->setSortIndicatorShown(on && sortColumn >= 0);
    if (on)
        connect(header(), &QHeaderView::sectionClicked, this, &ListBox::headingClicked, Qt::UniqueConnection);
    else
        disconnect(header(), &QHeaderView::sectionClicked, this, &ListBox::headingClicked);
}

void ListBox::headingClicked(int column)
{
    SortRows(column, column == sortColumn && sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder);
}

void ListBox::SortRows(int column, Qt::SortOrder order)
{
    sortColumn = column;
    sortOrder = order;
    if (header()->sectionsClickable()) {
        header()->setSortIndicator(column, order);
        header()->setSortIndicatorShown(true);
    }
    const int n = topLevelItemCount();
    // Rows are compared where they stand; only the finished order moves them.
    QVector<int> rows(n);
    std::iota(rows.begin(), rows.end(), 0);
    auto compare = [this, column](int a, int b) {
        int result = 0;
        if (!CompareRows || !CompareRows(a, b, column, result)) {
            const QString x = topLevelItem(a)->text(column), y = topLevelItem(b)->text(column);
            result = x.compare(y, Qt::CaseInsensitive);
            if (result == 0)
                result = x.compare(y);
        }
        return result;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int r = compare(a, b);
        return order == Qt::AscendingOrder ? r < 0 : r > 0;
    });
    QTreeWidgetItem *current = currentItem();
    QList<QTreeWidgetItem *> sorted;
    sorted.reserve(n);
    for (int row : rows)
        sorted.append(topLevelItem(row));
    for (int i = n - 1; i >= 0; --i)
        takeTopLevelItem(i);
    addTopLevelItems(sorted);
    if (current)
        setCurrentItem(current);
}

ListBoxDelegate::ListBoxDelegate(ListBox *list) : QStyledItemDelegate(list), list(list) {}

void ListBoxDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A cell is measured and drawn from this text, and shows no more than a caption does.
    option->text = ShownCaption(option->text);
}

void ListBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const int row = index.row(), column = index.column();
    if (list->CellBackgroundPaint) {
        painter->save();
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        list->CellBackgroundPaint(*painter, row, column);
        painter->restore();
    }
    bool textDone = false;
    QStyleOptionViewItem cell(option);
    if (list->CellTextPaint) {
        painter->save();
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        painter->setPen(Qt::NoPen);
        const int baseline = (option.rect.height() + option.fontMetrics.ascent() - option.fontMetrics.descent()) / 2;
        textDone = list->CellTextPaint(*painter, row, column, 3, baseline);
        // A colour the handler chose is the one the list draws the cell's text in.
        if (painter->pen().style() != Qt::NoPen)
            cell.palette.setColor(QPalette::Text, painter->pen().color());
        painter->restore();
    }
    if (!textDone)
        QStyledItemDelegate::paint(painter, cell, index);
}
