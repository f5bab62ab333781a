#pragma once
#include "platform/Platform.h"
#include <memory>

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

class QMessageBox;
class NoticeBox;
class QWidget;

class QtUrlOpener : public UrlOpener {
public:
    void open(const QUrl &url) override;
};

class QtPrompts : public Prompts {
public:
    ~QtPrompts() override;
    void message(const QString &text) override;
    // At most this many notices are open at once; once they are, a new text joins the
    // newest of them, which holds at most kMostTextsPerNotice texts. Texts beyond those
    // wait and follow, in as few boxes as they fill, as the open ones close; at most
    // kMostWaiting wait, and of any beyond them the player is told how many there were.
    static constexpr int kMostNotices = 4;
    static constexpr int kMostTextsPerNotice = 10;
    static constexpr int kMostWaiting = 100;
    void notice(const QString &text) override;
    void tell(const QString &text) override;
    void stopWaiting() override;
    bool doDont(const QString &message, const QString &verb) override;
    std::optional<QColor> pickColor(const QString &title, const QColor &initial) override;
    QString saveFile(const QString &typeName, const QString &extension,
                     const QString &suggestedName) override;
private:
    struct Notice {
        QPointer<NoticeBox> box;
        QStringList texts;   // what it tells, oldest first
        qsizetype untold = 0;   // how many it says were not shown
        int place = 0;          // where it stands among the open ones (PlaceNotice)
    };
    void forgetClosed();
    bool isTold(const QString &text) const;
    void open(QStringList texts);
    // Shows what waits in a box of its own, once fewer than kMostNotices are open.
    void showWaiting();
    static QString Text(const Notice &notice);
    // The first place no open notice stands in, and a notice put there.
    int FreePlace() const;
    void PlaceNotice(NoticeBox *box, int place) const;
    // The windows of the player's on view, which a notice arriving should not cover.
    QList<QWidget *> PlayersWindows() const;
    void KeepWindowsOver(const NoticeBox *box) const;
    static constexpr qsizetype kMostUntoldKept = 100000;
    QList<Notice> notices;   // the boxes still waiting for the player
    QStringList waiting;     // texts for which no box had room yet
    qsizetype untold = 0;    // distinct texts that came while kMostWaiting others waited
    QSet<size_t> untoldSeen; // those texts, by hash, so a repeated one is counted once
    QList<QMessageBox *> modal;   // the modal messages open (the told ones too), innermost last
    // The last told message, kept until the next: keys typed on after its answer may still be
    // on their way to its window, and must find it there to be sent on.
    std::unique_ptr<QMessageBox> lastTold;
    bool stopped = false;         // stopWaiting: nobody is left to answer
};

class QtClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

