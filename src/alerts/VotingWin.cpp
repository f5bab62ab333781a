/*
 * Shows the voting letter and lets the player vote, record a vote already made, open the rankings
 * page or close the window. The vote is tracked by a stamp in the alert options: StampVote writes
 * the stamp of win->d, and before voting, Vote compares the stored stamp with that same moment
 * through VoteStamp::Recent. MainWin::ShowVotingWin makes the window once and shows it either when
 * the player asks for it or unasked. Closing the window hands the keyboard back to the main
 * window's input field.
 */
#include "alerts/VotingWin.h"
#include "settings/AlertOptions.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "alerts/VoteStamp.h"
#include "app/MainWin.h"
#include "mainwindow/FloatingWindow.h"
#include "mainwindow/WebAddresses.h"
#include "keyboard/WindowShowing.h"
#include "keyboard/X11Keyboard.h"

VotingWin::VotingWin(MainWin *mainWin)
    : QDialog(mainWin), win(mainWin)
{
    // A dialog of the main window's, not a floating tool window: the window manager keeps it
    // in front of the main window, whatever brings that forward, where the player can always
    // see and click it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("VotingWin"));
    setWindowTitle(QStringLiteral("RUV Voting"));
    setFixedSize(489, 358);
    setModal(false);
    CreateControls();
}

void VotingWin::CreateControls()
{
    VotingEditField = PlaceControl(this, new QPlainTextEdit, "VotingEditField", 13, 16, 465, 289);
    VotePushButton = PlaceControl(this, new QPushButton(QStringLiteral("Vote")), "VotePushButton", 13, 317, 84, 30);
    AlreadyVotedPushButton = PlaceControl(this, new QPushButton(QStringLiteral("Already Voted")),
                                          "AlreadyVotedPushButton", 109, 317, 122, 30);
    RankingsPushButton = PlaceControl(this, new QPushButton(QStringLiteral("Rankings")), "RankingsPushButton",
                                      244, 317, 122, 30);
    ClosePushButton = PlaceControl(this, new QPushButton(QStringLiteral("Close")), "ClosePushButton", 378, 317, 100, 30);

    VotingEditField->setReadOnly(true);
    VotingEditField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VotingEditField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    VotingEditField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette p = VotingEditField->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    VotingEditField->setPalette(p);
    // Only Close is a default button, so Return closes the window and never votes or opens a web
    // page.
    for (QPushButton *b : {VotePushButton, AlreadyVotedPushButton, RankingsPushButton})
        b->setAutoDefault(false);
    ClosePushButton->setDefault(true);
    // Tab goes from the letter to Vote, Close, Rankings and then Already Voted, which is not the
    // buttons' order on screen.
    setTabOrder(VotingEditField, VotePushButton);
    setTabOrder(VotePushButton, ClosePushButton);
    setTabOrder(ClosePushButton, RankingsPushButton);
    setTabOrder(RankingsPushButton, AlreadyVotedPushButton);

    connect(VotePushButton, &QPushButton::clicked, this, [this] { VotePushButton_Action(); });
    connect(AlreadyVotedPushButton, &QPushButton::clicked, this, [this] { AlreadyVotedPushButton_Action(); });
    connect(RankingsPushButton, &QPushButton::clicked, this, [this] { RankingsPushButton_Action(); });
    connect(ClosePushButton, &QPushButton::clicked, this, [this] { ClosePushButton_Action(); });
    VotingEditField_Open();
}

void VotingWin::VotingEditField_Open()
{
    const QStringList letter = {
        QStringLiteral("Hi there,"),
        QString(),
        QStringLiteral("Our players recently voted us into the Top Ten Games at RUV, one of the premier sites for "
                       "online games. You can help to keep us in the top 10 by voting for us once a day. To vote, "
                       "please click the 'Vote' button. Clicking on the vote button will display the RUV voting "
                       "page. The voting function/reminder can also be switched on or off by using the "
                       "Options/Voting Menu Item. Please don't vote more than once a day because if RUV think "
                       "we're trying to cheat, they will cancel all our votes!"),
        QString(),
        QStringLiteral("Thank you for your help building the Starmere II community."),
        QString(),
        QStringLiteral("The Starmere II team"),
    };
    VotingEditField->setPlainText(letter.join(QLatin1Char('\n')));
}

void VotingWin::StampVote()
{
    // The stamp comes from win->d, not the clock at the moment of the click, so it matches the
    // moment Recent measures against.
    win->Alerts().Voted = QString::number(VoteStamp::TotalSeconds(win->d));
}

void VotingWin::VotePushButton_Action()
{
    // Recent is strict. With T as the stamp of win->d, a stored T - 43199 asks first and T - 43200
    // does not. An empty or unreadable stamp reads as 0 and never asks. When doDontMsgDlg returns
    // false, the stamp stays and nothing opens.
    if (VoteStamp::Recent(win->Alerts().Voted, win->d)
        && !win->doDontMsgDlg(QStringLiteral("You seem to have voted in the last 24 hours...Vote anyway?"),
                              QStringLiteral("Vote")))
        return;
    // The stamp is written before the page opens, and it is written even when no URL opener is
    // present.
    StampVote();
    if (win->platform.urls)
        win->platform.urls->open(QUrl(QString::fromLatin1(WebAddress::RUVVote)));
}

void VotingWin::ClosePushButton_Action()
{
    close();
}

void VotingWin::RankingsPushButton_Action()
{
    if (win->platform.urls)
        win->platform.urls->open(QUrl(QString::fromLatin1(WebAddress::RUVRankings)));
}

void VotingWin::AlreadyVotedPushButton_Action()
{
    // This stamps the vote without opening anything, so Due and Recent then see a vote at win->d.
    StampVote();
    close();
}

void VotingWin::Event_Close()
{
    // Every close, whether by the buttons, Control+W or the title bar's close control, passes here
    // and puts focus back on the input field.
    win->InputEditField->setFocus();
}

void VotingWin::closeEvent(QCloseEvent *event)
{
    Event_Close();
    event->accept();
}

void VotingWin::keyPressEvent(QKeyEvent *event)
{
    const bool controlW = (event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_W;
    // The dialog's own key handling runs first. Control+W is noted beforehand and then closes the
    // window as well.
    QDialog::keyPressEvent(event);
    if (controlW)
        close();
}

VotingWin *MainWin::ShowVotingWin(bool asked)
{
    // The window is made on first use, and the same one is shown while it exists.
    if (!votingWin)
        votingWin = new VotingWin(this);
    // Asked means the player opened the window, and it is shown ready for typing. Unasked, a
    // window that is already visible is shown again without refusing the keyboard a second time.
    if (!asked) {
        // It comes on its own, on a timer: the keyboard stays where the player types until
        // the player clicks it, whatever the window manager offers it.
        if (!votingWin->isVisible())
            X11Keyboard::RefuseUntilClicked(votingWin);
        ShowUnasked(votingWin);
        return votingWin;
    }
    ShowForTyping(votingWin);
    return votingWin;
}
