/*
 * Builds a floating font dialog whose controls hold a working copy of the main window's stored
 * look (font name, style, size, text colour and comms colour code) and applies it only on OK. The
 * constructor runs CreateControls, BindEvents and Open in that order, so the setText calls in Open
 * already reach the handlers that restyle the sample. Clicking a list row copies its text into the
 * matching field, each field edit restyles the sample, and the swatch and its picker set the
 * sample's colour. OK checks the comms code, writes the five values into main->Look() and has the
 * main window reapply its colours and fonts; Cancel only closes, which deletes the window.
 */
#include "mainwindow/FontWin.h"
#include "settings/LookOptions.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "app/MainWin.h"
#include "mainwindow/FloatingWindow.h"
#include "mainwindow/Fonts.h"
#include "mainwindow/FormWidgets.h"

namespace {
// Number of characters a comms colour code must begin with, all digits; also the field's typing
// limit unless a longer stored code widens it.
constexpr int kCommsDigits = 5;

// Clears first, so a refill or a sort replaces the old rows instead of adding to them; each string
// becomes one single-column row.
void FillList(ListBox *list, const QStringList &rows)
{
    list->clear();
    for (const QString &row : rows)
        list->addTopLevelItem(new ListRow(QStringList{row}));
}

// A row with no item behind it reads as an empty text.
QString RowText(ListBox *list, int row)
{
    const ListRow *item = list->topLevelItem(row);
    return item ? item->text(0) : QString();
}
}

ColorSwatch::ColorSwatch(QWidget *parent) : QWidget(parent) {}

void ColorSwatch::setFillColor(const QColor &color)
{
    FillColor = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FillColor);
    painter.setPen(Qt::black);
    // The border rectangle is shrunk by one pixel on the right and bottom so its lines fall inside
    // the widget: on a 50 by 25 swatch it covers pixels 0 to 49 across and 0 to 24 down.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mousePressEvent(QMouseEvent *event)
{
    // Only a left press calls the handler, and only if one was assigned; the event is accepted in
    // every case, so the press goes no further up the parent chain.
    if (MouseDown && event->button() == Qt::LeftButton)
        MouseDown();
    event->accept();
}

FontWin::FontWin(MainWin *mainWin) : QWidget(mainWin), main(mainWin)
{
    // Controls must exist before they are bound and filled. Centring runs before show, while the
    // window is still hidden, so the main window's frame margins stand in for this window's.
    MakeFloatingWindow(this, "FontWin", QStringLiteral("Window Fonts"), QSize(386, 393));
    CreateControls();
    BindEvents();
    Open();
    CentreOver(this, mainWin);
    show();
}

void FontWin::CreateControls()
{
    // Places are window coordinates; created in the focus order.
    auto place = [this](QWidget *w, const char *name, QRect r) {
        w->setObjectName(QLatin1String(name));
        if (auto *box = qobject_cast<QGroupBox *>(w->parentWidget()))
            r.translate(-box->pos());
        w->setGeometry(r);
        w->setFont(SystemFont());
        return w;
    };
    // One column filling the whole width, no header, and a vertical scroll bar shown even when
    // every row fits.
    auto list = [&](const char *name, QRect r) {
        auto *l = new ListBox(this);
        l->setColumnCount(1);
        l->setHeaderHidden(true);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        place(l, name, r);
        l->setColumnWidths(QStringLiteral("100%"));
        return l;
    };
    auto button = [&](const char *name, const char *caption, QRect r) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        // Not auto-default, so a focused button never takes Return; keyPressEvent sends Return to
        // OK instead.
        b->setAutoDefault(false);
        place(b, name, r);
        return b;
    };
    auto label = [&](QWidget *parent, const char *name, const char *text, QRect r) {
        auto *l = new QLabel(QString::fromLatin1(text), parent);
        l->setTextFormat(Qt::PlainText);
        place(l, name, r);
        return l;
    };
    auto field = [&](const char *name, const char *text, QRect r) {
        auto *f = new QLineEdit(QString::fromLatin1(text), this);
        place(f, name, r);
        return f;
    };

    NameListBox = list("NameListBox", {20, 65, 125, 157});
    CancelPushButton = button("CancelPushButton", "Cancel", {213, 341, 70, 30});
    StaticText2 = label(this, "StaticText2", "Font", {20, 12, 100, 20});
    OKPushButton = button("OKPushButton", "OK", {296, 341, 70, 30});
    OKPushButton->setDefault(true);
    StyleListBox = list("StyleListBox", {158, 65, 125, 157});
    SizeListBox = list("SizeListBox", {296, 65, 70, 157});
    StaticText1 = label(this, "StaticText1", "Style", {158, 12, 107, 20});
    StaticText3 = label(this, "StaticText3", "Size", {296, 12, 69, 20});
    FontColorRectangle = new ColorSwatch(this);
    place(FontColorRectangle, "FontColorRectangle", {117, 307, 50, 25});
    NameEditField = field("NameEditField", "", {20, 36, 125, 25});
    StyleEditField = field("StyleEditField", "", {158, 36, 125, 25});
    SizeEditField = field("SizeEditField", "", {296, 36, 70, 25});
    StaticText4 = label(this, "StaticText4", "Font Color", {20, 309, 85, 20});
    DefaultPushButton = button("DefaultPushButton", "Default", {132, 341, 70, 30});
    GroupBox1 = new QGroupBox(QStringLiteral("Sample Font"), this);
    place(GroupBox1, "GroupBox1", {22, 235, 343, 59});
    SampleStaticText = label(GroupBox1, "SampleStaticText", "AaBbYyZz", {37, 252, 314, 32});
    SampleStaticText->setAlignment(Qt::AlignCenter);
    // Black only until Open sets the stored colour through SampleStaticText_Open.
    SetSampleColor(Qt::black);
    SortFontsPushButton = button("SortFontsPushButton", "Sort Fonts", {20, 341, 100, 30});
    CommTextColorEditField = field("CommTextColorEditField", "00000", {296, 307, 70, 25});
    CommTextColorEditField->setMaxLength(kCommsDigits);
    StaticText5 = label(this, "StaticText5", "Comms Colors", {183, 308, 111, 22});

    // White background and black text on the four fields, whatever the platform theme supplies.
    for (QLineEdit *f : {NameEditField, StyleEditField, SizeEditField, CommTextColorEditField}) {
        QPalette p = f->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        f->setPalette(p);
    }
}

void FontWin::BindEvents()
{
    NameListBox->CellClick = [this](int row, int column, int, int) { return NameListBox_CellClick(row, column); };
    StyleListBox->CellClick = [this](int row, int column, int, int) { return StyleListBox_CellClick(row, column); };
    SizeListBox->CellClick = [this](int row, int column, int, int) { return SizeListBox_CellClick(row, column); };
    FontColorRectangle->MouseDown = [this] { FontColorRectangle_MouseDown(); };
    connect(NameEditField, &QLineEdit::textChanged, this, [this] { NameEditField_TextChange(); });
    connect(StyleEditField, &QLineEdit::textChanged, this, [this] { StyleEditField_TextChange(); });
    connect(SizeEditField, &QLineEdit::textChanged, this, [this] { SizeEditField_TextChange(); });
    // Typing stops at five characters; a longer code already stored opens whole and can
    // only be shortened.
    connect(CommTextColorEditField, &QLineEdit::textChanged, this, [this](const QString &text) {
        CommTextColorEditField->setMaxLength(qMax<int>(kCommsDigits, text.size()));
    });
    connect(SortFontsPushButton, &QPushButton::clicked, this, [this] { SortFontsPushButton_Action(); });
    connect(DefaultPushButton, &QPushButton::clicked, this, [this] { DefaultPushButton_Action(); });
    connect(CancelPushButton, &QPushButton::clicked, this, [this] { CancelPushButton_Action(); });
    connect(OKPushButton, &QPushButton::clicked, this, [this] { OKPushButton_Action(); });
}

void FontWin::keyPressEvent(QKeyEvent *event)
{
    // OK is the default button: Return presses it wherever the keyboard is, as in any dialog.
    // The lists, the fields and the buttons (none of them presses itself on Return) leave the
    // key to the window.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad bit is masked off so the keypad's Enter counts like Return; Shift, Control or any
    // other modifier sends the key on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        OKPushButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FontWin::Open()
{
    NameListBox_Open();
    StyleListBox_Open();
    SizeListBox_Open();
    // The swatch before the sample, which takes its colour from it.
    FontColorRectangle_Open();
    NameEditField_Open();
    StyleEditField_Open();
    SizeEditField_Open();
    SampleStaticText_Open();
    CommTextColorEditField_Open();
}

void FontWin::NameListBox_Open()
{
    // Families arrive in the font database's own order; only the Sort Fonts button reorders them.
    FillList(NameListBox, QFontDatabase::families());
}

void FontWin::StyleListBox_Open()
{
    FillList(StyleListBox, {QStringLiteral("Normal"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                            QStringLiteral("Bold Italic")});
    // Selects the row whose text equals the stored style exactly; a stored style outside the four
    // names leaves nothing selected. The name and size lists get no selection.
    for (int row = 0; row < StyleListBox->topLevelItemCount(); ++row)
        if (RowText(StyleListBox, row) == main->Look().FontStyle)
            StyleListBox->setCurrentItem(StyleListBox->topLevelItem(row));
}

void FontWin::SizeListBox_Open()
{
    FillList(SizeListBox, {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("12"),
                           QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                           QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28")});
}

void FontWin::FontColorRectangle_Open()
{
    FontColorRectangle->setFillColor(main->Look().FontColor);
}

void FontWin::NameEditField_Open()
{
    NameEditField->setText(main->Look().FontName);
}

void FontWin::StyleEditField_Open()
{
    StyleEditField->setText(main->Look().FontStyle);
}

void FontWin::SizeEditField_Open()
{
    SizeEditField->setText(main->Look().FontSize);
}

void FontWin::CommTextColorEditField_Open()
{
    // The limit is raised before the text is set because a line edit cuts text to its maximum
    // length: a stored code of 7 characters gets a limit of 7 and opens whole, while one of 3
    // keeps the limit of 5.
    CommTextColorEditField->setMaxLength(qMax<int>(kCommsDigits, main->Look().CommsColorString.size()));
    CommTextColorEditField->setText(main->Look().CommsColorString);
}

void FontWin::SampleStaticText_Open()
{
    // Family and size first, then style, all read from the stored look; a size text of "0" or one
    // that is not a number draws at the system size.
    QFont font = WithFamilyAndSize(SampleStaticText->font(), main->Look().FontName, main->Look().FontSize);
    SampleStaticText->setFont(WithStyle(font, main->Look().FontStyle));
    // The colour is read from the swatch, which Open has already filled from the stored colour.
    SetSampleColor(FontColorRectangle->FillColor);
}

bool FontWin::NameListBox_CellClick(int row, int)
{
    // Setting the field fires its textChanged handler, which restyles the sample.
    NameEditField->setText(RowText(NameListBox, row));
    return false;
}

bool FontWin::StyleListBox_CellClick(int row, int)
{
    StyleEditField->setText(RowText(StyleListBox, row));
    return false;
}

bool FontWin::SizeListBox_CellClick(int row, int)
{
    SizeEditField->setText(RowText(SizeListBox, row));
    return false;
}

void FontWin::FontColorRectangle_MouseDown()
{
    // The picker starts from white whatever the swatch shows.
    if (!main->platform.prompts)
        return;
    // Without a prompt service the press does nothing; when pickColor returns no value, the swatch
    // and sample keep their colour.
    if (const auto picked = main->platform.prompts->pickColor(QStringLiteral("Select Font Color"), Qt::white)) {
        FontColorRectangle->setFillColor(*picked);
        SetSampleColor(*picked);
    }
}

void FontWin::NameEditField_TextChange()
{
    QFont font = SampleStaticText->font();
    // Only the family changes: "System" resolves to the system font's family, and any other text
    // is handed to Qt as it stands.
    font.setFamily(FontFamily(NameEditField->text()));
    SampleStaticText->setFont(font);
}

void FontWin::StyleEditField_TextChange()
{
    // A text that is not one of the four style names, such as a half-typed "Bol", leaves bold and
    // italic as they were.
    SampleStaticText->setFont(WithStyle(SampleStaticText->font(), StyleEditField->text()));
}

void FontWin::SizeEditField_TextChange()
{
    QFont font = SampleStaticText->font();
    // Goes through DrawnFontSize: "abc" or "0" gives the system size, "500" draws at 144.
    font.setPointSizeF(DrawnFontSize(SizeEditField->text()));
    SampleStaticText->setFont(font);
}

void FontWin::SortFontsPushButton_Action()
{
    QStringList names;
    for (int row = 0; row < NameListBox->topLevelItemCount(); ++row)
        names.append(RowText(NameListBox, row));
    // Letter case aside, ties in their exact text, so the order is the same every time.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Case-insensitive order with the exact text as tie-break keeps the ordering strict:
        // "Arial" and "arial" tie ignoring case, then "Arial" comes first because capitals have
        // lower code points.
        return c != 0 ? c < 0 : a < b;
    });
    FillList(NameListBox, names);
}

void FontWin::DefaultPushButton_Action()
{
    // Resets only the working copy: the field changes restyle the sample through their handlers,
    // size "0" means the system size, and nothing is stored until OK. The comms code is left
    // unchanged.
    NameEditField->setText(QStringLiteral("System"));
    StyleEditField->setText(QStringLiteral("Normal"));
    SizeEditField->setText(QStringLiteral("0"));
    FontColorRectangle->setFillColor(Qt::black);
    SetSampleColor(Qt::black);
}

void FontWin::CancelPushButton_Action()
{
    close();
}

void FontWin::OKPushButton_Action()
{
    // A bad comms code stops everything: nothing is stored and the window stays open; the message
    // appears only when a prompt service exists.
    if (!CheckCommsColors(CommTextColorEditField->text())) {
        if (main->platform.prompts)
            main->platform.prompts->message(CommsColorsMessage());
        return;
    }
    // Name, style and size are stored exactly as typed; the font helpers interpret them when
    // drawing.
    main->Look().FontName = NameEditField->text();
    main->Look().FontStyle = StyleEditField->text();
    main->Look().FontSize = SizeEditField->text();
    // The text colour first, so a comms digit "0" takes the colour just chosen.
    main->Look().FontColor = FontColorRectangle->FillColor;
    main->Look().CommsColorString = CommTextColorEditField->text();
    // Applies the stored code, then refreshes the main window's edit field and list fonts from the
    // values just stored.
    main->SetCommsColors(main->Look().CommsColorString);
    main->SetEditFieldFonts();
    main->SetListBoxFonts();
    close();
}

bool FontWin::CheckCommsColors(const QString &text)
{
    // Reads exactly the first five characters: "12a45" fails at the third, "123" fails for being
    // short, and "1234599" passes because the extra digits are never read.
    for (int i = 0; i < kCommsDigits; ++i) {
        if (i >= text.size())
            return false;
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString FontWin::CommsColorsMessage()
{
    return QStringLiteral("The Comms Text Color string must have") + QChar(13)
        + QStringLiteral("five numerals between 0 and 9");
}

void FontWin::SetSampleColor(const QColor &color)
{
    // A label draws its text in the WindowText role, so changing that role recolours the sample
    // and leaves its font alone.
    QPalette p = SampleStaticText->palette();
    p.setColor(QPalette::WindowText, color);
    SampleStaticText->setPalette(p);
}
