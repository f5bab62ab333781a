// The lines between the client and its audio program: any text, however it is made, crosses
// the pipe as one line and comes out as it went in, in reads of any size, as a text, a path or
// a sound's name.
#include <QTest>

#include "audio/AudioLines.h"

class TestAudioLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textsCrossThePipeWhole_data();
    void textsCrossThePipeWhole();
    void answersCrossThePipe();
};

void TestAudioLines::textsCrossThePipeWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("Gate two is now open.");
    QTest::newRow("line ends") << QStringLiteral("one\ntwo\r\nthree\rfour\n");
    QTest::newRow("a backslash") << QStringLiteral("C:\\maps\\ and \\");
    QTest::newRow("a literal \\n") << QStringLiteral("say \\n, not a line end; \\\\n and \\r too");
    QTest::newRow("the protocol's words")
        << QStringLiteral("done 1 900\nstarted 2\nfailed 3\nalive\nnooutput\nnospeech\nsay 4 0 hi\nplay alert\nload a /b");
    QTest::newRow("NUL") << QString::fromUtf8(QByteArray("before\0after\0", 13));
    QTest::newRow("U+2028 and U+2029") << QStringLiteral("one\u2028two\u2029three\u0085four");
    QTest::newRow("beyond Latin-1") << QStringLiteral("Café € 日本語 Ελληνικά \U0001F680 done");
    QTest::newRow("spaces at the ends") << QStringLiteral("  two spaces before and after  ");
    QTest::newRow("empty") << QString();
}

void TestAudioLines::textsCrossThePipeWhole()
{
    QFETCH(QString, text);
    const AudioLines::Say say{"17", 0.06, text};
    const AudioLines::Load load{text, text};
    const QByteArray bytes = AudioLines::SayLine(say) + '\n' + AudioLines::LoadLine(load) + '\n'
        + AudioLines::PlayLine(text) + '\n';
    // Read at once, a byte at a time and in odd chunks, the same lines come out.
    for (const qsizetype chunk : {bytes.size(), qsizetype(1), qsizetype(7)}) {
        AudioLines::Reader reader;
        QList<QByteArray> lines;
        for (qsizetype at = 0; at < bytes.size(); at += chunk) {
            reader.append(bytes.mid(at, chunk));
            while (const std::optional<QByteArray> line = reader.next())
                lines.append(*line);
        }
        QCOMPARE(lines.size(), 3);
        const std::optional<AudioLines::Say> said = AudioLines::ParseSay(lines[0]);
        QVERIFY(said);
        QCOMPARE(said->id, say.id);
        QCOMPARE(said->rate, say.rate);
        QCOMPARE(said->text, text);
        QVERIFY(!AudioLines::ParseLoad(lines[0]));
        const std::optional<AudioLines::Load> loaded = AudioLines::ParseLoad(lines[1]);
        QVERIFY(loaded);
        QCOMPARE(loaded->name, text);
        QCOMPARE(loaded->path, text);
        QVERIFY(!AudioLines::ParseSay(lines[1]));
        QCOMPARE(AudioLines::ParsePlay(lines[2]), std::optional<QString>(text));
        QVERIFY(!AudioLines::ParsePlay(lines[0]) && !AudioLines::ParsePlay(lines[1]));
    }
}

// Every answer the program gives is read back as it was written, and a line that is no
// answer, or one missing a field, is none.
void TestAudioLines::answersCrossThePipe()
{
    for (const AudioLines::AnswerForm &form : AudioLines::kAnswers) {
        const AudioLines::Answer answer{form.said, form.id ? QByteArray("42") : QByteArray(), form.ms ? 1234 : 0};
        const QByteArray line = AudioLines::AnswerLine(answer);
        QVERIFY2(line.startsWith(form.word), line.constData());
        const std::optional<AudioLines::Answer> read = AudioLines::ParseAnswer(line);
        QVERIFY2(read, line.constData());
        QVERIFY(read->said == answer.said);
        QCOMPARE(read->id, answer.id);
        QCOMPARE(read->heardMs, answer.heardMs);
        QVERIFY2(!AudioLines::ParseAnswer(line + " extra"), line.constData());
    }
    for (const QByteArray line : {"", "done 3", "done 3 soon", "started", "say 1 0 hi", "alive!"})
        QVERIFY2(!AudioLines::ParseAnswer(line), line.constData());
}

QTEST_GUILESS_MAIN(TestAudioLines)
#include "tst_audiolines.moc"
