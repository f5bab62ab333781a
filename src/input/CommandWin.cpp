/*
 * Runs the enter-command window, a floating window holding a multi-line text field whose key
 * presses reach CommandEditField_KeyDown through a KeyDownFilter. A line-end key sends the trimmed
 * text to the game and closes the window, and closing hands the focus back to the main input line.
 * MainWin builds the window on first use and reuses it afterwards.
 */
#include "input/CommandWin.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include "app/MainWin.h"
#include "mainwindow/FloatingWindow.h"
#include "input/KeyCodes.h"
#include "keyboard/KeyDownFilter.h"
#include "keyboard/WindowShowing.h"

CommandWin::CommandWin(MainWin *mainWin) : QWidget(mainWin), main(mainWin)
{
    Layout();
    CreateControls();
}

void CommandWin::Layout()
{
    MakeFloatingWindow(this, "CommandWin", QStringLiteral("Enter Command"), QSize(300, 90));
    // Without a primary screen the window keeps the placement MakeFloatingWindow gave it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        CentreFrameOn(this, screen->availableGeometry().center(), main);
}

void CommandWin::CreateControls()
{
    CommandEditField = new QPlainTextEdit(this);
    CommandEditField->setObjectName(QStringLiteral("CommandEditField"));
    CommandEditField->setGeometry(10, 10, 279, 67);
    CommandEditField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CommandEditField->setTabChangesFocus(true);
    CommandEditField->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    QPalette pal = CommandEditField->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    CommandEditField->setPalette(pal);
    new KeyDownFilter(CommandEditField, [this](const QString &key) { return CommandEditField_KeyDown(key); });
}

bool CommandWin::CommandEditField_KeyDown(const QString &key)
{
    // Keys the key poll acts on are swallowed, so a keypad move leaves no digit in the text.
    if (AnyGuardKeyDown(main->platform.keys.get()))
        return true;
    if (!IsLineEndKey(key))
        return false;
    // Unlike the input line, this command goes out without entering the history.
    main->SendLine(TypedCommand(main->Parser.get(), CommandEditField->toPlainText()));
    close();
    return true;
}

void CommandWin::closeEvent(QCloseEvent *event)
{
    Event_Close();
    QWidget::closeEvent(event);
}

void CommandWin::Event_Close()
{
    main->InputEditField->setFocus();
}

CommandWin *MainWin::ShowCommandWin()
{
    if (!commandWin)
        commandWin = new CommandWin(this);
    ShowForTyping(commandWin);
    return commandWin;
}

void MainWin::CommandBevelButton_Action()
{
    if (!commandWin)
        commandWin = new CommandWin(this);
    // Its top-left corner at the main window's centre.
    const QRect g = geometry();
    // A main window at (100, 50) sized 800 by 600 puts the corner at (500, 350).
    commandWin->setGeometry(QRect(QPoint(g.left() + g.width() / 2, g.top() + g.height() / 2),
                                  commandWin->size()));
    ShowCommandWin();
}
