#include "support/ReplaySession.h"

namespace {

struct Builder {
    ReplaySession &s;
    bool remote = false;

    // A line the server sends; the raw copy reaches the scrollback pane first.
    void recv(const QByteArray &line)
    {
        s.lines.append(line);
        s.scrollback += QString::fromLatin1(line) + QLatin1Char('\n');
    }
    // A text the main pane takes; it is passed on to the story pane as well.
    void main(const QString &text)
    {
        if (!text.startsWith(QLatin1String("+++")) || remote)
            s.main += text + QLatin1Char('\n');
        s.story += text + QLatin1Char('\n');
    }
    void story(const QString &text) { s.story += text + QLatin1Char('\n'); }
    void unknown(const QByteArray &line)
    {
        recv(line);
        s.scrollback += QStringLiteral("ERROR - Unknown xml element in - ")
            + QString::fromLatin1(line) + QLatin1Char('\n');
    }
    void keepAlive()
    {
        recv("<s-no-op/>");
        s.scrollback += QStringLiteral("<c-no-op/>\n");
        s.clientWrites += "<c-no-op/>\r\n";
        ++s.keepAlives;
    }
};

void Round(Builder &b, int k)
{
    const QByteArray n = QByteArray::number(k);
    const QString name = QStringLiteral("Dock Bay ") + QString::number(k);

    // A location whose description runs over four more lines, a blank one among them.
    b.recv("<s-new-loc name='Dock Bay " + n + "' loc-num='" + QByteArray::number(100 + k)
           + "' n='1' e='2' d='3'>The dock is busy.");
    b.main(name);
    b.story(QStringLiteral("The dock is busy."));
    b.recv("Cranes swing overhead, round " + n + ".");
    b.story(QStringLiteral("Cranes swing overhead, round ") + QString::number(k) + QLatin1Char('.'));
    b.recv("");
    b.story(QString());
    b.recv("+++ A sign flickers +++");
    b.story(QStringLiteral("+++ A sign flickers +++"));
    b.recv("Exits lead north, east and down.</s-new-loc>");
    b.story(QStringLiteral("Exits lead north, east and down."));
    b.s.location = name + QStringLiteral("\nThe dock is busy.\nCranes swing overhead, round ")
        + QString::number(k) + QStringLiteral(".\n\n+++ A sign flickers +++\nExits lead north, east and down.\n");

    b.recv("<s-contents name='crate'>A crate lies here.</s-contents>");
    b.main(QStringLiteral("A crate lies here."));
    b.recv("<s-contents name='droid'></s-contents>");
    b.recv("<s-remove-contents name='crate'>The crate is taken away.</s-remove-contents>");
    b.main(QStringLiteral("The crate is taken away."));
    b.keepAlive();

    b.recv("<s-add-player name='Pilot" + n + "' rank='3'/>");
    b.recv("<s-player-stats name='Ava' rank='Captain' stat='cash' amount='" + n + "00'/>");
    b.recv("<s-player-stats stat='sta' max='100' cur='60'/>");
    b.recv("<s-ship-stats class='Dart' stat='fuel' max='100' cur='80'/>");
    b.recv("<s-remove-player name='Pilot" + n + "'/>");

    b.recv("You hear a distant hum.");
    b.main(QStringLiteral("You hear a distant hum."));
    b.recv("");
    b.main(QString());
    b.recv(" ");
    b.main(QStringLiteral(" "));
    b.recv("  two blanks are a line");
    b.main(QStringLiteral("  two blanks are a line"));
    b.recv("Prices &lt;rising&gt; today");
    b.main(QStringLiteral("Prices <rising> today"));
    b.recv("A voice says hello <s-contents name='ghost'>");
    b.main(QStringLiteral("A voice says hello "));

    b.recv("<s-default>The tannoy crackles; shuttle " + n + " leaves soon;</s-default> dropped");
    b.main(QStringLiteral("The tannoy crackles; shuttle ") + QString::number(k) + QStringLiteral(" leaves soon;"));
    b.recv("</s-default>");
    b.recv("<s-default/>");
    b.s.scrollback += QStringLiteral("ERROR - Unknown xml element in - <s-default/>\n");

    b.recv("<s-exchange name='Ceres'/>");
    b.recv("<s-exch-sell name='Cereals' stock='500' price='12'/>");
    b.recv("<s-exch-buy name='Alloys' price='90'/>");
    b.recv("<s-default>You requested spot market prices for Ceres</s-default>");
    b.main(QStringLiteral("You requested spot market prices for Ceres"));
    b.remote = true;
    b.recv("+++ Cereals 12 ig/ton +++");
    b.main(QStringLiteral("+++ Cereals 12 ig/ton +++"));
    b.recv("<s-exch-sell name='Cereals' stock='1' price='99'/>");
    b.recv("<s-default>The exchange display shows the prices again</s-default>");
    b.remote = false;
    b.main(QStringLiteral("The exchange display shows the prices again"));
    b.recv("+++ out of a report +++");
    b.main(QStringLiteral("+++ out of a report +++"));

    b.recv("<s-tb name='Zed'>meet at the bar</s-tb>");
    b.main(QStringLiteral("Your comm unit signals a tight beam message from Zed, \"meet at the bar\""));
    b.recv("<s-examine-start name='Zed' rank='Captain'/>");
    b.recv("<s-examine>Tall &amp; thin</s-examine>");
    b.story(QStringLiteral("Tall & thin"));
    b.keepAlive();
    b.unknown("<s-weather sky='grey'/>");
    b.unknown("</s-new-loc>");
    b.recv("<s-sound name='teletype'/>");
    b.recv("<s-rev-no-op/>");
    b.keepAlive();
}

} // namespace

ReplaySession ReplaySession::make(int rounds)
{
    ReplaySession s;
    Builder b{s};
    // The server's first infrastructure report, before the first location, makes the
    // client ask for a look around.
    b.recv("<s-new-map system='Sol' name='Mars' owner='Nobody'/>");
    b.recv("<s-map-info economy='Agricultural' workers='1200' yard='5' fleet=''/>");
    b.recv("<s-add-factory output='Cereals'/>");
    b.recv("<s-update-infra/>");
    s.clientWrites += "look\r\n";
    for (int k = 1; k <= rounds; ++k)
        Round(b, k);
    return s;
}

QByteArray ReplaySession::bytes() const
{
    QByteArray all;
    for (const QByteArray &l : lines)
        all += l + "\r\n";
    return all;
}
