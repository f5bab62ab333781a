// The connection to the game server and the walk over the lines it sends.
#include "app/MainWin.h"
#include "settings/PanelOptions.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>
#include <utility>

void MainWin::BindSocket()
{
    TCPSocket1 = new QTcpSocket(this);
    TCPSocket1->setObjectName(QStringLiteral("TCPSocket1"));
    TCPSocket1->setReadBufferSize(kWalkBytes);
    connect(TCPSocket1, &QTcpSocket::connected, this, &MainWin::TCPSocket1_Connected);
    connect(TCPSocket1, &QTcpSocket::readyRead, this, &MainWin::TCPSocket1_DataAvailable);
    connect(TCPSocket1, &QTcpSocket::errorOccurred, this, &MainWin::TCPSocket1_Error);
}

void MainWin::setServerForTesting(const QString &host, quint16 port)
{
    serverHost = host;
    serverPort = port;
}

void MainWin::Connect()
{
    Avatar->ClearStats();
    Ship->ClearStats();
    ClearCmdHistory();
    EndCaptures();
    // Whatever was open goes first, with anything it left half-received.
    if (TCPSocket1->state() != QAbstractSocket::UnconnectedState)
        TCPSocket1->abort();
    Framer.reset();
    socketUp = false;
    sendLogonName = false;
    sendLogonPassword = false;
    answerNewAccount = false;
    dialogueWindow = nullptr;
    TCPSocket1->connectToHost(serverHost, serverPort);
}

bool MainWin::EndDialogueOf(const QWidget *window)
{
    const bool offline = status == Status::Offline || TCPSocket1->state() == QAbstractSocket::UnconnectedState;
    const bool own = !offline && status != Status::InGame && window && dialogueWindow == window;
    if (!own && !offline)
        return false;
    if (own) {
        Disconnect();
        dialogueWindow = nullptr;
    }
    status = Status::Offline;
    return true;
}

void MainWin::Disconnect()
{
    TCPSocket1->disconnectFromHost();
}

void MainWin::ShowConnectionState(const QString &caption)
{
    StatusBevelButton1->setText(caption);
    InfoBevelButton->setText(caption);
}

void MainWin::EndCaptures()
{
    // A capture cut short must not divert the text of the next reply or connection.
    premiumprice = false;
    Cargo->capturejobs = false;
}

void MainWin::GoOffline()
{
    ShowConnectionState(QStringLiteral("Disconnected"));
    status = Status::Offline;
    EndCaptures();
}

void MainWin::TCPSocket1_Connected()
{
    socketUp = true;
    ShowConnectionState(QStringLiteral("Connected"));
}

void MainWin::TCPSocket1_Error()
{
    const auto code = TCPSocket1->error();
    const bool wasConnected = socketUp;
    socketUp = false;
    const bool attemptFailed = !wasConnected
        && (code == QAbstractSocket::ConnectionRefusedError
            || code == QAbstractSocket::HostNotFoundError
            || code == QAbstractSocket::SocketTimeoutError
            || code == QAbstractSocket::NetworkError
            || code == QAbstractSocket::SocketAccessError
            || code == QAbstractSocket::SocketResourceError
            || code == QAbstractSocket::UnsupportedSocketOperationError
            || code == QAbstractSocket::ProxyConnectionRefusedError
            || code == QAbstractSocket::UnknownSocketError);
    if (attemptFailed) {
        // A connection that never came up is reported, and the client goes offline.
        GoOffline();
        UpdateMainEditField(QStringLiteral("Unable to connect to Starmere II: ")
                            + TCPSocket1->errorString() + QLatin1Char('\n'));
        return;
    }
    const bool lost = code == QAbstractSocket::RemoteHostClosedError
        || (wasConnected && code == QAbstractSocket::NetworkError);
    if (!lost)
        return;
    GoOffline();
    if (Panels().Twinkles) {
        TwinkleTimer->stop();
        ClearTwinkles();
    }
    if (!Map->CurrentMap.isEmpty())
        Map->SaveMap();
    UpdateLocMapCanvas();
    UpdateMainEditField(QStringLiteral("Disconnected\n"));
}

void MainWin::TCPSocket1_DataAvailable()
{
    // Complete lines go on at once; an unfinished tail waits in the framer.
    ReceiveBytes(TCPSocket1->readAll());
}

bool MainWin::TakePendingBytes()
{
    if (TCPSocket1->bytesAvailable() <= 0 || Framer.feed(TCPSocket1->readAll(), Lines) == 0)
        return false;
    Lines.append(QString());
    return true;
}

void MainWin::ReceiveBytes(const QByteArray &bytes)
{
    if (Framer.feed(bytes, Lines) == 0)
        return;
    Lines.append(QString());
    if (!busy)
        ProcessReceiveLines();
}

void MainWin::ProcessReceiveLines()
{
    busy = true;
    // Lines appended while a line is handled (a modal box runs the event loop) are
    // reached by this same walk, because the end is read again before every line. Qt does
    // not signal again bytes that arrive while its data signal is still being handled, so
    // the walk takes them itself before it ends.
    for (qsizetype i = 0; i < Lines.size() || TakePendingBytes(); ++i) {
        // A copy: handling a line may append to Lines and move its storage.
        const QString raw = Lines.at(i);
        if (raw.isEmpty())
            continue;
        if (scrollback_receive)
            UpdateScrollbackEditField(raw);
        if (echo && !raw.startsWith(QLatin1Char('<')))
            UpdateMainEditField(raw);
        if (status == Status::InGame) {
            const QString line = Parser->StripCR(raw);
            Lines[i] = line;
            ProcessLine(line);
        } else if (Status::InDialogue(status)) {
            LogonDialogueStep(int(i));
        }
    }
    Lines.clear();
    busy = false;
    EndWalk();
}

void MainWin::EndWalk()
{
    DrawPendingMaps();
    walkPictures.clear();
    if (std::exchange(avatarListPending, false))
        UpdateAvatarListBox();
    if (std::exchange(shipListPending, false))
        UpdateShipStats();
    if (focusAfterWalk && *focusAfterWalk == QApplication::focusWidget())
        FocusInputLine();
    focusAfterWalk.reset();
    if (pendingInfoPage >= 0)
        ShowInfoPage(std::exchange(pendingInfoPage, -1));
    // A clip due now takes the walk's text with it, so what it cuts is never inserted.
    if (clipbuffer)
        ClipEditFields();
    else
        FlushPanes();
}

bool MainWin::FindWithinLine(const QString &line, const QString &pattern) const
{
    if (line.isEmpty())
        return false;
    return line.contains(pattern, Qt::CaseInsensitive);
}

bool MainWin::_ConnectLogOff_Action()
{
    Disconnect();
    GoOffline();
    Map->SaveMap();
    UpdateMainEditField(QStringLiteral("Connection to Starmere II closed\n"));
    return false;
}
