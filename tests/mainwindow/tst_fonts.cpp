// Fonts and colours of the main window: what the panes and lists take from the stored font
// choice, the background colour command, and a settings file that holds nonsense.
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "FontTestSupport.h"
#include "mainwindow/FontWin.h"
#include "panels/CargoWin.h"
#include "mainwindow/Fonts.h"
#include "mainwindow/FormWidgets.h"
#include "mainwindow/PaneBatch.h"
#include "support/MainWinFixture.h"
#include "settings/AlertOptions.h"
#include "settings/LookOptions.h"

namespace {
// Name, style and size typed into the font window, then OK.
void ChooseFont(MainWin &w, const QString &name, const QString &style, const QString &size)
{
    // Opens the font window through the shared test helper. QVERIFY inside this void helper only
    // returns from the helper, so a failure here stops ChooseFont while the calling test goes on.
    FontWin *win = OpenFontWindow(w);
    QVERIFY(win);
    // Nothing is stored at a first start, and OK wants a whole code.
    TypeChoice(win, name, style, size, QStringLiteral("00000"));
    QTest::mouseClick(win->OKPushButton, Qt::LeftButton);
    // The main window clears its fontWin pointer once the font window is gone. QTRY_VERIFY keeps
    // processing events while it waits, by default for up to five seconds.
    QTRY_VERIFY(!w.fontWin);
}

// These are the four lists that take the player's font choice, and in backgroundColourCommand also
// the background colour.
QList<ListBox *> ChoiceLists(MainWin &w)
{
    return {w.PlayerListBox, w.FriendsListBox, w.ExchangeListBox, w.LocationListBox};
}

// These lists keep the system font at their form's size and style, but they still follow the
// background colour.
QList<ListBox *> SystemLists(MainWin &w)
{
    return {w.AvatarStatsListBox, w.ShipStatsListBox, w.InfraListBox};
}

// A pane's text run by run, each with its colour, every character as it is held.
QString Runs(const QPlainTextEdit *pane)
{
    // Each fragment is a run of one character format. Recording each run's colour name and text
    // means the string changes if runs are merged, split or recoloured, or if any character is
    // altered.
    QString runs;
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs += it.fragment().charFormat().foreground().color().name() + QLatin1Char(':')
                + it.fragment().text() + QLatin1Char('|');
        // A newline marks the end of each block, so text that moves across lines also changes the
        // result.
        runs += QLatin1Char('\n');
    }
    return runs;
}

// An installed family other than the system font's, so a change can be seen.
QString OtherFamily()
{
    // The first installed family that differs from the system font's family is taken.
    for (const QString &family : QFontDatabase::families())
        if (family != SystemFont().family())
            return family;
    // This name is used when the system family is the only one installed.
    return QStringLiteral("Not A Font");
}
}

// QTest runs the private slots in declaration order. Each _data slot supplies the rows for the
// slot of the same name without the suffix.
class TestFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeText_data();
    void sizeText();
    void choiceReachesPanesAndLists_data();
    void choiceReachesPanesAndLists();
    void applyingKeepsPaneTextAndTakesTextColour();
    void fontChangeKeepsEveryCharacterAndColour();
    void headingsWholeAtEverySize_data();
    void headingsWholeAtEverySize();
    void firstStartIsBlackOnWhite();
    void backgroundColourCommand();
    void nonsenseInSettingsFile();
};

// The rows expect parsing to read a leading number, so "14pt" gives 14, and empty or letter-only
// text gives 0. Drawing replaces a zero or negative value with the system size and clamps the rest
// between kMinFontSize and kMaxFontSize.
void TestFonts::sizeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::addColumn<qreal>("drawn");   // 0: the standard size
    QTest::newRow("whole") << "12" << 12.0f << 12.0;
    QTest::newRow("fraction") << "12.5" << 12.5f << 12.5;
    QTest::newRow("empty") << "" << 0.0f << 0.0;
    QTest::newRow("letters") << "abc" << 0.0f << 0.0;
    QTest::newRow("zero") << "0" << 0.0f << 0.0;
    QTest::newRow("number then letters") << "14pt" << 14.0f << 14.0;
    QTest::newRow("leading blanks") << "  9" << 9.0f << 9.0;
    QTest::newRow("negative") << "-5" << -5.0f << 0.0;
    QTest::newRow("tiny") << "0.5" << 0.5f << kMinFontSize;
    QTest::newRow("huge") << "100000" << 100000.0f << kMaxFontSize;
    // Sixty nines exceed the float range, so the parsed value is expected to saturate at the
    // largest float and the drawn size at the maximum.
    QTest::newRow("overflow") << QString(60, QLatin1Char('9')) << std::numeric_limits<float>::max() << kMaxFontSize;
    QTest::newRow("dot alone") << "." << 0.0f << 0.0;
}

void TestFonts::sizeText()
{
    QFETCH(QString, text);
    QFETCH(float, value);
    QFETCH(qreal, drawn);
    QCOMPARE(FontSizeValue(text), value);
    // A 0 in the drawn column means the system font's point size, which is read at run time.
    QCOMPARE(DrawnFontSize(text), drawn == 0 ? SystemFont().pointSizeF() : drawn);
}

void TestFonts::choiceReachesPanesAndLists_data()
{
    // Each row starts from a bold italic choice, so "unchanged" shows as bold italic.
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<qreal>("points");   // 0: the standard size
    QTest::newRow("Normal 12") << "Normal" << "12" << false << false << 12.0;
    QTest::newRow("Bold 12.5") << "Bold" << "12.5" << true << false << 12.5;
    QTest::newRow("Italic empty") << "Italic" << "" << false << true << 0.0;
    QTest::newRow("Bold Italic abc") << "Bold Italic" << "abc" << true << true << 0.0;
    // An unknown style and a lower-case "bold" both leave the earlier bold italic in place, so the
    // rows expect style names to match exactly, case included.
    QTest::newRow("unknown 0") << "Heavy" << "0" << true << true << 0.0;
    QTest::newRow("lower case name") << "bold" << "14" << true << true << 14.0;
    QTest::newRow("empty style, huge size") << "" << "100000" << true << true << kMaxFontSize;
    QTest::newRow("Normal -5") << "Normal" << "-5" << false << false << 0.0;
}

void TestFonts::choiceReachesPanesAndLists()
{
    QFETCH(QString, style);
    QFETCH(QString, size);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(qreal, points);
    // The 0 marker is resolved to the system size once, before the controls are compared.
    const qreal expectedPoints = points == 0 ? SystemFont().pointSizeF() : points;

    MainWinFixture f;
    MainWin &w = f.open();
    // The stats lists' fonts are captured before any choice, so the later comparison shows that no
    // choice reached them.
    QHash<ListBox *, QFont> formFonts;
    for (ListBox *list : SystemLists(w))
        formFonts.insert(list, list->font());
    const QFont priceFont = w.PriceCheckListBox->font();

    // The first choice sets bold italic at 20, so rows whose style or size is ignored show those
    // values. The second choice, with another family, makes the family change visible on every
    // control.
    ChooseFont(w, QStringLiteral("System"), QStringLiteral("Bold Italic"), QStringLiteral("20"));
    const QString family = OtherFamily();
    ChooseFont(w, family, style, size);

    // The stored look keeps the typed text as it was typed, even unusable text such as "-5" or
    // "abc".
    QCOMPARE(w.Look().FontStyle, style);
    QCOMPARE(w.Look().FontSize, size);
    const QList<QWidget *> panes = w.TextPanes();
    // A pane added to TextPanes without a matching change to this count fails here.
    QCOMPARE(panes.size(), 9);
    QList<QWidget *> chosen = panes;
    for (ListBox *list : ChoiceLists(w))
        chosen.append(list);
    for (QWidget *control : chosen) {
        const QFont font = control->font();
        QVERIFY2(font.family() == family, qPrintable(control->objectName()));
        QVERIFY2(font.bold() == bold && font.italic() == italic, qPrintable(control->objectName()));
        QVERIFY2(qFuzzyCompare(font.pointSizeF(), expectedPoints), qPrintable(control->objectName()));
    }
    // The stats lists stay on the system font in their form's size and style; the price
    // list is not the player's to style.
    for (ListBox *list : SystemLists(w)) {
        QCOMPARE(list->font().family(), SystemFont().family());
        QCOMPARE(list->font().pointSizeF(), formFonts.value(list).pointSizeF());
        QCOMPARE(list->font().bold(), formFonts.value(list).bold());
        QCOMPARE(list->font().italic(), formFonts.value(list).italic());
    }
    // The whole QFont is compared here, not only its family and size.
    QCOMPARE(w.PriceCheckListBox->font(), priceFont);
}

void TestFonts::applyingKeepsPaneTextAndTakesTextColour()
{
    MainWinFixture f;
    MainWin &w = f.open();
    // With TextAlert on, incoming text plays a sound. The final check therefore shows whether
    // applying fonts is treated as incoming text.
    w.Alerts().TextAlert = true;
    f.fakes.sound->played.clear();
    w.UpdateLocationEditField(QStringLiteral("Tau Ridge\rA windswept plain."));
    w.UpdateMainEditField(QStringLiteral("Hello\r\n"));
    // The panes are flushed both before this snapshot and after the fonts are applied, so both
    // captures are taken at the same point.
    w.FlushPanes();
    QHash<QWidget *, QString> before;
    for (QWidget *pane : w.TextPanes())
        if (auto *text = qobject_cast<QPlainTextEdit *>(pane))
            before.insert(pane, text->toPlainText());
    // Half-typed input must survive the font change.
    const QString typed = QStringLiteral("half a comm");
    w.InputEditField->setText(typed);
    // This clears again because the updates above may already have played the alert. Only sounds
    // caused by applying fonts should count.
    f.fakes.sound->played.clear();

    w.Look().FontColor = QColor(0, 128, 0);
    w.Look().FontStyle = QStringLiteral("Bold");
    // The changed look is applied directly, without going through the font window.
    w.SetEditFieldFonts();
    w.FlushPanes();

    for (QWidget *pane : w.TextPanes()) {
        QCOMPARE(pane->palette().color(QPalette::Text), QColor(0, 128, 0));
        if (auto *text = qobject_cast<QPlainTextEdit *>(pane))
            QCOMPARE(text->toPlainText(), before.value(pane));
    }
    QCOMPARE(w.InputEditField->text(), typed);
    // Applying fonts is no incoming text: the alert stays quiet.
    QVERIFY(f.fakes.sound->played.isEmpty());
}

void TestFonts::fontChangeKeepsEveryCharacterAndColour()
{
    MainWinFixture f;
    MainWin &w = f.open();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A no-break space is included so that any change turning it into an ordinary space shows up
    // in Runs.
    const QString noBreak = QStringLiteral("Tau\u00A0Ridge");
    QHash<QPlainTextEdit *, QString> before;
    for (QWidget *pane : w.TextPanes()) {
        auto *text = qobject_cast<QPlainTextEdit *>(pane);
        if (!text)
            continue;
        // Two inserts in different colours give each pane at least two coloured runs.
        PaneBatch::Insert(text, noBreak + QLatin1Char('\n'), QColor(Qt::red));
        PaneBatch::Insert(text, QStringLiteral("in blue\n"), QColor(Qt::blue));
        before.insert(text, Runs(text));
        // This confirms the no-break space was present before the change, so a later mismatch
        // comes from the font change itself.
        QVERIFY2(before.value(text).contains(QChar(0xA0)), qPrintable(pane->objectName()));
    }
    ChooseFont(w, QStringLiteral("System"), QStringLiteral("Italic"), QStringLiteral("20"));
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // pointSize is a whole number, and a typed "20" must give exactly 20 on every checked
        // pane.
        QCOMPARE(it.key()->font().pointSize(), 20);
        QVERIFY2(Runs(it.key()) == it.value(), qPrintable(it.key()->objectName() + QLatin1String(": ") + Runs(it.key())));
    }
}

void TestFonts::headingsWholeAtEverySize_data()
{
    QTest::addColumn<QString>("size");
    // The row names are the sizes themselves, from 6 to 144 points.
    for (const char *size : {"6", "8", "14", "28", "72", "144"})
        QTest::newRow(size) << size;
}

// Every list heading lies whole within its column, in the list's font where it fits there,
// else in the largest smaller one that does.
void TestFonts::headingsWholeAtEverySize()
{
    QFETCH(QString, size);
    MainWinFixture f;
    MainWin &w = f.open();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The cargo window is opened so that its work list is among the lists checked.
    w._WorkCargo_Action();
    QVERIFY(w.cargoWin);
    ChooseFont(w, QStringLiteral("System"), QStringLiteral("Bold"), size);
    for (ListBox *list : {w.ExchangeListBox, w.PriceCheckListBox, w.cargoWin->WorkListBox}) {
        // Each list's page is brought forward so its header is laid out before anything is
        // measured.
        MainWinFixture::ShowPageOf(w, list);
        QTRY_VERIFY(list->isVisible());
        const QHeaderView *header = list->header();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int column = 0; column < list->columnCount(); ++column) {
            const QString heading = list->headerItem()->text(column);
            const QVariant fontRole = list->model()->headerData(column, Qt::Horizontal, Qt::FontRole);
            // A heading may carry its own font through Qt::FontRole. Otherwise the header's font
            // is the one drawn.
            const QFont font = fontRole.isValid() ? fontRole.value<QFont>() : header->font();
            // For example, a 100-pixel section with a 4-pixel header margin leaves 92 pixels for
            // the heading.
            const int room = header->sectionSize(column) - 2 * margin;
            const QString where = list->objectName() + QLatin1Char('/') + heading;
            QVERIFY2(QFontMetrics(font).horizontalAdvance(heading) <= room, qPrintable(where));
            // The column itself lies within the list: none is pushed out of view.
            const int left = header->sectionViewportPosition(column);
            QVERIFY2(left >= 0 && left + header->sectionSize(column) <= header->viewport()->width(), qPrintable(where));
            // A shrunk heading font must not go below 6 points.
            QVERIFY2(font.pointSizeF() >= 6, qPrintable(where));
            // Where the heading fits in the header's own font, no other font may be used for it.
            if (QFontMetrics(header->font()).horizontalAdvance(heading) <= room)
                QVERIFY2(font == header->font(), qPrintable(where));
        }
    }
}

void TestFonts::firstStartIsBlackOnWhite()
{
    MainWinFixture f;
    MainWin &w = f.open();
    QCOMPARE(w.Look().FontName, QStringLiteral("System"));
    for (QWidget *pane : w.TextPanes()) {
        QCOMPARE(pane->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(pane->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(pane->font().family(), SystemFont().family());
        QCOMPARE(pane->font().pointSizeF(), SystemFont().pointSizeF());
    }
    QCOMPARE(w.Look().background, QColor(Qt::white));
}

void TestFonts::backgroundColourCommand()
{
    MainWinFixture f;
    // The prompts object records each picker request and answers with colorAnswer, so the command
    // runs without showing a dialog.
    auto prompts = std::make_shared<ColorPickerPrompts>();
    f.fakes.prompts = prompts;
    MainWin &w = f.open();

    prompts->colorAnswer = QColor(20, 20, 40);
    Choose(w, "OptionsBackgroundColour");
    QCOMPARE(w.Look().background, QColor(20, 20, 40));
    for (QWidget *pane : w.TextPanes())
        QVERIFY2(pane->palette().color(QPalette::Base) == QColor(20, 20, 40), qPrintable(pane->objectName()));
    // The lists whose cells the window paints follow; the price list keeps its form's look.
    for (ListBox *list : ChoiceLists(w) + SystemLists(w)) {
        QCOMPARE(list->palette().color(QPalette::Base), QColor(20, 20, 40));
        QCOMPARE(list->palette().color(QPalette::Text), w.Look().FontColor);
    }
    // The price list stays white even though the background is now dark.
    QCOMPARE(w.PriceCheckListBox->palette().color(QPalette::Base), QColor(Qt::white));

    // The picker starts at white whatever the background; a cancel keeps the colour but
    // puts it on the panes again.
    w.Look().background = QColor(90, 0, 0);
    // Resetting the answer makes the picker return no colour, as a cancel does.
    prompts->colorAnswer.reset();
    Choose(w, "OptionsBackgroundColour");
    // One request is expected from each of the two runs of the command.
    QCOMPARE(prompts->pickerRequests.size(), 2);
    for (const auto &request : prompts->pickerRequests) {
        QCOMPARE(request.title, QStringLiteral("Select Background Color"));
        QCOMPARE(request.initial, QColor(Qt::white));
    }
    // The background was set in the look without repainting, so the panes showing it proves that
    // the cancel reapplied the stored colour.
    QCOMPARE(w.Look().background, QColor(90, 0, 0));
    QCOMPARE(w.MainEditField->palette().color(QPalette::Base), QColor(90, 0, 0));
    QCOMPARE(w.TightBeamEditField->palette().color(QPalette::Base), QColor(90, 0, 0));
}

void TestFonts::nonsenseInSettingsFile()
{
    // Each row writes a settings file with an unusable font name, size and comms colour code. The
    // black background, white text, map colour and "Wide" style stay the same in every row.
    const char *cases[][3] = {
        // font name, size, comms colours
        {"No Such Family", "-5", "1234567"},
        {"Wingdings", "100000", ""},
        {"System", "1e308", "abc"},
    };
    for (const auto &c : cases) {
        MainWinFixture f;
        // The file is written into the fixture's data folder before open(), so the window reads it
        // at start.
        QFile file(f.folder.dataPath(QString(), QStringLiteral("init.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // QString::arg with three strings fills %1, %2 and %3 in order, taking the name, size and
        // colours from the row.
        file.write(QStringLiteral("<?xml version=\"1.0\" ?>\r\n<init-file>\r\n"
                                  "   <colour bkg='0,0,0' map='1,2,3'/>\r\n"
                                  "   <comms colours='%3'/>\r\n"
                                  "   <font name='%1' color='255,255,255' style='Wide' size='%2'/>\r\n"
                                  "</init-file>\r\n")
                       .arg(QLatin1String(c[0]), QLatin1String(c[1]), QLatin1String(c[2]))
                       .toLatin1());
        file.close();
        MainWin &w = f.open();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The size text is stored as written, while the drawn size is clamped.
        QCOMPARE(w.Look().FontSize, QLatin1String(c[1]));
        for (QWidget *pane : w.TextPanes()) {
            QVERIFY(pane->font().pointSizeF() >= kMinFontSize);
            QVERIFY(pane->font().pointSizeF() <= kMaxFontSize);
            // bkg='0,0,0' gives every pane a black base colour.
            QCOMPARE(pane->palette().color(QPalette::Base), QColor(Qt::black));
        }
        w.UpdateMainEditField(QStringLiteral("Your comm unit crackles\r\n"));
        w.FlushPanes();
        // Grabbing the window makes it paint, checking that drawing with these fonts yields an
        // image.
        QVERIFY(!w.grab().isNull());

        // The font window opens on the same values, the stored code whole.
        Choose(w, "OptionsFonts");
        QVERIFY(w.fontWin);
        // The comms colour code is shown exactly as stored, even when it is not a valid code.
        QCOMPARE(w.fontWin->CommTextColorEditField->text(), QLatin1String(c[2]));
        QCOMPARE(w.fontWin->SizeEditField->text(), QLatin1String(c[1]));
        // The font window's sample is clamped in the same way as the panes.
        QVERIFY(w.fontWin->SampleStaticText->font().pointSizeF() <= kMaxFontSize);
        QVERIFY(!w.fontWin->grab().isNull());
    }
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
