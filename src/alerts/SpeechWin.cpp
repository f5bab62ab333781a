/*
 * Lets the player choose which alerts are spoken and edit the pronunciation dictionary, working
 * only on copies held in its controls. The constructor builds the controls and calls Event_Open,
 * which copies the flags of main->Speech into the check boxes and fills the list from its
 * dictionary, sorted by word. Add, Delete and a click on a row change only the list and the two
 * edit fields. A clicked row stays selected, so the next Add replaces it instead of adding a row.
 * OK writes the flags, the preference mask and the list back to the speech record and saves the
 * dictionary file; Cancel closes and leaves the record as it was.
 */
#include "alerts/SpeechWin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "app/MainWin.h"
#include "mainwindow/FloatingWindow.h"
#include "mainwindow/FormWidgets.h"

namespace {
// Words sort without regard to letter case, ties by the exact text, so the order is total.
bool WordBefore(const QString &a, const QString &b)
{
    // Example: "apple" and "Apple" are equal without regard to case, so the exact comparison
    // decides, and "Apple" comes first because capital letters come before small ones in UTF-16.
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}
}

SpeechWin::SpeechWin(MainWin *mainWin) : QWidget(mainWin), main(mainWin)
{
    // An ordinary window of its own, not one that floats over the main window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("SpeechWin"));
    setWindowTitle(QStringLiteral("Speech Preferences"));
    setFixedSize(542, 353);
    CreateControls();
    Event_Open();
}

void SpeechWin::CreateControls()
{
    // Places are window coordinates; a control inside a group box is placed relative to it.
    auto place = [](QWidget *w, const char *name, QRect r) {
        w->setObjectName(QLatin1String(name));
        // A group box has to be placed before its children, because this shift reads the box's
        // position. For example, LocationsSpeechCheckBox at 30,73 inside GroupBox1 at 15,16 lands
        // at 15,57 within the box.
        if (auto *box = qobject_cast<QGroupBox *>(w->parentWidget()))
            r.translate(-box->pos());
        w->setGeometry(r);
    };
    auto button = [](const char *caption, QWidget *parent) {
        auto *b = new QPushButton(QLatin1String(caption), parent);
        b->setAutoDefault(false);   // Return and Escape press no button
        return b;
    };
    auto check = [](const char *caption, QWidget *parent) {
        return new QCheckBox(QLatin1String(caption), parent);
    };
    // Created in this order, which is also the keyboard focus order.
    //                                                                 name                         left top  width height
    OKPushButton = button("OK", this);                     place(OKPushButton, "OKPushButton",                {420, 306, 108, 27});
    CancelPushButton = button("Cancel", this);             place(CancelPushButton, "CancelPushButton",        {300, 306, 108, 27});
    GroupBox1 = new QGroupBox(QStringLiteral("Preferences"), this);
                                                           place(GroupBox1, "GroupBox1",                      {15, 16, 160, 277});
    WelcomeSpeechCheckBox = check("Welcome", GroupBox1);   place(WelcomeSpeechCheckBox, "WelcomeSpeechCheckBox",     {30, 47, 135, 25});
    LocationsSpeechCheckBox = check("Locations", GroupBox1); place(LocationsSpeechCheckBox, "LocationsSpeechCheckBox", {30, 73, 135, 25});
    FriendsSpeechCheckBox = check("Friends", GroupBox1);   place(FriendsSpeechCheckBox, "FriendsSpeechCheckBox",     {30, 101, 141, 25});
    WarningSpeechCheckBox = check("Warnings", GroupBox1);  place(WarningSpeechCheckBox, "WarningSpeechCheckBox",     {30, 126, 135, 25});
    ObjectsSpeechCheckBox = check("Objects", GroupBox1);   place(ObjectsSpeechCheckBox, "ObjectsSpeechCheckBox",     {30, 154, 135, 25});
    PlayersSpeechCheckBox = check("Players", GroupBox1);   place(PlayersSpeechCheckBox, "PlayersSpeechCheckBox",     {30, 181, 135, 25});
    SpeechEnabledCheckBox = check("Speech Enabled", this); place(SpeechEnabledCheckBox, "SpeechEnabledCheckBox",     {39, 306, 105, 28});
    VocabularyGroupBox = new QGroupBox(QStringLiteral("Pronounciation"), this);
                                                           place(VocabularyGroupBox, "VocabularyGroupBox",   {187, 16, 341, 277});
    PronounceListBox = new ListBox(VocabularyGroupBox);    place(PronounceListBox, "PronounceListBox",       {201, 38, 314, 152});
    OriginalEditField = new QLineEdit(VocabularyGroupBox); place(OriginalEditField, "OriginalEditField",     {201, 223, 146, 25});
    AddPushButton = button("Add", VocabularyGroupBox);     place(AddPushButton, "AddPushButton",             {201, 260, 93, 25});
    DeletePushButton = button("Delete", VocabularyGroupBox); place(DeletePushButton, "DeletePushButton",     {420, 260, 95, 25});
    PhoneticEditField = new QLineEdit(VocabularyGroupBox); place(PhoneticEditField, "PhoneticEditField",     {370, 223, 145, 25});
    StaticText1 = new QLabel(QStringLiteral("Original Version"), VocabularyGroupBox);
                                                           place(StaticText1, "StaticText1",                 {201, 196, 143, 23});
    StaticText2 = new QLabel(QStringLiteral("Phonetic Version"), VocabularyGroupBox);
                                                           place(StaticText2, "StaticText2",                 {371, 194, 144, 25});
    SpeakItPushButton = button("Speak It", VocabularyGroupBox);
                                                           place(SpeakItPushButton, "SpeakItPushButton",     {306, 260, 102, 25});

    // The caption is wider in fonts other than the one the form was drawn with; the free
    // space up to Cancel takes it whole.
    SpeechEnabledCheckBox->resize(qMax(SpeechEnabledCheckBox->width(), SpeechEnabledCheckBox->sizeHint().width()),
                                  SpeechEnabledCheckBox->height());

    // The two preferences that gate nothing are shown but cannot be changed.
    ObjectsSpeechCheckBox->setEnabled(false);
    PlayersSpeechCheckBox->setEnabled(false);

    PronounceListBox->setColumnCount(2);
    PronounceListBox->setHeaderHidden(true);
    PronounceListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PronounceListBox->setColumnWidths(QString());   // two equal columns
    PronounceListBox->CellBackgroundPaint = [](QPainter &g, int, int) {
        // Thin grid lines between rows and between columns.
        const QRect cell = g.clipBoundingRect().toAlignedRect();
        // The clip rectangle is the cell. Only its bottom and right edges are drawn, so each line
        // between two cells is drawn once, by the cell above it or to its left.
        g.setPen(QColor(208, 208, 208));
        g.drawLine(cell.bottomLeft(), cell.bottomRight());
        g.drawLine(cell.topRight(), cell.bottomRight());
        return false;
    };
    // A click on either cell selects the whole row and loads both texts into the edit fields; the
    // column and the point clicked are not used.
    PronounceListBox->CellClick = [this](int row, int column, int x, int y) {
        return PronounceListBox_CellClick(row, column, x, y);
    };

    connect(OKPushButton, &QPushButton::clicked, this, &SpeechWin::OKPushButton_Action);
    connect(CancelPushButton, &QPushButton::clicked, this, &SpeechWin::CancelPushButton_Action);
    connect(AddPushButton, &QPushButton::clicked, this, &SpeechWin::AddPushButton_Action);
    connect(DeletePushButton, &QPushButton::clicked, this, &SpeechWin::DeletePushButton_Action);
    connect(SpeakItPushButton, &QPushButton::clicked, this, &SpeechWin::SpeakItPushButton_Action);
}

void SpeechWin::Event_Open()
{
    CentreOver(this, main);

    // The disabled Objects and Players boxes still show the stored values, so OK writes those
    // values back unchanged.
    const Speech_Stats &speech = *main->Speech;
    SpeechEnabledCheckBox->setChecked(speech.Status);
    WelcomeSpeechCheckBox->setChecked(speech.Welcome);
    WarningSpeechCheckBox->setChecked(speech.Warnings);
    FriendsSpeechCheckBox->setChecked(speech.Friends);
    ObjectsSpeechCheckBox->setChecked(speech.Objects);
    PlayersSpeechCheckBox->setChecked(speech.Players);
    LocationsSpeechCheckBox->setChecked(speech.Locations);
    DisplayPronounciation();
}

void SpeechWin::DisplayPronounciation()
{
    // The rows that adding each entry in turn and sorting after each would give, made and
    // sorted once: a dictionary of tens of thousands of words opens at once.
    const Pronunciations &dictionary = main->Speech->Pronounciation;
    QList<ListRow *> rows;
    rows.reserve(dictionary.count());
    for (qsizetype i = 0; i < dictionary.count(); ++i)
        rows.append(new ListRow(QStringList{dictionary.Key(i), dictionary.Value(i)}));
    // This is a stable sort on a total order. The dictionary holds each word once whatever its
    // case, so no two rows tie, and the order matches what UpdatePronounceListBox gives.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ListRow *a, const ListRow *b) { return WordBefore(a->cell(0), b->cell(0)); });
    PronounceListBox->clearSelection();
    PronounceListBox->setCurrentItem(nullptr);
    PronounceListBox->addTopLevelItems(rows);
}

void SpeechWin::UpdatePronounceListBox(const QString &word, const QString &phonetic)
{
    // With a row selected by a click in the list, the new texts overwrite that row. With none
    // selected, a new row goes at the end and then the sort moves it into place.
    const QList<ListRow *> selected = PronounceListBox->selectedItems();
    if (selected.isEmpty()) {
        PronounceListBox->addTopLevelItem(new ListRow(QStringList{word, phonetic}));
    } else {
        selected.first()->setText(0, word);
        selected.first()->setText(1, phonetic);
    }
    // The selection is cleared before the sort. Sorting moves texts between rows, so a selection
    // would stay on the row and no longer on the word.
    PronounceListBox->clearSelection();
    PronounceListBox->setCurrentItem(nullptr);

    // Sorted ascending on the word; rows with equal words keep their order.
    QList<QPair<QString, QString>> rows;
    // The texts are copied out, sorted and written back, so every row object stays where it is.
    // For example, rows bear, cat and a new Ant become Ant, bear, cat in the first, second and
    // third rows.
    const int n = PronounceListBox->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        const ListRow *item = PronounceListBox->topLevelItem(i);
        rows.append({item->text(0), item->text(1)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return WordBefore(a.first, b.first); });
    for (int i = 0; i < n; ++i) {
        ListRow *item = PronounceListBox->topLevelItem(i);
        item->setText(0, rows.at(i).first);
        item->setText(1, rows.at(i).second);
    }
}

bool SpeechWin::PronounceListBox_CellClick(int row, int, int, int)
{
    // When there is no item at that row, the click changes nothing.
    ListRow *item = PronounceListBox->topLevelItem(row);
    if (!item)
        return false;
    // The selected row is what the next Add replaces, and the edit fields now hold its texts for
    // changing.
    PronounceListBox->setCurrentItem(item);
    item->setSelected(true);
    PronounceListBox->viewport()->update();
    OriginalEditField->setText(item->text(0));
    PhoneticEditField->setText(item->text(1));
    return false;
}

void SpeechWin::AddPushButton_Action()
{
    const QString word = OriginalEditField->text();
    const QString phonetic = PhoneticEditField->text();
    // Both texts are needed; if either is empty, Add does nothing and shows no message.
    if (word.isEmpty() || phonetic.isEmpty())
        return;
    // The dictionary file would cut such a text short: refused rather than lost on the
    // next start.
    if (!Speech_Stats::Storable(word) || !Speech_Stats::Storable(phonetic)) {
        // Without a prompt service the refusal makes no sound or message, but the texts stay in
        // the fields so the player can correct them.
        if (main->platform.prompts)
            main->platform.prompts->message(QStringLiteral(
                "The dictionary cannot keep a word or phonetic version that holds ', <, >, "
                "a line end or a NUL character, or that ends in word= or like=."));
        return;
    }
    UpdatePronounceListBox(word, phonetic);
    OriginalEditField->clear();
    PhoneticEditField->clear();
}

void SpeechWin::DeletePushButton_Action()
{
    const QList<ListRow *> selected = PronounceListBox->selectedItems();
    if (!selected.isEmpty())
        delete selected.first();
    // Qt would select the row that moves up; with the fields empty, Add would then replace it.
    PronounceListBox->clearSelection();
    PronounceListBox->setCurrentItem(nullptr);
    OriginalEditField->clear();
    PhoneticEditField->clear();
}

void SpeechWin::SpeakItPushButton_Action()
{
    // Spoken whatever the preferences say, as typed: the player is trying it out.
    if (!PhoneticEditField->text().isEmpty())
        main->Say(OriginalEditField->text() + QStringLiteral(" will be spoken as ") + PhoneticEditField->text());
}

void SpeechWin::SavePronounciation()
{
    Pronunciations &dictionary = main->Speech->Pronounciation;
    // The dictionary is rebuilt from the list in its sorted order, which becomes the order of the
    // entries and of the saved file. Two rows whose words differ only in letter case become one
    // entry, holding the later row's texts at the earlier row's place.
    dictionary.clear();
    const int n = PronounceListBox->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        const ListRow *item = PronounceListBox->topLevelItem(i);
        dictionary.Insert(item->text(0), item->text(1));
    }
}

void SpeechWin::OKPushButton_Action()
{
    Speech_Stats &speech = *main->Speech;
    // Each box's bit is its place in this list: Welcome 1, Locations 2, Friends 4, Warnings 8,
    // Objects 16, Players 32, the same order that Speech_Stats::SetPreferences reads. For example,
    // Welcome and Friends checked give 1 + 4 = 5, stored as "5".
    const std::pair<QCheckBox *, bool *> boxes[] = {
        {WelcomeSpeechCheckBox, &speech.Welcome},   {LocationsSpeechCheckBox, &speech.Locations},
        {FriendsSpeechCheckBox, &speech.Friends},   {WarningSpeechCheckBox, &speech.Warnings},
        {ObjectsSpeechCheckBox, &speech.Objects},   {PlayersSpeechCheckBox, &speech.Players},
    };
    int mask = 0;
    int bit = 1;
    for (const auto &[box, flag] : boxes) {
        *flag = box->isChecked();
        if (*flag)
            mask += bit;
        bit *= 2;
    }
    speech.Status = SpeechEnabledCheckBox->isChecked();
    speech.Prefs = QString::number(mask);
    // The list has to reach the dictionary before the file is written, because WriteDictionary
    // writes what the dictionary holds. The speech record reports its own errors, and the window
    // closes either way.
    SavePronounciation();
    speech.WriteDictionary();
    close();
}

void SpeechWin::CancelPushButton_Action()
{
    // Nothing has been written to the speech record yet, so closing drops every change made in the
    // window.
    close();
}
