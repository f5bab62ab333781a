#pragma once
// A stand-in for the game server on 127.0.0.1: it sends what a test tells it to, in
// pieces cut at any byte, and records every byte the client writes.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class ScriptedServer : public QObject {
    Q_OBJECT
public:
    explicit ScriptedServer(QObject *parent = nullptr);
    quint16 port() const { return server.serverPort(); }

    // The waits' budgets are an idle machine's normal build's; they stretch with the load and
    // the sanitizers (Scaled, support/Patience.h).
    // Waits (running the event loop) until a client has connected.
    bool waitForClient(int timeoutMs = 5000);
    bool hasClient() const { return client && client->state() == QAbstractSocket::ConnectedState; }

    // Sends bytes as they stand, or lines each ended with CR LF.
    void send(const QByteArray &bytes);
    void sendLines(const QList<QByteArray> &lines);
    // Sends the bytes in pieces cut at the given offsets, letting the client read each.
    void sendSplit(const QByteArray &bytes, const QList<int> &cuts);

    // Keeps the kernel's buffer for what the server sends to `bytes`, as on a real network;
    // loopback buffers grow to megabytes.
    void limitSendBuffer(int bytes);
    // Waits until every byte sent so far has left the server's side of the connection.
    bool waitUntilSent(int timeoutMs = 5000);

    // Everything the client has written so far.
    QByteArray received() const { return inbox; }
    void clearReceived() { inbox.clear(); }
    // Waits until the client has written something that contains `needle`.
    bool waitForReceived(const QByteArray &needle, int timeoutMs = 5000);
    // Everything received once `expected` has arrived (or the wait ran out) and the client
    // has had time to write anything more; with nothing expected it only lets time pass.
    QByteArray receivedSettled(const QByteArray &expected = QByteArray());
    // Lets the event loop run until the client has had time to handle what was sent.
    static void settle(int ms = 50);

    void closeClient();

private:
    QTcpServer server;
    QPointer<QTcpSocket> client;
    QByteArray inbox;
};
