// Every caption of every window whole at the platform's standard font: the text of each
// label, button, check box, group box title and fixed list label lies within the room its
// control draws it in and under no neighbouring control, in the font it is drawn in. Server
// text reaches every kind of control that shows a caption and is drawn exactly as sent; a
// control that shows none takes no caption. And the friends window opens with its frame
// centred over the main window's.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTest>
#include <functional>

#include "alerts/FriendsWin.h"
#include "alerts/SpeechWin.h"
#include "alerts/VotingWin.h"
#include "input/CommandWin.h"
#include "input/MacroWin.h"
#include "mainwindow/Captions.h"
#include "mainwindow/FontWin.h"
#include "mainwindow/FormWidgets.h"
#include "panels/CargoWin.h"
#include "panels/TestWin.h"
#include "settings/AccountWin.h"
#include "settings/LogonWin.h"
#include "settings/PanelOptions.h"
#include "support/MainWinFixture.h"

namespace {
// Where a control draws its caption and the room it has for it, in its parent's coordinates.
struct Drawn {
    // text is the rectangle the caption's text takes once it is aligned inside room. room is the
    // space the control gives it to draw in.
    QRect text;
    QRect room;
};

// The room depends on the kind of control. For a label it is the contents rect less its margin,
// using the label's own alignment and wrapping. For a group box it is a one-line strip at the top,
// 8 pixels in from each side. For a button it is the style's contents sub-element, with push
// buttons centred. Any other widget gets an empty room and empty text. Mnemonic ampersands are
// removed from group box and button captions before measuring.
Drawn Measure(const QWidget *c)
{
    const QFontMetrics metrics(c->font());
    QRect room;
    QString text;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    if (const auto *label = qobject_cast<const QLabel *>(c)) {
        const int m = label->margin();
        room = label->contentsRect().adjusted(m, m, -m, -m);
        text = label->text();
        align = label->alignment();
        wrap = label->wordWrap();
    } else if (const auto *box = qobject_cast<const QGroupBox *>(c)) {
        room = box->rect().adjusted(8, 0, -8, 0);
        room.setHeight(metrics.height());
        text = WithoutMnemonics(box->title());
        align = Qt::AlignLeft | Qt::AlignTop;
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(c)) {
        QStyleOptionButton option;
        // initFrom copies the button's rect, state and palette, so the style works out the
        // contents rectangle for this button's actual size.
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement contents = QStyle::SE_CheckBoxContents;
        if (const auto *push = qobject_cast<const QPushButton *>(button)) {
            contents = QStyle::SE_PushButtonContents;
            align = Qt::AlignCenter;
            // The flat and auto-default features change the frame the style reserves, so they are
            // copied into the option before it asks.
            if (push->isFlat())
                option.features |= QStyleOptionButton::Flat;
            if (push->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
        } else if (qobject_cast<const QRadioButton *>(button)) {
            contents = QStyle::SE_RadioButtonContents;
        }
        room = c->style()->subElementRect(contents, &option, c);
        text = WithoutMnemonics(button->text());
    }
    QSize size;
    if (wrap) {
        // Wrapped text is laid out at the room's width, with a height of 1 << 20 pixels so the
        // height never limits the wrapping.
        size = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text).size();
    } else {
        // Unwrapped text takes the width of its widest line and one line height per line; two
        // lines at a 13-pixel line height give 26.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &line : lines)
            size.setWidth(qMax(size.width(), metrics.horizontalAdvance(line)));
        size.setHeight(metrics.height() * int(lines.size()));
    }
    const QRect at = QStyle::alignedRect(Qt::LeftToRight, align, size, room);
    // Both rectangles are moved into the parent's coordinates, so Covering can compare them with
    // the siblings' geometry.
    return {at.translated(c->pos()), room.translated(c->pos())};
}

// The first control beside it that the text runs under; a group box lies behind its controls.
const QWidget *Covering(const QWidget *c, const QRect &text)
{
    // Only siblings under the same parent are checked, and the first match in child order is
    // returned. The control itself, separate windows, hidden widgets and group boxes are skipped.
    for (const QObject *o : c->parentWidget()->children()) {
        const auto *other = qobject_cast<const QWidget *>(o);
        if (other && other != c && !other->isWindow() && !other->isHidden() && !qobject_cast<const QGroupBox *>(other)
            && other->geometry().intersects(text))
            return other;
    }
    return nullptr;
}

// A control has a caption when it is a label with text, a group box with a title, or a button with
// text; no other widget counts.
bool HasCaption(const QWidget *c)
{
    if (const auto *label = qobject_cast<const QLabel *>(c))
        return !label->text().isEmpty();
    if (const auto *box = qobject_cast<const QGroupBox *>(c))
        return !box->title().isEmpty();
    if (const auto *button = qobject_cast<const QAbstractButton *>(c))
        return !button->text().isEmpty();
    return false;
}

// Gives the window's object name, then a slash, then the control's object name. An unnamed label
// uses its first 20 characters of text in quotes instead. A window without a name counts as
// MainWin.
QString Path(const QWidget *c)
{
    QString name = c->objectName();
    if (const auto *label = qobject_cast<const QLabel *>(c); label && name.isEmpty())
        name = QLatin1Char('"') + label->text().left(20) + QLatin1Char('"');
    const QString window = c->window()->objectName();
    return (window.isEmpty() ? QStringLiteral("MainWin") : window) + QLatin1Char('/') + name;
}
}

namespace {
// The caption helpers take every control that shows a caption, and nothing else.
template <class Control>
concept TakesCaption = requires(Control *c, const QString &text) { SetCaption(c, text); };
// A control kind takes a caption when both calls compile for a pointer to it. That lets the
// static_asserts below state which kinds the helpers accept.
template <class Control>
concept TakesFramedCaption = requires(Control *c, const QString &text) { SetFramedCaption(c, text, text, text); };
// This is a fold over every listed kind: all of them must accept both helpers.
template <class... Controls>
constexpr bool AllTake = ((TakesCaption<Controls> && TakesFramedCaption<Controls>) && ...);
template <class... Controls>
constexpr bool NoneTakes = ((!TakesCaption<Controls> && !TakesFramedCaption<Controls>) && ...);
// If a captioned kind lost either overload, compilation would stop here.
static_assert(AllTake<QLabel, FramedCaption, QPushButton, FramedPlate, QCheckBox, QRadioButton, QGroupBox>);
// A widget that shows no caption must be refused at compile time by both helpers.
static_assert(NoneTakes<QWidget, QLineEdit, QProgressBar, QTabWidget>);

// Server text through one of the helpers, to a control of any kind that takes it.
template <class Control>
void Send(Control *c, bool framed, const QString &head, const QString &middle, const QString &tail)
{
    // The framed path passes the three parts separately. The plain path joins them, so both carry
    // the same whole text.
    if (framed)
        SetFramedCaption(c, head, middle, tail);
    else
        SetCaption(c, head + middle + tail);
}

// Casts to the control's kind so the helper overload for that kind is chosen. Any other widget is
// left unchanged.
void SendTo(QWidget *c, bool framed, const QString &head, const QString &middle, const QString &tail)
{
    if (auto *label = qobject_cast<QLabel *>(c))
        Send(label, framed, head, middle, tail);
    else if (auto *button = qobject_cast<QAbstractButton *>(c))
        Send(button, framed, head, middle, tail);
    else if (auto *box = qobject_cast<QGroupBox *>(c))
        Send(box, framed, head, middle, tail);
}
}

class TestCaptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyCaptionWhole_data();
    void everyCaptionWhole();
    void aCaptionLosesNoMoreSizeThanItMust_data();
    void aCaptionLosesNoMoreSizeThanItMust();
    void everyMacroKeyLabelWhole();
    void fixedListLabelsWhole_data();
    void fixedListLabelsWhole();
    void serverTextIsCutBetweenWholeEnds_data();
    void serverTextIsCutBetweenWholeEnds();
    void friendsWindowCentredOverTheMainWindow();
    void serverTextDrawnAsSent_data();
    void serverTextDrawnAsSent();

private:
    // One fixture is shared by every test. It is made in initTestCase and deleted in
    // cleanupTestCase, so the windows stay open and changes made by one test carry into the next.
    MainWinFixture *f = nullptr;
    // The guarded pointers read null for a control destroyed after it was collected, so find skips
    // it.
    QList<QPointer<QWidget>> controls;
    QWidget *find(const QString &path) const;
};

// Opens every window the player can open, then collects each visible control with a caption from
// each of them. The window() check leaves out a control that sits in a different top-level window
// nested under the one being searched.
void TestCaptions::initTestCase()
{
    f = new MainWinFixture;
    MainWin &w = f->open();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Every window the player can open, as it opens.
    w._OptionsFKeysStartUp_Action();
    w._ConnectNewAccountAvatar_Action();
    w._ConnectLogOn_Action();
    w._OptionsFriendsSetUp_Action();
    w._OptionsSpeech_Action();
    w._OptionsFonts_Action();
    w._WorkCargo_Action();
    w.ShowVotingWin();
    w.ShowCommandWin();
    w.ShowTestWin(QStringLiteral("Ann"));
    QList<QWidget *> windows{w.Content};
    for (QWidget *win : {static_cast<QWidget *>(w.macroWin), static_cast<QWidget *>(w.accountWin),
                         static_cast<QWidget *>(w.logonWin), static_cast<QWidget *>(w.friendsWin),
                         static_cast<QWidget *>(w.speechWin), static_cast<QWidget *>(w.fontWin),
                         static_cast<QWidget *>(w.cargoWin), static_cast<QWidget *>(w.votingWin),
                         static_cast<QWidget *>(w.commandWin), static_cast<QWidget *>(w.testWin)}) {
        // Each menu action or Show call must have created its window.
        QVERIFY(win);
        windows << win;
    }
    // w.Content holds the main window's own controls.
    for (QWidget *win : windows)
        for (QWidget *c : win->findChildren<QWidget *>())
            if (HasCaption(c) && c->window() == win->window() && !c->isHidden())
                controls << c;
}

void TestCaptions::cleanupTestCase()
{
    delete f;
}

// Returns the first live control with the given path, or null when none matches.
QWidget *TestCaptions::find(const QString &path) const
{
    for (const QPointer<QWidget> &c : controls)
        if (c && Path(c) == path)
            return c;
    return nullptr;
}

// The rows come from the controls collected in initTestCase, which QtTest runs before any data
// function, giving one row per captioned control.
void TestCaptions::everyCaptionWhole_data()
{
    QTest::addColumn<QString>("path");
    for (const QPointer<QWidget> &c : controls)
        QTest::newRow(qPrintable(Path(c))) << Path(c);
}

void TestCaptions::everyCaptionWhole()
{
    QFETCH(QString, path);
    const QWidget *c = find(path);
    QVERIFY(c);
    const Drawn drawn = Measure(c);
    // The whole text must lie inside the room. On failure, both sizes and the font's point size
    // are reported.
    QVERIFY2(drawn.room.contains(drawn.text), qPrintable(QStringLiteral("text %1x%2 in room %3x%4 at %5pt")
                                                            .arg(drawn.text.width()).arg(drawn.text.height())
                                                            .arg(drawn.room.width()).arg(drawn.room.height())
                                                            .arg(c->font().pointSizeF())));
    // No sibling control may lie over the text either.
    const QWidget *over = Covering(c, drawn.text);
    QVERIFY2(!over, qPrintable(QStringLiteral("runs under %1").arg(over ? over->objectName() : QString())));
}

// made is the point size the control is built with. smaller says whether its caption has to be
// drawn smaller than that to fit.
void TestCaptions::aCaptionLosesNoMoreSizeThanItMust_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qreal>("made");   // the size the control is made with; 0 the standard size
    QTest::addColumn<bool>("smaller");
    QTest::newRow("OUT, too wide at its size") << "MainWin/OutBevelButton" << 12.0 << true;
    QTest::newRow("Rank, taller than the room the list leaves") << "MainWin/RankStaticText" << 16.0 << true;
    QTest::newRow("Intelligence, under its field") << "AccountWin/\"Intelligence\"" << 0.0 << true;
    QTest::newRow("IN") << "MainWin/InBevelButton" << 12.0 << false;
    QTest::newRow("COMMAND") << "MainWin/CommandBevelButton" << 12.0 << false;
    QTest::newRow("B") << "MainWin/BoardBevelButton" << 14.0 << false;
    QTest::newRow("Strength") << "AccountWin/\"Strength\"" << 0.0 << false;
}

void TestCaptions::aCaptionLosesNoMoreSizeThanItMust()
{
    QFETCH(QString, path);
    QFETCH(qreal, made);
    QFETCH(bool, smaller);
    // A made size of 0 stands for the application's default font size.
    if (made == 0)
        made = QApplication::font().pointSizeF();
    QWidget *c = find(path);
    QVERIFY(c);
    const qreal drawn = c->font().pointSizeF();
    if (!smaller) {
        QCOMPARE(drawn, made);
        return;
    }
    // A shrunken caption must be only as small as it needs to be: half a point larger must either
    // leave the room or run under a neighbour. For example, with made 12 and drawn 10.5, a size of
    // 11 must not fit.
    QVERIFY(drawn < made);
    // Half a point larger would not fit.
    const QFont font = c->font();
    QFont larger = font;
    larger.setPointSizeF(drawn + 0.5);
    c->setFont(larger);
    const Drawn at = Measure(c);
    // The font is put back straight after measuring, so later tests see the size the control
    // chose.
    c->setFont(font);
    QVERIFY(!at.room.contains(at.text) || Covering(c, at.text));
}

// Every page's key label must fit. After sixteen clicks the window is back on page 1, where the
// label must read F1 in the font it was made with, so a label shrunk for the Alt pages grows back.
void TestCaptions::everyMacroKeyLabelWhole()
{
    MacroWin *win = f->win->macroWin;
    QVERIFY(win);
    const QFont made = win->MacroStaticText->font();
    for (int page = 1; page <= 16; ++page) {
        const Drawn drawn = Measure(win->MacroStaticText);
        // The label shows the page currently on view, so each pass measures the next key's label.
        QVERIFY2(drawn.room.contains(drawn.text), qPrintable(win->MacroStaticText->text()));
        // The F-key labels fit at the form's size and keep it.
        if (page <= 8)
            QCOMPARE(win->MacroStaticText->font(), made);
        win->NextPushButton->click();
    }
    QCOMPARE(win->MacroStaticText->text(), QStringLiteral("F1"));
    QCOMPARE(win->MacroStaticText->font(), made);
}

void TestCaptions::fixedListLabelsWhole_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("rows");
    QTest::newRow("avatar") << "AvatarStatsListBox" << 10;
    QTest::newRow("ship") << "ShipStatsListBox" << 7;
}

// Fills the avatar and ship stats so that both lists show their fixed rows. Each row's label must
// then fit its cell.
void TestCaptions::fixedListLabelsWhole()
{
    QFETCH(QString, list);
    QFETCH(int, rows);
    MainWin &w = *f->win;
    w.Avatar->Rank = QStringLiteral("Commander");
    for (QString *stat : {&w.Avatar->Loan, &w.Avatar->HaulerCredits, &w.Avatar->AkCredits,
                          &w.Avatar->MerchantCredits, &w.Avatar->TraderCredits})
        *stat = QStringLiteral("12");
    w.Ship->navcomp = w.Ship->customs = true;
    w.UpdateAvatarListBox();
    w.UpdateShipStats();
    auto *box = w.findChild<ListBox *>(list);
    QVERIFY(box);
    // The stats panel shown, as on a window of the form's size.
    w.Panels().statspanel = true;
    w.smallwindow = false;
    w.ArrangeWindows();
    MainWinFixture::ShowPageOf(w, box);
    w.TabPanel3->setCurrentWidget(box->parentWidget());
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->topLevelItemCount(), rows);
    // One focus-frame margin plus a pixel is taken from each side of a cell, which gives the width
    // the label must fit in.
    const int margin = box->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, box) + 1;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = box->indexOfRow(box->topLevelItem(row), 0);
        const int room = box->visualRect(index).width() - 2 * margin;
        const QString label = box->cellText(row, 0);
        QVERIFY2(QFontMetrics(box->cellFont(index)).horizontalAdvance(label) <= room, qPrintable(label));
        // A label that fits, and every value, is drawn in the list's own font.
        if (QFontMetrics(box->font()).horizontalAdvance(label) <= room)
            QCOMPARE(box->cellFont(index), box->font());
        QCOMPARE(box->cellFont(index.siblingAtColumn(1)), box->font());
    }
}

namespace {
// What a caption that frames server text draws.
QString FramedDrawn(const QWidget *c)
{
    if (const auto *label = qobject_cast<const FramedCaption *>(c))
        return label->drawnText();
    if (const auto *plate = qobject_cast<const FramedPlate *>(c))
        return plate->drawnText();
    return QStringLiteral("<not framed>");
}

// Long enough to be cut on every control whose row expects a cut.
const QString kLongName = QStringLiteral("Bartholomew Fortescue-Wainwright the Elder and Warden of the Outer Rim and the Far Reaches");
}

// head and tail are the fixed start and end the drawn text must keep. When the server text is cut,
// it is cut between them: "Imperial Freighter" starts "-Im" and still ends " Class-". An empty
// tail matches any ending, so those rows check only the head.
void TestCaptions::serverTextIsCutBetweenWholeEnds_data()
{
    // How the server text gets there: a tag line, a conversation the player opens with the
    // player chosen in the list, or a cargo job the player clicks.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<bool>("cut");
    const QString longName = kLongName;
    QTest::newRow("long class") << "line" << "<s-ship-stats class='Imperial Freighter'/>" << "ShipTypeStaticText"
                                << "-Im" << " Class-" << true;
    QTest::newRow("short class") << "line" << "<s-ship-stats class='Dart'/>" << "ShipTypeStaticText"
                                 << "-Dart Class-" << "-Dart Class-" << false;
    QTest::newRow("long rank") << "line" << "<s-player-stats rank='Manufacturer Emeritus'/>" << "RankStaticText"
                               << "-Ma" << "-" << true;
    QTest::newRow("rank") << "line" << "<s-player-stats rank='Commander'/>" << "RankStaticText"
                          << "-Commander-" << "-Commander-" << false;
    QTest::newRow("long examine") << "line" << "<s-examine-start name='" + longName + "' rank='Captain'/>"
                                  << "ExamineBevelButton" << "Examine Captain Bar" << "" << true;
    QTest::newRow("examine") << "line" << "<s-examine-start name='Ann' rank='Captain'/>" << "ExamineBevelButton"
                             << "Examine Captain Ann" << "Examine Captain Ann" << false;
    QTest::newRow("long spynet") << "line" << "<s-spynet-start name='" + longName + "' rank='Captain'/>"
                                 << "SpynetBevelButton" << "Spynet Report for Captain Bar" << "" << true;
    QTest::newRow("long exchange") << "line" << "<s-exchange name='" + longName + "'/>" << "ExchangeNameBevelButton"
                                   << " Bar" << " Trading Exchange" << true;
    QTest::newRow("exchange") << "line" << "<s-exchange name='Sol'/>" << "ExchangeNameBevelButton"
                              << " Sol Trading Exchange" << " Sol Trading Exchange" << false;
    QTest::newRow("long tight beam") << "tight beam" << longName << "TightBeamBevelButton"
                                     << "Tight Beam Comms - Bar" << "" << true;
    QTest::newRow("long cargo from") << "cargo" << "1," + longName + ",Earth,20,Food,5,100,2" << "FromBevelButton"
                                     << "Collect from Bar" << "" << true;
    QTest::newRow("long cargo to") << "cargo" << "1,Earth," + longName + ",20,Food,5,100,2" << "ToBevelButton"
                                   << "Deliver to Bar" << "" << true;
    QTest::newRow("cargo") << "cargo" << "1,Earth,Mars,20,Food,5,100,2" << "ToBevelButton"
                           << "Deliver to Mars" << "Deliver to Mars" << false;
}

void TestCaptions::serverTextIsCutBetweenWholeEnds()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, control);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    QFETCH(bool, cut);
    MainWin &w = *f->win;
    // A tag line is processed directly. A tight beam is opened from a conversation with the player
    // selected in the list. A cargo job is clicked in the cargo window.
    if (how == QLatin1String("line")) {
        w.ProcessLine(text);
    } else if (how == QLatin1String("tight beam")) {
        w.PlayerListBox->clear();
        w.ProcessLine(QStringLiteral("<s-add-player name='%1' rank='3'/>").arg(text));
        MainWinFixture::ShowPageOf(w, w.PlayerListBox);
        QTRY_VERIFY(w.PlayerListBox->isVisible());
        QTest::mouseClick(w.PlayerListBox->viewport(), Qt::LeftButton, {},
                          w.PlayerListBox->visualItemRect(w.PlayerListBox->topLevelItem(0)).center());
        w.selPlayer = true;
        TestWin *win = w.ShowTestWin(text);
        QTest::mouseClick(win->TightBeamPushButton, Qt::LeftButton);
    } else {
        CargoWin *win = w.cargoWin;
        win->show();
        win->WorkListBox->clear();
        w.Avatar->Rank = QStringLiteral("Hauler");
        win->UpdateWorkListBox(text);
        QTRY_VERIFY(win->WorkListBox->isVisible());
        QTest::mouseClick(win->WorkListBox->viewport(), Qt::LeftButton, {},
                          win->WorkListBox->visualItemRect(win->WorkListBox->topLevelItem(0)).center());
    }
    QWidget *c = nullptr;
    // The control may be in the main window or the cargo window; the main window is searched
    // first.
    for (QWidget *window : {static_cast<QWidget *>(&w), static_cast<QWidget *>(w.cargoWin)})
        if (!c)
            c = window->findChild<QWidget *>(control);
    QVERIFY(c);
    const QString drawn = FramedDrawn(c);
    QVERIFY2(drawn.startsWith(head) && drawn.endsWith(tail), qPrintable(drawn));
    // The drawn text differs from the control's full caption exactly when a cut is expected.
    QCOMPARE(drawn != DrawnCaption(c), cut);
    // The control still holds the whole text; only its drawing is cut.
    if (text.contains(kLongName))
        QVERIFY(DrawnCaption(c).contains(kLongName));
    const Drawn at = Measure(c);
    // The drawn text must fit the room's width, and the room must be at least one line tall.
    QVERIFY(QFontMetrics(c->font()).horizontalAdvance(drawn) <= at.room.width());
    QVERIFY(at.room.height() >= QFontMetrics(c->font()).height());
}

void TestCaptions::friendsWindowCentredOverTheMainWindow()
{
    MainWin &w = *f->win;
    QWidget *friends = w.friendsWin;
    QVERIFY(friends);
    QVERIFY(QTest::qWaitForWindowExposed(friends));
    // A difference of up to one pixel is allowed. When the two widths differ by an odd amount, the
    // centres cannot match exactly.
    const QPoint off = friends->frameGeometry().center() - w.frameGeometry().center();
    QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
}

// Each control kind is tried with both helpers. FuelGroupBox and StaminaGroupBox are object names
// of group boxes in the main window's stats panel.
void TestCaptions::serverTextDrawnAsSent_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("framed");
    for (const char *control : {"QLabel", "FramedCaption", "QPushButton", "FramedPlate", "QCheckBox",
                                "QRadioButton", "QGroupBox", "FuelGroupBox", "StaminaGroupBox"}) {
        QTest::addRow("%s, SetCaption", control) << control << false;
        QTest::addRow("%s, SetFramedCaption", control) << control << true;
    }
}

void TestCaptions::serverTextDrawnAsSent()
{
    QFETCH(QString, control);
    QFETCH(bool, framed);
    QWidget window;
    // Makes a fresh control of each plain kind, parented to a local window so that it is deleted
    // with it.
    const QHash<QString, std::function<QWidget *()>> made{
        {"QLabel", [&] { return new QLabel(&window); }},
        {"FramedCaption", [&] { return new FramedCaption(&window); }},
        {"QPushButton", [&] { return new QPushButton(&window); }},
        {"FramedPlate", [&] { return new FramedPlate(&window); }},
        {"QCheckBox", [&] { return new QCheckBox(&window); }},
        {"QRadioButton", [&] { return new QRadioButton(&window); }},
        {"QGroupBox", [&] { return new QGroupBox(&window); }},
    };
    // The stats panel's own boxes are given back their titles afterwards.
    auto *box = f->win->findChild<QGroupBox *>(control);
    const QString title = box ? box->title() : QString();
    // The guard puts the panel box's title back even when a QCOMPARE fails and returns early.
    const auto restore = qScopeGuard([&] {
        if (box)
            box->setTitle(title);
    });
    // A panel box name finds the existing box, and any other name makes a fresh control.
    QWidget *c = box ? box : made.value(control)();
    c->resize(600, 40);
    // In captions, an ampersand can mark a mnemonic and "&&" a literal ampersand, while "[*]" is
    // the modified marker in window titles. The caption must come back exactly as sent, with none
    // of these interpreted.
    const QString head = QStringLiteral("Fuel & "), middle = QStringLiteral("R&D && [*] &x"), tail = QStringLiteral(" &");
    SendTo(c, framed, head, middle, tail);
    QCOMPARE(DrawnCaption(c), head + middle + tail);
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
