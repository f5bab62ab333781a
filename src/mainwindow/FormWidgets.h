#pragma once
// The few control kinds of the main window that Qt has no ready widget for: canvases that
// hand their drawing to the window, list boxes whose cells the window may paint itself,
// and the plain filled rectangles of the console lights.
#include <QAbstractTableModel>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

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

class ListBox;
class ListRows;

// One row of a list box: its cells' texts. A row belongs to at most one list box, which
// shows a change to its texts at once.
class ListRow {
public:
    ListRow() = default;
    explicit ListRow(const QStringList &texts)
        : first(texts.value(0)), others(texts.size() > 1 ? texts.sliced(1) : QStringList()) {}
    // A row deleted while in a list box leaves it.
    ~ListRow();
    ListRow(const ListRow &) = delete;
    ListRow &operator=(const ListRow &) = delete;

    QString text(int column) const { return cell(column); }
    // The text without a copy; empty for a column the row has no text in.
    const QString &cell(int column) const;
    void setText(int column, const QString &text);
    bool isSelected() const;
    void setSelected(bool select);

private:
    friend class ListRows;
    QString &slot(int column);
    // Most lists have one column: its text needs no list of its own, and a search over the
    // rows reaches it in one step less.
    QString first;
    QStringList others;
    ListRows *owner = nullptr;
    mutable int rowGuess = -1;
};

// Row pointers in order, held in blocks of a few hundred: adding or removing a row in the
// middle of a full game's list moves one block's worth, not every row below it. Each entry
// keeps its row's first cell beside it, so a search over the rows touches no row itself.
class RowBlocks {
public:
    qsizetype size() const { return count; }
    ListRow *at(qsizetype row) const;
    const QString &firstCell(qsizetype row) const;
    void insert(qsizetype row, ListRow *added);
    ListRow *takeAt(qsizetype row);
    // After the row's first cell changed.
    void refresh(qsizetype row);
    qsizetype indexOf(const ListRow *row) const;
    QList<ListRow *> all() const;
    void assign(const QList<ListRow *> &rows);
    // For rows in order: the first row whose first cell is not before(cell). The blocks'
    // first rows are searched, then one block, so a search stays within few memory pages.
    template <typename Before>
    qsizetype firstNotBefore(Before before) const
    {
        if (count == 0)
            return 0;
        const auto block = std::partition_point(blocks.cbegin(), blocks.cend(), [&](const QList<Entry> &b) {
            return before(b.constFirst().first);
        });
        if (block == blocks.cbegin())
            return 0;
        const QList<Entry> &in = *(block - 1);
        const auto entry = std::partition_point(in.cbegin() + 1, in.cend(), [&](const Entry &e) {
            return before(e.first);
        });
        return firstRows[std::size_t(block - blocks.cbegin()) - 1] + (entry - in.cbegin());
    }

    struct Entry {
        ListRow *row;
        QString first;
    };

private:
    // The block holding a row (or, for the row past the end, the last block).
    qsizetype blockOf(qsizetype row) const;
    const Entry &entry(qsizetype row) const;
    void renumberFrom(qsizetype block);
    std::vector<QList<Entry>> blocks;
    std::vector<qsizetype> firstRows;   // the first row of each block
    qsizetype count = 0;
};

// An entry moves as plain bytes when a block makes room: a pointer and a string that does.
Q_DECLARE_TYPEINFO(RowBlocks::Entry, Q_RELOCATABLE_TYPE);

// The rows of one list box, as the view reads them.
class ListRows : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListRows(ListBox *list);
    ~ListRows() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    ListRow *at(int row) const { return rows.at(row); }
    const QString &firstCell(int row) const { return rows.firstCell(row); }
    const RowBlocks &ordered() const { return rows; }
    int rowOf(const ListRow *row) const;
    void insert(int row, const QList<ListRow *> &added);
    ListRow *take(int row);
    void clear();
    // Puts the rows in the order given (a permutation of the rows' positions).
    void reorder(const QVector<int> &order);
    void setColumns(int count);
    void setHeaderTexts(const QStringList &labels);
    ListRow *header() { return &heading; }
    void changed(const ListRow *row);

    ListBox *const list;

private:
    RowBlocks rows;
    ListRow heading;
    int headed = 0;   // the columns whose heading is set
    int columns = 1;
};

// A list box: rows and columns, one selectable row, and hooks through which the window
// may paint a cell's background or text itself or take a click on a cell. Its rows are
// kept in a model of its own: a list of a full game's players takes an arrival or a
// departure without touching the other rows.
class ListBox : public QTreeView {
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
    // The rows stand in the order they came: no heading shows a sort arrow, and the next
    // click on a heading sorts ascending.
    void ForgetSortOrder();

    // The cells of this column hold the window's own labels, which are drawn whole: smaller
    // than the list's font where that would cut them.
    void setLabelColumn(int column) { labelColumn = column; }
    bool isLabelColumn(int column) const { return column >= 0 && column == labelColumn; }
    // The font a cell's text is drawn in.
    QFont cellFont(const QModelIndex &index) const;
    // The font a column's heading is drawn in: the list's, or smaller where the column is too
    // narrow for the heading (the headings are the window's own words, drawn whole).
    QFont headingFont(int column) const;
    // The room a column's heading is drawn in: the column less the style's margins and sort arrow.
    int headingRoom(int column) const;

    // The rows, one level deep, owned by the list box once added.
    int topLevelItemCount() const { return rowModel->rowCount(); }
    ListRow *topLevelItem(int row) const { return rowModel->at(row); }
    int indexOfTopLevelItem(const ListRow *row) const { return rowModel->rowOf(row); }
    void addTopLevelItem(ListRow *row);
    void addTopLevelItems(const QList<ListRow *> &rows);
    void insertTopLevelItem(int row, ListRow *added);
    ListRow *takeTopLevelItem(int row) { return rowModel->take(row); }
    // A cell's text without a copy, for searches over many rows.
    const QString &cellText(int row, int column) const;
    // For rows kept in an order: the first row whose first cell is not before(cell).
    template <typename Before>
    int firstRowNotBefore(Before before) const { return int(rowModel->ordered().firstNotBefore(before)); }
    void clear();

    int columnCount() const { return rowModel->columnCount(); }
    void setColumnCount(int columns) { rowModel->setColumns(columns); }
    void setHeaderLabels(const QStringList &labels) { rowModel->setHeaderTexts(labels); }
    ListRow *headerItem() { return rowModel->header(); }

    ListRow *currentItem() const { return rowModel->at(currentIndex().row()); }
    void setCurrentItem(ListRow *row);
    QList<ListRow *> selectedItems() const;
    QList<ListRow *> findItems(const QString &text, Qt::MatchFlags flags, int column = 0) const;
    QRect visualItemRect(const ListRow *row) const;
    void scrollToItem(const ListRow *row, ScrollHint hint = EnsureVisible);
    QModelIndex indexOfRow(const ListRow *row, int column = 0) const;

signals:
    void itemDoubleClicked(ListRow *row, int column);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

private:
    void applyColumnWidths();
    void headingClicked(int column);
    ListRows *rowModel;
    QString widthSpec;
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    int labelColumn = -1;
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
