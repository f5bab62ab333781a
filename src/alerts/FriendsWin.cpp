/*
 * Builds the friends window and moves its state between the controls and the main window's
 * Friend_Stats. On opening, the rank boxes, list and sound box are filled from the stored list,
 * mask and alert flag. Add and Delete change only the window's list box. OK writes the controls
 * back into Friend_Stats, saves the settings, rebuilds the main window's friends list and closes.
 * Cancel only hides the window, so its unsaved edits stay in the controls.
 */
#include "alerts/FriendsWin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/MainWin.h"
#include "mainwindow/Captions.h"
#include "mainwindow/FloatingWindow.h"
#include "mainwindow/FormWidgets.h"
#include "panels/RowOrderRows.h"
#include "settings/FieldText.h"

namespace {
// The rank boxes in rank order (bit 1 first): name, left, top, width.
struct RankBox {
    const char *rank;
    int left, top, width;
};
// The order of these sixteen entries fixes the bit each box writes in GetFriendsRankSaveString and
// reads in UpdateFriendsRanks.
constexpr RankBox kRankBoxes[16] = {
    {"Groundhog", 34, 34, 101},      {"Commander", 139, 34, 112},   {"Captain", 34, 53, 101},
    {"Adventurer", 139, 53, 112},    {"Merchant", 34, 82, 101},     {"Trader", 139, 82, 112},
    {"Industrialist", 34, 102, 101}, {"Manufacturer", 139, 102, 112}, {"Financier", 34, 122, 101},
    {"Founder", 34, 150, 101},       {"Engineer", 139, 150, 112},   {"Mogul", 34, 170, 101},
    {"Technocrat", 139, 170, 112},   {"Magnate", 34, 190, 101},     {"Plutocrat", 139, 190, 112},
    {"Syndicrat", 34, 219, 101},
};
}

FriendsWin::FriendsWin(MainWin *mainWin) : QWidget(mainWin), main(mainWin)
{
    MakeFloatingWindow(this, "FriendsWin", QStringLiteral(" Friends Alerts"), QSize(474, 300));
    CreateControls();
    CentreOver(this, main);
    // This comes after CreateControls, as filling from the stored friends needs the boxes and list
    // to exist.
    Event_Open();
}

void FriendsWin::CreateControls()
{
    // Places are window coordinates; a control inside a group box is placed relative to it.
    auto place = [](QWidget *w, const QString &name, QWidget *parent, QRect r) {
        w->setObjectName(name);
        // GroupBox1 sits at (15, 8), so the Groundhog box given at (34, 34) lands at (19, 26)
        // inside it. The group box must be placed before its children for this to hold.
        if (auto *box = qobject_cast<QGroupBox *>(parent))
            r.translate(-box->pos());
        w->setGeometry(r);
        return w;
    };
    GroupBox1 = new QGroupBox(QStringLiteral("Ranks"), this);
    place(GroupBox1, QStringLiteral("GroupBox1"), this, {15, 8, 251, 246});
    for (const RankBox &box : kRankBoxes) {
        const QString rank = QLatin1String(box.rank);
        auto *check = new QCheckBox(rank, GroupBox1);
        place(check, rank + QStringLiteral("CheckBox"), GroupBox1, {box.left, box.top, box.width, 20});
        RankCheckBoxes << check;
    }
    GroupBox2 = new QGroupBox(QStringLiteral("Friends Name"), this);
    place(GroupBox2, QStringLiteral("GroupBox2"), this, {278, 8, 177, 246});
    auto *list = new ListBox(GroupBox2);
    list->setHeaderHidden(true);
    list->setColumnCount(1);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A click on a cell makes its row the current one, which Delete then acts on.
    list->CellClick = [this](int row, int column, int x, int y) { return FriendsListBox_CellClick(row, column, x, y); };
    FriendsListBox = list;
    place(FriendsListBox, QStringLiteral("FriendsListBox"), GroupBox2, {290, 34, 152, 140});
    FriendsEditField = new QLineEdit(GroupBox2);
    place(FriendsEditField, QStringLiteral("FriendsEditField"), GroupBox2, {290, 186, 152, 25});
    AddFriendPushButton = new QPushButton(QStringLiteral("Add"), GroupBox2);
    place(AddFriendPushButton, QStringLiteral("AddFriendPushButton"), GroupBox2, {287, 220, 72, 25});
    DeleteFriendPushButton = new QPushButton(QStringLiteral("Delete"), GroupBox2);
    place(DeleteFriendPushButton, QStringLiteral("DeleteFriendPushButton"), GroupBox2, {370, 220, 72, 25});
    AlertCheckBox = new QCheckBox(QStringLiteral("Audible Alert"), this);
    place(AlertCheckBox, QStringLiteral("AlertCheckBox"), this, {26, 266, 144, 25});
    FriendsOKPushButton = new QPushButton(QStringLiteral("OK"), this);
    place(FriendsOKPushButton, QStringLiteral("FriendsOKPushButton"), this, {263, 266, 90, 25});
    FriendsCancelPushButton = new QPushButton(QStringLiteral("Cancel"), this);
    place(FriendsCancelPushButton, QStringLiteral("FriendsCancelPushButton"), this, {364, 266, 90, 25});
    // No button takes the default role when focused.
    for (QPushButton *button : {AddFriendPushButton, DeleteFriendPushButton, FriendsOKPushButton, FriendsCancelPushButton})
        button->setAutoDefault(false);
    FitCaptions(this);

    connect(AddFriendPushButton, &QPushButton::clicked, this, &FriendsWin::AddFriendPushButton_Action);
    connect(DeleteFriendPushButton, &QPushButton::clicked, this, &FriendsWin::DeleteFriendPushButton_Action);
    connect(FriendsCancelPushButton, &QPushButton::clicked, this, &FriendsWin::FriendsCancelPushButton_Action);
    connect(FriendsOKPushButton, &QPushButton::clicked, this, &FriendsWin::FriendsOKPushButton_Action);
}

bool FriendsWin::FriendsListBox_CellClick(int row, int, int, int)
{
    FriendsListBox->setCurrentItem(FriendsListBox->topLevelItem(row));
    return false;
}

void FriendsWin::AddFriendPushButton_Action()
{
    // The text as typed: blanks and commas included (a comma makes two names once the list
    // is stored, which is how the list has always been kept).
    const QString name = FriendsEditField->text();
    // An empty field adds nothing.
    if (name.isEmpty())
        return;
    // The settings file would keep any other character as "?".
    if (!FieldText::Sendable(name)) {
        if (main->platform.prompts)
            main->platform.prompts->message(FieldText::Unsendable(QStringLiteral("Friends Name")));
        return;
    }
    UpdateFriendsList(name);
    // The field is cleared only after the name is listed; a refused name stays there to be edited.
    FriendsEditField->clear();
}

void FriendsWin::DeleteFriendPushButton_Action()
{
    ListRow *row = FriendsListBox->currentItem();
    // A row that is current but no longer selected is left alone, so Delete removes only a row the
    // player has marked.
    if (row && row->isSelected())
        delete FriendsListBox->takeTopLevelItem(FriendsListBox->indexOfTopLevelItem(row));
}

void FriendsWin::FriendsCancelPushButton_Action()
{
    hide();
}

void FriendsWin::FriendsOKPushButton_Action()
{
    // SaveFriends comes first so that ResetFriendsListBox, which rebuilds from Friends->Names(),
    // sees the list as edited here.
    SaveFriends();
    main->Initiate->Write();
    main->ResetFriendsListBox();
    close();
}

void FriendsWin::Event_Open()
{
    UpdateFriendsWin();
}

QString FriendsWin::GetFriendsRankSaveString() const
{
    quint32 mask = 0;
    for (int k = 0; k < RankCheckBoxes.size(); ++k)
        if (RankCheckBoxes.at(k)->isChecked())
            mask |= 1u << k;
    return QString::number(mask);
}

QString FriendsWin::GetFriendsListString() const
{
    QStringList names;
    for (int i = 0; i < FriendsListBox->topLevelItemCount(); ++i)
        names << FriendsListBox->topLevelItem(i)->text(0);
    return names.join(QLatin1Char(','));
}

void FriendsWin::UpdateFriendsList(const QString &name)
{
    QString shown = name;
    // A capital outside Latin-1 (the micro sign and y with diaeresis have one) would not
    // survive the settings file.
    if (!shown.isEmpty() && shown.at(0).toUpper().unicode() <= 0xFF)
        shown[0] = shown.at(0).toUpper();
    // RowOrder::InsertRow places the row in the list box, not a plain append.
    RowOrder::InsertRow(FriendsListBox, shown);
}

void FriendsWin::UpdateFriendsRanks(const QString &mask)
{
    // Boxes are only ever ticked here, never cleared, and mask bits past the sixteenth box are
    // ignored. Mask "5" ticks Groundhog and Captain.
    const quint64 bits = Friend_Stats::RankMask(mask);
    for (int k = 0; k < RankCheckBoxes.size(); ++k)
        if ((bits >> k) & 1)
            RankCheckBoxes.at(k)->setChecked(true);
}

void FriendsWin::SaveFriends()
{
    main->Friends->FriendsList = GetFriendsListString();
    main->Friends->FriendsRanks = GetFriendsRankSaveString();
    // Stored as the text "true" or "false", which AllowAlert and PlayFriendsAlert compare against.
    main->Friends->AudioAlert = AlertCheckBox->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
}

void FriendsWin::UpdateFriendsWin()
{
    AlertCheckBox->setChecked(main->Friends->AudioAlert == QLatin1String("true"));
    UpdateFriendsRanks(main->Friends->FriendsRanks);
    for (const QString &name : main->Friends->Names())
        if (!name.isEmpty())   // an empty entry of the settings file shows no row
            UpdateFriendsList(name);
}
