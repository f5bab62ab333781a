// The list box's own rows: a full game's worth of names added and taken in no particular
// order keep their order and stay findable, and the chosen row stays chosen while rows
// come and go around it; no row shows as chosen until the player chooses one. Names the
// same but for letter case hash alike.
#include <QRandomGenerator>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "mainwindow/FormWidgets.h"
#include "panels/RowOrderRows.h"
#include "support/MainWinFixture.h"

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

// Whether any cell is drawn with the list's selection band.
bool ShowsSelectionBand(ListBox *list)
{
    const QImage drawn = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette::ColorGroup group = list->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QRgb band = list->palette().color(group, QPalette::Highlight).rgb();
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) == band)
                return true;
    return false;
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

    // Names that are the same but for letter case hash alike, so a hashed set of names finds
    // each under any spelling; names that differ otherwise are not the same.
    void sameNamesHashAlike_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("ASCII") << "Cereals" << "cEREALS" << true;
        QTest::newRow("Latin-1") << "Étain Œuvre" << "éTAIN œUVRE" << true;
        QTest::newRow("micro sign and Greek mu") << "µ" << "Μ" << true;
        QTest::newRow("a pair of surrogates") << "𐐀ore" << "𐐨ORE" << true;
        QTest::newRow("a lone surrogate") << QString(QChar(0xD801)) + "x" << QString(QChar(0xD801)) + "X" << true;
        QTest::newRow("another name") << "Ore" << "Oreo" << false;
        QTest::newRow("an accent") << "Etain" << "Étain" << false;
    }

    void sameNamesHashAlike()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(RowOrder::Same(a, b), same);
        if (same) {
            for (const size_t seed : {size_t(0), size_t(12345)})
                QCOMPARE(RowOrder::SameHash(a, seed), RowOrder::SameHash(b, seed));
        }
        QCOMPARE(QSet<RowOrder::SameName>({{a}, {b}}).size(), same ? 1 : 2);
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

    void noRowShowsChosenUntilThePlayerChooses_data()
    {
        QTest::addColumn<QString>("list");
        for (const char *list : {"InfraListBox", "LocationListBox", "PlayerListBox", "FriendsListBox", "ExchangeListBox",
                                 "PriceCheckListBox", "AvatarStatsListBox", "ShipStatsListBox"})
            QTest::newRow(list) << list;
    }

    // Qt makes a row current when a list takes the focus; the player chose none.
    void noRowShowsChosenUntilThePlayerChooses()
    {
        QFETCH(QString, list);
        const auto f = MainWinFixture::openInGame();
        MainWin &w = *f->win;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.ProcessLine(QStringLiteral("<s-new-map system='Sol' name='Earth' owner='Ann'/>"));
        auto *box = w.findChild<ListBox *>(list);
        QVERIFY(box);
        if (box->topLevelItemCount() == 0)
            for (const char *name : {"Amy", "Bob", "Cy"})
                box->addTopLevelItem(new ListRow({QLatin1String(name), QStringLiteral("1"), QStringLiteral("2")}));
        if (box == w.InfraListBox) {
            // The player opens the Map tab after a planet report.
            QTabBar *tabs = w.TabPanel2->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QCOMPARE(box->cellText(0, 0), QStringLiteral("Sol system"));
        } else {
            MainWinFixture::ShowPageOf(w, box);
            box->setFocus(Qt::TabFocusReason);
        }
        QTRY_VERIFY(box->hasFocus());
        QVERIFY(box->selectedItems().isEmpty());
        QVERIFY(!box->currentIndex().isValid());
        QVERIFY(!ShowsSelectionBand(box));

        // The player moves onto the first row with the keys: it is chosen and shows so.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->selectedItems(), QList<ListRow *>{box->topLevelItem(0)});
        QVERIFY(ShowsSelectionBand(box));
    }
};

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
