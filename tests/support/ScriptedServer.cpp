/*
 * Listens on a free loopback port and keeps one client socket at a time, adding everything that
 * socket reads to the inbox. The send helpers write to whichever client is current and do nothing
 * when there is none. The waits spin the event loop through QTest::qWaitFor, with budgets
 * stretched by Scaled, so a test has to keep calling them (or settle) for the socket signals to be
 * handled at all.
 */
#include "support/ScriptedServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include "support/Patience.h"

ScriptedServer::ScriptedServer(QObject *parent) : QObject(parent)
{
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = server.nextPendingConnection()) {
            // A later connection replaces the current client and the old socket is scheduled for
            // deletion; until it is deleted, its readyRead lambda still adds to the same inbox.
            if (client)
                client->deleteLater();
            client = s;
            connect(s, &QTcpSocket::readyRead, this, [this, s] { inbox += s->readAll(); });
        }
    });
}

bool ScriptedServer::waitForClient(int timeoutMs)
{
    return QTest::qWaitFor([this] { return hasClient(); }, Scaled(timeoutMs));
}

void ScriptedServer::send(const QByteArray &bytes)
{
    if (!client)
        return;
    client->write(bytes);
    client->flush();
}

void ScriptedServer::sendLines(const QList<QByteArray> &lines)
{
    QByteArray all;
    for (const QByteArray &l : lines)
        all += l + "\r\n";
    send(all);
}

void ScriptedServer::sendSplit(const QByteArray &bytes, const QList<int> &cuts)
{
    int from = 0;
    for (int cut : cuts) {
        // Cuts that do not move past the previous one, or that fall beyond the end, are skipped.
        // For example, 10 bytes with cuts {4, 4, 12} send bytes 0 to 4, then the remaining 6 after
        // the loop.
        if (cut <= from || cut > bytes.size())
            continue;
        send(bytes.mid(from, cut - from));
        settle(20);
        from = cut;
    }
    if (from < bytes.size())
        send(bytes.mid(from));
}

void ScriptedServer::limitSendBuffer(int bytes)
{
    if (client)
        client->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, bytes);
}

bool ScriptedServer::waitUntilSent(int timeoutMs)
{
    return QTest::qWaitFor([this] { return !client || client->bytesToWrite() == 0; }, Scaled(timeoutMs));
}

bool ScriptedServer::waitForReceived(const QByteArray &needle, int timeoutMs)
{
    return QTest::qWaitFor([this, &needle] { return inbox.contains(needle); }, Scaled(timeoutMs));
}

QByteArray ScriptedServer::receivedSettled(const QByteArray &expected)
{
    if (!expected.isEmpty())
        waitForReceived(expected);
    settle(30);
    return inbox;
}

void ScriptedServer::settle(int ms)
{
    QTest::qWait(ms);
}

void ScriptedServer::closeClient()
{
    if (client) {
        client->flush();
        client->disconnectFromHost();
    }
}
