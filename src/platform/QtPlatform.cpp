#include "platform/QtPlatform.h"

#include "keyboard/QtKeyState.h"
#include "keyboard/X11Keyboard.h"
#include "platform/AudioProgram.h"
#include "platform/NoticeBox.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

void QtUrlOpener::open(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

// Nobody is left to answer a box: what it would say goes to the standard error output.
static void SayUnboxed(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void QtPrompts::message(const QString &text)
{
    if (stopped) {
        SayUnboxed(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    modal.append(&box);
    box.exec();
    modal.removeOne(&box);
}

void QtPrompts::stopWaiting()
{
    stopped = true;
    // Innermost first: each box's own event loop returns to the one below it.
    for (qsizetype i = modal.size() - 1; i >= 0; --i)
        if (QAbstractButton *ok = modal.at(i)->button(QMessageBox::Ok))
            ok->click();
}

QtPrompts::~QtPrompts()
{
    for (const Notice &notice : std::as_const(notices))
        if (notice.box) {
            notice.box->disconnect();
            delete notice.box.data();
        }
}

void QtPrompts::forgetClosed()
{
    // A box hidden by OK is gone for the player, even before its deletion comes round.
    notices.removeIf([](const Notice &notice) { return !notice.box || !notice.box->isVisible(); });
}

bool QtPrompts::isTold(const QString &text) const
{
    return waiting.contains(text)
        || std::any_of(notices.begin(), notices.end(), [&](const Notice &notice) { return notice.texts.contains(text); });
}

QString QtPrompts::Text(const Notice &notice)
{
    QString text = notice.texts.join(QStringLiteral("\n\n"));
    if (notice.untold == 1)
        text += QStringLiteral("\n\n1 more message came meanwhile and is not shown.");
    else if (notice.untold > 1)
        text += QStringLiteral("\n\n%1 more messages came meanwhile and are not shown.").arg(notice.untold);
    return text;
}

void QtPrompts::notice(const QString &text)
{
    forgetClosed();
    showWaiting();
    // The same text already told and not yet dismissed says it all; a server that keeps
    // provoking the message (a map that cannot be saved, at every planet) must not bury the
    // desktop in boxes.
    if (isTold(text))
        return;
    if (!waiting.isEmpty() || notices.size() >= kMostNotices) {
        // The newest box takes it while it has room, so the player sees it now without
        // another window; beyond that it waits its turn, in order.
        Notice &newest = notices.last();
        if (waiting.isEmpty() && newest.texts.size() < kMostTextsPerNotice) {
            newest.texts.append(text);
            newest.box->setText(Text(newest));
            // Grown, it may no longer fit where it stood.
            PlaceNotice(newest.box, newest.place);
            KeepWindowsOver(newest.box);
        } else if (waiting.size() < kMostWaiting) {
            waiting.append(text);
        } else if (untoldSeen.size() < kMostUntoldKept) {
            // A text the server repeats is one more the player was not shown, not many.
            const size_t hash = qHash(text);
            if (!untoldSeen.contains(hash)) {
                untoldSeen.insert(hash);
                ++untold;
            }
        } else {
            ++untold;
        }
        return;
    }
    open({text});
}

namespace {
// The application's main window, where there is one on view.
QWidget *MainWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto main = std::find_if(windows.begin(), windows.end(), [](const QWidget *w) {
        return qobject_cast<const QMainWindow *>(w) && w->isVisible();
    });
    return main == windows.end() ? nullptr : *main;
}
}

void QtPrompts::open(QStringList texts)
{
    // No nested event loop: the box stays up, without blocking any window, until the
    // player presses OK. It arrives on the server's time, not the player's, so it never
    // takes the keyboard from the window being typed in.
    // The last of what waited says how much more came than could wait.
    Notice notice{nullptr, std::move(texts), 0, FreePlace()};
    if (waiting.isEmpty()) {
        notice.untold = std::exchange(untold, 0);
        untoldSeen.clear();
    }
    auto *box = new NoticeBox(Text(notice));
    // Kept in front of the main window, which comes forward whenever the player uses it (a
    // menu closed raises it): a notice left behind it could be neither seen nor clicked.
    if (QWidget *main = MainWindow())
        box->setParent(main, box->windowFlags());
    notice.box = box;
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    // Nor does the window manager offer it the keyboard, as its own choice when another
    // window closes; a click into it gives it the keyboard.
    X11Keyboard::RefuseUntilClicked(box);
    PlaceNotice(box, notice.place);
    // What waited for room follows as soon as the player has dismissed one.
    QObject::connect(box, &QDialog::finished, box, [this] {
        forgetClosed();
        showWaiting();
    });
    notices.append(std::move(notice));
    box->show();
    KeepWindowsOver(box);
}

int QtPrompts::FreePlace() const
{
    int place = 0;
    while (std::any_of(notices.begin(), notices.end(), [&](const Notice &n) { return n.box && n.place == place; }))
        ++place;
    return place;
}

// The frame the window manager draws round a top-level window: the box's own once the window
// manager has framed it; before that, that of a window of ours on view, drawn by the same
// window manager.
static QMargins FrameRound(const QWidget *box)
{
    const auto framed = [](const QWidget *w) {
        return w->isVisible() && w->windowHandle() && !w->windowHandle()->frameMargins().isNull();
    };
    if (framed(box))
        return box->windowHandle()->frameMargins();
    for (const QWidget *top : QApplication::topLevelWidgets())
        if (framed(top))
            return top->windowHandle()->frameMargins();
    return {};
}

QList<QWidget *> QtPrompts::PlayersWindows() const
{
    // The main window lies under every notice; the notices stand apart among themselves.
    QList<QWidget *> windows;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        if (!top->isVisible() || top->isMinimized() || qobject_cast<QMainWindow *>(top)
            || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            || std::any_of(notices.begin(), notices.end(), [&](const Notice &n) { return n.box.data() == top; }))
            continue;
        windows << top;
    }
    return windows;
}

void QtPrompts::PlaceNotice(NoticeBox *box, int place) const
{
    // Below the middle of the screen, clear of the enter-command window (centred there, and
    // at most this far below the middle), each further notice down and to the right of the
    // one before; clear of every window of the player's where the screen has room; whole on
    // the screen, frame and all, its text scrolling where the screen is too small for it.
    constexpr int kBelowMiddle = 72, kStep = 24;
    const QScreen *screen = box->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QMargins frame = FrameRound(box);
    box->fitWithin(room.size(), frame);
    const QSize size = box->size().grownBy(frame);
    QList<QRect> windows;
    for (const QWidget *window : PlayersWindows())
        windows << window->frameGeometry();
    const QPoint wanted(room.center().x() - size.width() / 2 + place * kStep, room.center().y() + kBelowMiddle + place * kStep);
    QPoint at = NoticeSpot(room, size, wanted, windows, place, kStep);
    // Made natively (RefuseUntilClicked), a window Qt knows no frame of yet is moved by its
    // client area: the frame then lands that much further up and left.
    if (box->testAttribute(Qt::WA_WState_Created) && box->frameGeometry() == box->geometry())
        at += QPoint(frame.left(), frame.top());
    box->move(at);
}

void QtPrompts::KeepWindowsOver(const NoticeBox *box) const
{
    // Where the screen had no room clear of them, the player's windows stay in front of the
    // notice, their buttons where the player clicks; the one being typed in in front of all.
    QList<QWidget *> over;
    for (QWidget *window : PlayersWindows())
        if (window->frameGeometry().intersects(box->frameGeometry()))
            over << window;
    std::stable_partition(over.begin(), over.end(), [](const QWidget *w) { return !w->isActiveWindow(); });
    for (QWidget *window : std::as_const(over))
        window->raise();
}

void QtPrompts::tell(const QString &text)
{
    if (stopped) {
        SayUnboxed(text);
        return;
    }
    lastTold = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    QMessageBox *box = lastTold.get();
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    modal.append(box);
    QObject::connect(box, &QDialog::finished, box, [this, box] { modal.removeOne(box); });
    box->show();
    box->raise();
    box->activateWindow();
}

void QtPrompts::showWaiting()
{
    while (!waiting.isEmpty() && notices.size() < kMostNotices) {
        const QStringList texts = waiting.mid(0, kMostTextsPerNotice);
        waiting.remove(0, texts.size());
        open(texts);
    }
}

bool QtPrompts::doDont(const QString &message, const QString &verb)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), message);
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = box.addButton(verb, QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Don't ") + verb, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<QColor> QtPrompts::pickColor(const QString &title, const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, nullptr, title);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

QString QtPrompts::saveFile(const QString &typeName, const QString &extension,
                            const QString &suggestedName)
{
    return QFileDialog::getSaveFileName(nullptr, QString(), suggestedName,
                                        typeName + QStringLiteral(" (*") + extension + QLatin1Char(')'));
}

QString ProgramFolder()
{
    const QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return QString();
    return QDir::toNativeSeparators(dir + QLatin1Char('/'));
}

Platform MakeQtPlatform()
{
    Platform p;
    const auto audio = std::make_shared<AudioProgram>(AudioProgram::DefaultPath());
    p.speaker = std::make_shared<AudioSpeaker>(audio);
    p.sound = std::make_shared<AudioSoundPlayer>(audio);
    p.urls = std::make_shared<QtUrlOpener>();
    p.prompts = std::make_shared<QtPrompts>();
    p.keys = std::make_shared<QtKeyState>();
    p.clock = std::make_shared<QtClock>();
    p.supportPath = ProgramFolder();
    return p;
}
