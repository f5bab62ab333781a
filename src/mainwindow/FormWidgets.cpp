/*
 * Supplies the form's custom widgets: Canvas and RectangleShape, which paint themselves, and
 * ListBox, a QTreeView with its own table model. A ListBox owns a ListRows model whose rows are
 * ListRow objects kept in a RowBlocks store. A row reports edits to its owning model, which
 * refreshes the cached first cell and tells the view. RowBlocks splits the rows into blocks with
 * each block's first row recorded, so finding a row is a binary search plus an offset. ListBox
 * handles sorting, column widths and fitted fonts, and its ListBoxDelegate calls the window's
 * paint handlers before, or instead of, the default drawing.
 */
#include "mainwindow/FormWidgets.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <numeric>

#include "mainwindow/Captions.h"

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
    // Mouse tracking makes mouseMoveEvent fire without a button held.
    setMouseTracking(true);
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The order is erase, then Backdrop, then the Paint callback, so the callback always draws
    // over the backdrop image.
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
    // An unchanged colour schedules no repaint.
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

namespace {
// The text of a cell that is not there.
const QString &NoText()
{
    // A static empty string, so references returned from cell and cellText stay valid after the
    // call.
    static const QString none;
    return none;
}
}

ListRow::~ListRow()
{
    // A row deleted while it is still in a list first removes itself from the model (take clears
    // owner), so the model keeps no dangling pointer.
    if (owner)
        owner->take(owner->rowOf(this));
}

const QString &ListRow::cell(int column) const
{
    if (column == 0)
        return first;
    // Column 0 is stored in first and column n in others[n-1]; negative columns and columns past
    // the stored ones read as empty. Example: with two entries in others, column 3 returns
    // NoText().
    return column > 0 && column <= others.size() ? others.at(column - 1) : NoText();
}

QString &ListRow::slot(int column)
{
    if (column == 0)
        return first;
    // Grows others with empty strings as needed. Example: with others holding 1 entry, slot(4)
    // appends three strings and returns others[3].
    while (others.size() < column)
        others.append(QString());
    return others[column - 1];
}

void ListRow::setText(int column, const QString &text)
{
    // Negative columns are ignored, and writing the same text sends no notification.
    if (column < 0 || cell(column) == text)
        return;
    slot(column) = text;
    // changed refreshes the model's cached first cell and emits dataChanged so the view repaints
    // the row.
    if (owner)
        owner->changed(this);
}

bool ListRow::isSelected() const
{
    if (!owner)
        return false;
    const QModelIndex index = owner->list->indexOfRow(this);
    return index.isValid() && owner->list->selectionModel()->isSelected(index);
}

void ListRow::setSelected(bool select)
{
    if (!owner)
        return;
    const QModelIndex index = owner->list->indexOfRow(this);
    if (index.isValid())
        owner->list->selectionModel()->select(index, (select ? QItemSelectionModel::Select
                                                             : QItemSelectionModel::Deselect)
                                                         | QItemSelectionModel::Rows);
}

namespace {
// Blocks split when they pass twice this size.
constexpr qsizetype kBlockRows = 256;
}

qsizetype RowBlocks::blockOf(qsizetype row) const
{
    // firstRows is ascending. upper_bound finds the first block starting after row, and the block
    // before it holds row. Example: with firstRows {0,256,512}, row 300 gives block 1 at offset
    // 44. A row equal to count, an append, falls into the last block.
    const auto after = std::upper_bound(firstRows.cbegin(), firstRows.cend(), row);
    return qMax<qsizetype>(0, (after - firstRows.cbegin()) - 1);
}

const RowBlocks::Entry &RowBlocks::entry(qsizetype row) const
{
    const qsizetype b = blockOf(row);
    return blocks[b].at(row - firstRows[b]);
}

void RowBlocks::renumberFrom(qsizetype block)
{
    // Each block's first row is the previous block's first row plus its size, so a change costs
    // time linear in the number of blocks after it.
    for (auto b = std::size_t(block); b < blocks.size(); ++b)
        firstRows[b] = b == 0 ? 0 : firstRows[b - 1] + blocks[b - 1].size();
}

ListRow *RowBlocks::at(qsizetype row) const
{
    return row >= 0 && row < count ? entry(row).row : nullptr;
}

const QString &RowBlocks::firstCell(qsizetype row) const
{
    // Reads the cached copy of column 0 and does not touch the ListRow.
    return row >= 0 && row < count ? entry(row).first : NoText();
}

void RowBlocks::insert(qsizetype row, ListRow *added)
{
    // The first block is created lazily, so blockOf always has a block to return.
    if (blocks.empty()) {
        blocks.emplace_back();
        firstRows.push_back(0);
    }
    const qsizetype b = blockOf(row);
    QList<Entry> &block = blocks[b];
    // The entry caches column 0 at insertion; refresh must be called after that text changes.
    block.insert(row - firstRows[b], Entry{added, added->cell(0)});
    ++count;
    // A block that reaches 513 rows keeps 256 and moves the other 257 into a new block right after
    // it. The 0 placeholder in firstRows is corrected by renumberFrom.
    if (block.size() > 2 * kBlockRows) {
        QList<Entry> upper = block.sliced(kBlockRows);
        block.resize(kBlockRows);
        blocks.insert(blocks.begin() + b + 1, std::move(upper));
        firstRows.insert(firstRows.begin() + b + 1, 0);
    }
    // Block b's own first row does not change, so renumbering starts at the next block.
    renumberFrom(b + 1);
}

ListRow *RowBlocks::takeAt(qsizetype row)
{
    const qsizetype b = blockOf(row);
    ListRow *taken = blocks[b].takeAt(row - firstRows[b]).row;
    --count;
    // An emptied block is dropped unless it is the only one.
    if (blocks[b].isEmpty() && blocks.size() > 1) {
        blocks.erase(blocks.begin() + b);
        firstRows.erase(firstRows.begin() + b);
    }
    // After an erase, index b names the following block, so renumbering from b covers it.
    renumberFrom(b);
    return taken;
}

void RowBlocks::refresh(qsizetype row)
{
    const qsizetype b = blockOf(row);
    Entry &e = blocks[b][row - firstRows[b]];
    e.first = e.row->cell(0);
}

// A linear scan over every block, used by rowOf when the row's cached position misses.
qsizetype RowBlocks::indexOf(const ListRow *row) const
{
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const QList<Entry> &block = blocks[b];
        for (qsizetype i = 0; i < block.size(); ++i) {
            if (block.at(i).row == row)
                return firstRows[b] + i;
        }
    }
    return -1;
}

QList<ListRow *> RowBlocks::all() const
{
    QList<ListRow *> rows;
    rows.reserve(count);
    for (const QList<Entry> &block : blocks) {
        for (const Entry &e : block)
            rows.append(e.row);
    }
    return rows;
}

void RowBlocks::assign(const QList<ListRow *> &rows)
{
    blocks.clear();
    firstRows.clear();
    count = rows.size();
    // Builds full blocks of kBlockRows. Example: 600 rows give blocks of 256, 256 and 88 starting
    // at 0, 256 and 512. An empty list leaves no blocks.
    for (qsizetype from = 0; from < rows.size(); from += kBlockRows) {
        firstRows.push_back(from);
        QList<Entry> &block = blocks.emplace_back();
        for (qsizetype i = from; i < qMin(rows.size(), from + kBlockRows); ++i)
            block.append(Entry{rows.at(i), rows.at(i)->cell(0)});
    }
}

ListRows::ListRows(ListBox *list) : QAbstractTableModel(list), list(list)
{
    // heading is a ListRow owned by this model, so setText on it reaches changed. setColumns(1)
    // starts with one column headed "1".
    heading.owner = this;
    setColumns(1);
}

ListRows::~ListRows()
{
    // owner is cleared before deleting, so the ListRow destructors do not call take on a model
    // that is being destroyed.
    heading.owner = nullptr;
    const QList<ListRow *> gone = rows.all();
    for (ListRow *row : gone)
        row->owner = nullptr;
    qDeleteAll(gone);
}

int ListRows::rowCount(const QModelIndex &parent) const
{
    // The model is a flat table: no index has children.
    return parent.isValid() ? 0 : int(rows.size());
}

int ListRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant ListRows::data(const QModelIndex &index, int role) const
{
    // Only the display and edit roles carry text; every other role is empty.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const ListRow *row = at(index.row());
    return row ? QVariant(row->cell(index.column())) : QVariant();
}

QVariant ListRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole))
        return heading.cell(section);
    // The font role is answered only for non-empty headings, using a font shrunk to fit the
    // heading's room.
    if (orientation == Qt::Horizontal && role == Qt::FontRole && !heading.cell(section).isEmpty())
        return list->headingFont(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

int ListRows::rowOf(const ListRow *row) const
{
    // Returns -1 for null, for a row owned by another model, and for the heading row.
    if (!row || row->owner != this || row == &heading)
        return -1;
    // The last known place first: rows move only when rows above them come or go.
    const int guess = row->rowGuess;
    if (guess >= 0 && guess < rows.size() && rows.at(guess) == row)
        return guess;
    // Caches the scanned position for the next call.
    row->rowGuess = int(rows.indexOf(row));
    return row->rowGuess;
}

void ListRows::insert(int row, const QList<ListRow *> &added)
{
    // A row already in a list, or given twice, is taken once.
    QList<ListRow *> taken;
    taken.reserve(added.size());
    for (ListRow *r : added) {
        // Null rows and rows already owned are skipped. The first copy of a duplicate sets owner,
        // so its second copy is skipped too.
        if (r && !r->owner) {
            r->owner = this;
            taken.append(r);
        }
    }
    if (taken.isEmpty())
        return;
    // Out-of-range positions are clamped, so -5 inserts at the top and a large value appends.
    row = qBound(0, row, int(rows.size()));
    beginInsertRows({}, row, row + int(taken.size()) - 1);
    for (qsizetype i = 0; i < taken.size(); ++i) {
        taken.at(i)->rowGuess = row + int(i);
        rows.insert(row + i, taken.at(i));
    }
    endInsertRows();
}

ListRow *ListRows::take(int row)
{
    if (row < 0 || row >= rows.size())
        return nullptr;
    beginRemoveRows({}, row, row);
    ListRow *taken = rows.takeAt(row);
    endRemoveRows();
    // The row is not deleted; the caller owns it from now on.
    taken->owner = nullptr;
    taken->rowGuess = -1;
    return taken;
}

void ListRows::clear()
{
    beginResetModel();
    // Rows are deleted only after endResetModel, once the views have let go of them. Their owner
    // is cleared first so their destructors do not call take.
    const QList<ListRow *> gone = rows.all();
    rows.assign({});
    for (ListRow *row : gone)
        row->owner = nullptr;
    endResetModel();
    qDeleteAll(gone);
}

void ListRows::reorder(const QVector<int> &order)
{
    // order[i] is the old index of the row that goes to position i, and it must list every row
    // exactly once. Example: order {2,0,1} gives newRow {1,2,0}. Persistent indices, such as the
    // current row, are moved with their rows.
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    const QList<ListRow *> old = rows.all();
    QVector<int> newRow(old.size());
    QList<ListRow *> sorted;
    sorted.reserve(old.size());
    for (int i = 0; i < order.size(); ++i) {
        newRow[order.at(i)] = i;
        sorted.append(old.at(order.at(i)));
        sorted.last()->rowGuess = i;
    }
    rows.assign(sorted);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(index.isValid() ? this->index(newRow.at(index.row()), index.column()) : index);
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void ListRows::setColumns(int count)
{
    count = qMax(0, count);
    // Columns are added or removed inside the model's begin and end calls, so attached views stay
    // in step.
    if (count > columns) {
        beginInsertColumns({}, columns, count - 1);
        columns = count;
        endInsertColumns();
    } else if (count < columns) {
        beginRemoveColumns({}, count, columns - 1);
        columns = count;
        endRemoveColumns();
    }
    // Columns without a heading of their own are headed by their number.
    headed = qMin(headed, count);
    for (int i = headed; i < count; ++i)
        heading.slot(i) = QString::number(i + 1);
    headed = count;
    if (count > 0)
        emit headerDataChanged(Qt::Horizontal, 0, count - 1);
}

void ListRows::setHeaderTexts(const QStringList &labels)
{
    // More labels than columns widens the table first.
    if (labels.size() > columns)
        setColumns(int(labels.size()));
    for (int i = 0; i < labels.size(); ++i)
        heading.slot(i) = labels.at(i);
    if (!labels.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(labels.size()) - 1);
}

void ListRows::changed(const ListRow *row)
{
    if (row == &heading) {
        // A change to the heading row refreshes every heading.
        emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columns - 1));
        return;
    }
    const int r = rowOf(row);
    if (r < 0)
        return;
    // The cached first cell is refreshed before dataChanged, so firstCell and sorting see the new
    // text.
    rows.refresh(r);
    emit dataChanged(index(r, 0), index(r, qMax(0, columns - 1)));
}

// Single whole-row selection, no editing, fixed column sizes, and headings that cannot be clicked
// until setSortableByHeading turns them on.
ListBox::ListBox(QWidget *parent) : QTreeView(parent), rowModel(new ListRows(this))
{
    setModel(rowModel);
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
    // The columns keep the shares the form gives them whatever the font: Qt's own minimum
    // grows with the font and would push the last columns out of view. Headings that do
    // not fit are drawn smaller (headingFont).
    header()->setMinimumSectionSize(0);
    setItemDelegate(new ListBoxDelegate(this));
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // A double click away from any row gives an invalid index, at returns null, and no signal
        // is sent.
        if (ListRow *row = rowModel->at(index.row()))
            emit itemDoubleClicked(row, index.column());
    });
}

void ListBox::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // Qt's view hands the selection of a row that leaves to its neighbour: another player
    // or commodity, which the player never chose and a button would then act on. The
    // selection goes with its row instead; a row that stays keeps its own.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() >= start && current.row() <= end)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void ListBox::addTopLevelItem(ListRow *row)
{
    // Appends at the end; a row that already has an owner is skipped by insert.
    rowModel->insert(rowModel->rowCount(), {row});
}

void ListBox::addTopLevelItems(const QList<ListRow *> &rows)
{
    rowModel->insert(rowModel->rowCount(), rows);
}

void ListBox::insertTopLevelItem(int row, ListRow *added)
{
    // Out of range, the row is not taken, as Qt's own tree does.
    if (row < 0 || row > rowModel->rowCount())
        return;
    rowModel->insert(row, {added});
}

const QString &ListBox::cellText(int row, int column) const
{
    // Column 0 comes from the block cache and needs no ListRow lookup.
    if (column == 0)
        return rowModel->firstCell(row);
    const ListRow *r = rowModel->at(row);
    return r ? r->cell(column) : NoText();
}

void ListBox::clear()
{
    // The selection is cleared before rows are deleted.
    if (QItemSelectionModel *selection = selectionModel())
        selection->clear();
    rowModel->clear();
    // Whatever fills it next comes in its own order.
    ForgetSortOrder();
}

QModelIndex ListBox::indexOfRow(const ListRow *row, int column) const
{
    const int r = rowModel->rowOf(row);
    return r >= 0 ? rowModel->index(r, column) : QModelIndex();
}

void ListBox::setCurrentItem(ListRow *row)
{
    // A null or foreign row gives an invalid index, which clears the current row.
    setCurrentIndex(indexOfRow(row));
}

QList<ListRow *> ListBox::selectedItems() const
{
    QList<ListRow *> selected;
    // selectedIndexes returns one index per column, so each row is added once.
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        ListRow *row = rowModel->at(index.row());
        if (row && !selected.contains(row))
            selected.append(row);
    }
    return selected;
}

QList<ListRow *> ListBox::findItems(const QString &text, Qt::MatchFlags flags, int column) const
{
    QList<ListRow *> found;
    // A hit count of -1 means every match is returned; flags choose between exact, contained and
    // other match kinds.
    for (const QModelIndex &index : rowModel->match(rowModel->index(0, column), Qt::DisplayRole, text, -1, flags))
        found.append(rowModel->at(index.row()));
    return found;
}

QRect ListBox::visualItemRect(const ListRow *row) const
{
    const QModelIndex base = indexOfRow(row);
    if (!base.isValid())
        return {};
    // The whole row as far as it shows: from the first to the last column in sight.
    const int first = header()->logicalIndexAt(-header()->offset());
    const int last = header()->logicalIndexAt(header()->length() - header()->offset() - 1);
    // logicalIndexAt returns -1 where no section lies, and qMax turns that into column 0. The
    // result is the union of the two cells' rectangles.
    return visualRect(base.sibling(base.row(), qMax(0, first))) | visualRect(base.sibling(base.row(), qMax(0, last)));
}

void ListBox::scrollToItem(const ListRow *row, ScrollHint hint)
{
    const QModelIndex index = indexOfRow(row);
    if (index.isValid())
        scrollTo(index, hint);
}

void ListBox::setColumnWidths(const QString &widths)
{
    // The spec is kept so that each resize applies it again.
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
        // Example: the spec "30%,50" with a 400-pixel viewport and 4 columns gives 120 and 50, so
        // used is 170 and each of the two other columns gets 230/2 = 115. Entries that do not
        // parse share the rest too; if the given widths exceed the viewport, the rest is 0.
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
    QTreeView::resizeEvent(event);
    // Runs after the base resize so that viewport()->width() is already the new width.
    applyColumnWidths();
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    // Qt makes the first row current when a list without one takes the focus, and draws it
    // as chosen: a row the player never chose. The list stays without one until the player
    // clicks a row or moves onto one with the keys.
    const bool hadCurrent = currentIndex().isValid();
    QTreeView::focusInEvent(event);
    // This only undoes a current row Qt chose; a current row that is already selected is kept.
    if (!hadCurrent && currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    // The callback gets coordinates relative to the cell's top-left corner. Returning true
    // swallows the press, so the selection and current row stay as they were.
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
    QTreeView::mousePressEvent(event);
}

void ListBox::setSortableByHeading(bool on)
{
    // Headings become clickable only while the list is sortable.
    header()->setSectionsClickable(on);
    // No arrow until the rows are sorted: at first they stand in the order they came.
    header()->setSortIndicatorShown(on && sortColumn >= 0);
    if (on)
        connect(header(), &QHeaderView::sectionClicked, this, &ListBox::headingClicked, Qt::UniqueConnection);
    else
        disconnect(header(), &QHeaderView::sectionClicked, this, &ListBox::headingClicked);
}

void ListBox::ForgetSortOrder()
{
    // Nothing to reset while the rows are unsorted.
    if (sortColumn < 0)
        return;
    sortColumn = -1;
    sortOrder = Qt::AscendingOrder;
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    header()->setSortIndicatorShown(false);
}

void ListBox::headingClicked(int column)
{
    // Clicking the column already sorted ascending sorts it descending; every other click sorts
    // ascending.
    SortRows(column, column == sortColumn && sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder);
}

void ListBox::SortRows(int column, Qt::SortOrder order)
{
    sortColumn = column;
    sortOrder = order;
    // The arrow is shown only when the headings can be clicked.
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
        // CompareRows is asked first; when it is absent or returns false, the texts are compared
        // ignoring case, and an exact comparison breaks ties. Example: "Apple" and "apple" are
        // equal ignoring case, then ordered by character code, so "Apple" comes first.
        if (!CompareRows || !CompareRows(a, b, column, result)) {
            const QString &x = cellText(a, column), &y = cellText(b, column);
            result = x.compare(y, Qt::CaseInsensitive);
            if (result == 0)
                result = x.compare(y);
        }
        return result;
    };
    // stable_sort keeps rows that compare equal in their present order.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int r = compare(a, b);
        return order == Qt::AscendingOrder ? r < 0 : r > 0;
    });
    // The current row is held by pointer and set again once its position has changed.
    ListRow *current = currentItem();
    rowModel->reorder(rows);
    if (current)
        setCurrentItem(current);
}

QFont ListBox::cellFont(const QModelIndex &index) const
{
    // Only the label column gets a font fitted to its width.
    if (!isLabelColumn(index.column()))
        return font();
    // The margins the style keeps on either side of a cell's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // The room is the column width minus a margin on each side, with unlimited height.
    const QSize room(columnWidth(labelColumn) - 2 * margin, QWIDGETSIZE_MAX);
    return FittedFont(font(), ShownCaption(cellText(index.row(), labelColumn)), room);
}

int ListBox::headingRoom(int column) const
{
    const QHeaderView *bar = header();
    QStyleOptionHeader option;
    option.initFrom(bar);
    option.state |= QStyle::State_Horizontal;
    // Not the bar's size hint: that asks for the headings' fonts.
    option.rect = QRect(0, 0, bar->sectionSize(column), qMax(bar->height(), bar->fontMetrics().height()));
    option.section = column;
    // The sort arrow takes room from the label, so the heading is measured with it.
    if (bar->isSortIndicatorShown() && bar->sortIndicatorSection() == column)
        option.sortIndicator = bar->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                : QStyleOptionHeader::SortUp;
    // SE_HeaderLabel is the part of the heading left for text.
    return bar->style()->subElementRect(QStyle::SE_HeaderLabel, &option, bar).width();
}

QFont ListBox::headingFont(int column) const
{
    const QString text = rowModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return FittedFont(header()->font(), text, QSize(headingRoom(column), QWIDGETSIZE_MAX));
}

ListBoxDelegate::ListBoxDelegate(ListBox *list) : QStyledItemDelegate(list), list(list) {}

void ListBoxDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A cell is measured and drawn from this text, and shows no more than a caption does.
    option->text = ShownCaption(option->text);
    // The label column is drawn in the fitted font, and its metrics are updated to match.
    if (list->isLabelColumn(index.column())) {
        option->font = list->cellFont(index);
        option->fontMetrics = QFontMetrics(option->font);
    }
}

void ListBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const int row = index.row(), column = index.column();
    if (list->CellBackgroundPaint) {
        painter->save();
        // The handler draws in cell-local coordinates, clipped to the cell.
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
        // The pen starts as NoPen so that a pen set by the handler can be detected.
        painter->setPen(Qt::NoPen);
        // Centres the text's baseline vertically. Example: height 20, ascent 12, descent 3 give
        // (20+12-3)/2 = 14. The handler gets x 3.
        const int baseline = (option.rect.height() + option.fontMetrics.ascent() - option.fontMetrics.descent()) / 2;
        textDone = list->CellTextPaint(*painter, row, column, 3, baseline);
        // A colour the handler chose is the one the list draws the cell's text in.
        if (painter->pen().style() != Qt::NoPen)
            cell.palette.setColor(QPalette::Text, painter->pen().color());
        painter->restore();
    }
    // The default drawing runs when there is no text handler or it returned false, using the
    // handler's colour if one was set.
    if (!textDone)
        QStyledItemDelegate::paint(painter, cell, index);
}
