// The list box's own rows: a full game's worth of names added and taken in no particular
// order keep their order and stay findable, and the chosen row stays chosen while rows
// come and go around it.
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

#include "mainwindow/FormWidgets.h"
#include "panels/RowOrder.h"

namespace {

QStringList Rows(const ListBox &list)
{
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        rows << list.topLevelItem(i)->text(0);
    return rows;
}

QStringList Sorted(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return RowOrder::Compare(a, b) < 0; });
    return names;
}

QStringList Shuffled(QStringList names, quint32 seed)
{
    QRandomGenerator random(seed);
    std::shuffle(names.begin(), names.end(), random);
    return names;
}

}

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    void manyRowsKeepTheirOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one") << 1;
        QTest::newRow("just past one block") << 513;
        QTest::newRow("many blocks") << 3000;
    }

    void manyRowsKeepTheirOrder()
    {
        QFETCH(int, count);
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << (i % 7 == 0 ? QString::number(i) : QStringLiteral("Pilot%1").arg(i));
        ListBox list;
        for (const QString &name : Shuffled(names, 1))
            QVERIFY(RowOrder::InsertRow(&list, name));
        QCOMPARE(Rows(list), Sorted(names));
        for (const QString &name : names)
            QCOMPARE(list.cellText(RowOrder::FindRow(&list, name), 0), name);

        // Every other one leaves, in another order.
        QStringList staying;
        const QStringList leaving = Shuffled(names, 2);
        for (int i = 0; i < leaving.size(); ++i) {
            if (i % 2 == 0)
                QCOMPARE(RowOrder::RemoveRows(&list, leaving.at(i)), 1);
            else
                staying << leaving.at(i);
        }
        QCOMPARE(Rows(list), Sorted(staying));

        // A row given a new text is found by it; a row deleted is gone from the list.
        if (staying.isEmpty())
            return;
        const int row = list.topLevelItemCount() / 2;
        const QString shouted = list.topLevelItem(row)->text(0).toUpper();
        list.topLevelItem(row)->setText(0, shouted);
        QCOMPARE(RowOrder::FindRow(&list, shouted), row);
        QCOMPARE(list.cellText(row, 0), shouted);
        delete list.topLevelItem(row);
        QCOMPARE(list.topLevelItemCount(), staying.size() - 1);
        QCOMPARE(RowOrder::FindRow(&list, shouted), -1);
    }

    void chosenRowStaysChosen()
    {
        ListBox list;
        list.resize(200, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        for (const char *name : {"Amy", "Bob", "Cy"})
            RowOrder::InsertRow(&list, QLatin1String(name));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(1)).center());
        const auto chosen = [&list] {
            QStringList rows;
            for (const ListRow *row : list.selectedItems())
                rows << row->text(0);
            return rows.join(QLatin1Char(',')) + QLatin1Char('/')
                + (list.currentItem() && list.currentItem()->isSelected() ? list.currentItem()->text(0) : QString());
        };
        QCOMPARE(chosen(), QStringLiteral("Bob/Bob"));

        RowOrder::InsertRow(&list, QStringLiteral("Al"));
        RowOrder::RemoveRows(&list, QStringLiteral("Amy"));
        RowOrder::InsertRow(&list, QStringLiteral("Dee"));
        QCOMPARE(chosen(), QStringLiteral("Bob/Bob"));

        // When the chosen one leaves, no row is chosen: the next row is not the player's choice.
        RowOrder::RemoveRows(&list, QStringLiteral("bob"));
        QCOMPARE(chosen(), QStringLiteral("/"));
        list.setCurrentItem(list.topLevelItem(0));
        QCOMPARE(chosen(), QStringLiteral("Al/Al"));
        // A sort by heading takes the chosen row along.
        list.SortRows(0, Qt::DescendingOrder);
        QCOMPARE(Rows(list), (QStringList{"Dee", "Cy", "Al"}));
        QCOMPARE(chosen(), QStringLiteral("Al/Al"));
        list.clear();
        QCOMPARE(chosen(), QStringLiteral("/"));
        QCOMPARE(list.topLevelItemCount(), 0);
    }
};

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
