#pragma once
// The audio program's side of the pipe: the client's lines, read as they come.
#include "audio/AudioLines.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <unistd.h>

// Hands each line the client writes to `command`; the input's end (the client has ended, or
// closed the pipe) ends the process at once: nothing of the audio layer is torn down, since
// an engine or an effect bound to a lost server can hang in its destructor.
class ClientLines : public QObject {
public:
    explicit ClientLines(std::function<void(const QByteArray &)> command) : command(std::move(command))
    {
        connect(&input, &QSocketNotifier::activated, this, [this] {
            char buffer[4096];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                ::_exit(0);
            lines.append(QByteArray(buffer, n));
            while (const std::optional<QByteArray> line = lines.next())
                this->command(*line);
        });
    }

private:
    std::function<void(const QByteArray &)> command;
    QSocketNotifier input{STDIN_FILENO, QSocketNotifier::Read};
    AudioLines::Reader lines;
};
