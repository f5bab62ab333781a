/*
 * Runs the cargo workboard window: job lines reach UpdateWorkListBox as new top rows, a click on a
 * row copies its cells into main->Cargo->CurrentJob as one comma-joined text, and CurrentField
 * reads single fields back out of that text. The Accept button's caption holds the job's stage,
 * stepping from Accept to Collect to Deliver, and Update refetches the list and resets both
 * captions. Closing the window clears main's cargoactive flag and its pointer to this window.
 */
#include "panels/CargoWin.h"
#include "settings/LookOptions.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>

#include "app/MainWin.h"
#include "mainwindow/Captions.h"
#include "mainwindow/FloatingWindow.h"
#include "mainwindow/Form.h"
#include "mainwindow/FormWidgets.h"
#include "panels/PriceReport.h"
#include "platform/SafeName.h"

namespace {
constexpr QSize kContent(592, 240);
}

CargoWin::CargoWin(MainWin *mainWin) : QWidget(mainWin), main(mainWin)
{
    MakeFloatingWindow(this, "CargoWin", QStringLiteral("Cargo Workboard"), kContent);
    setMinimumSize(kContent);
    setMaximumSize(32000, 32000);
    CreateControls();
    // Event_Open runs after CreateControls, so its "blank" picture replaces the "exchange" picture
    // that ACLocCanvas_Open shows first.
    Event_Open();
}

void CargoWin::CreateControls()
{
    // Each control's edges stay at their distances from the window's locked edges.
    auto *locks = new FormLocks(this);
    locks->setParent(this);
    const QRect window(QPoint(0, 0), kContent);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Every control gets its object name, the system font and form locks on the given edges. The
    // list is locked on all four edges so it stretches with the window, the framed plates keep to
    // the top left, and the push buttons keep to the bottom left.
    auto place = [&](QWidget *control, const char *name, QRect form, int edges) {
        control->setObjectName(QLatin1String(name));
        control->setFont(font);
        locks->add(control, this, form, window, edges);
    };
    auto bevel = [&](const char *name, const char *caption, QRect form) {
        auto *button = new FramedPlate(QLatin1String(caption), this);
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(false);
        place(button, name, form, L | T);
        return button;
    };
    auto push = [&](const char *name, const char *caption, QRect form) {
        auto *button = new QPushButton(QLatin1String(caption), this);
        button->setAutoDefault(false);
        place(button, name, form, L | B);
        return button;
    };

    WorkListBox = new ListBox(this);
    WorkListBox->setColumnCount(Cargo_Stats::kFields);
    WorkListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // "From", "To" and "Commod" take 17% each; the other five share the rest.
    WorkListBox->setColumnWidths(QStringLiteral("*,17%,17%,*,17%"));
    WorkListBox->setSortableByHeading(true);
    WorkListBox->header()->setSortIndicator(-1, Qt::AscendingOrder);   // no column sorted yet
    place(WorkListBox, "WorkListBox", QRect(182, 6, 400, 225), L | T | R | B);
    ToBevelButton = bevel("ToBevelButton", "Deliver To", QRect(10, 35, 162, 20));
    UpdatePushButton = push("UpdatePushButton", "Update", QRect(99, 205, 74, 26));
    WorkPushButton = push("WorkPushButton", "Accept", QRect(10, 205, 74, 26));
    FromBevelButton = bevel("FromBevelButton", "Collect From", QRect(10, 8, 162, 20));
    ACLocCanvas = new Canvas(this);
    ACLocCanvas->setFocusPolicy(Qt::NoFocus);
    place(ACLocCanvas, "ACLocCanvas", QRect(11, 65, 160, 130), L | T);

    // The list's paint, click and sort hooks are routed to this window's own handlers.
    WorkListBox->CellClick = [this](int row, int column, int x, int y) {
        return WorkListBox_CellClick(row, column, x, y);
    };
    WorkListBox->CellBackgroundPaint = [this](QPainter &g, int row, int column) {
        return WorkListBox_CellBackgroundPaint(g, row, column);
    };
    WorkListBox->CellTextPaint = [this](QPainter &g, int row, int column, int x, int y) {
        return WorkListBox_CellTextPaint(g, row, column, x, y);
    };
    WorkListBox->CompareRows = [this](int row1, int row2, int column, int &result) {
        return WorkListBox_CompareRows(row1, row2, column, result);
    };
    connect(ToBevelButton, &QPushButton::clicked, this, &CargoWin::ToBevelButton_Action);
    connect(UpdatePushButton, &QPushButton::clicked, this, &CargoWin::UpdatePushButton_Action);
    connect(WorkPushButton, &QPushButton::clicked, this, &CargoWin::WorkPushButton_Action);
    connect(FromBevelButton, &QPushButton::clicked, this, &CargoWin::FromBevelButton_Action);

    WorkListBox_Open();
    ACLocCanvas_Open();
}

void CargoWin::UpdateACLocCanvas(const QString &name)
{
    // A planet's name comes from the server: only a name that stays inside the pictures
    // folder is looked for there.
    const QString file = SafeFileName(name, QStringLiteral("-map.bmp"));
    QImage picture;
    if (!file.isEmpty()) {
        const QString path = main->DataPath(QStringLiteral("pictures"), file);
        if (QFileInfo(path).isFile())
            picture = QImage(path);
    }
    // With no usable file name, no file at that path, or an image that fails to load, the canvas
    // falls back to the dovecotes picture.
    ACLocCanvas->Backdrop = picture.isNull() ? main->dovecotespic() : picture;
    ACLocCanvas->update();
}

void CargoWin::UpdateWorkListBox(const QString &job)
{
    // JobCells pads the split to kFields cells, so reading cells 1 and 2 stays in range even for a
    // short job line.
    const QStringList cells = Cargo_Stats::JobCells(job);
    if (!Cargo_Stats::Admits(main->Avatar->Rank, cells.at(1), cells.at(2)))
        return;
    WorkListBox->insertTopLevelItem(0, new ListRow(cells));
    // Newest on top: a sort made earlier no longer holds.
    WorkListBox->ForgetSortOrder();
}

void CargoWin::ClearWorkListBox()
{
    WorkListBox->clear();
}

void CargoWin::SetCurrentJob()
{
    // With no row selected, the current job keeps whatever it held before.
    const QList<ListRow *> selected = WorkListBox->selectedItems();
    if (selected.isEmpty())
        return;
    QStringList cells;
    for (int column = 0; column < Cargo_Stats::kFields; ++column)
        cells << selected.first()->text(column);
    main->Cargo->CurrentJob = cells.join(u',');
}

void CargoWin::ClearCurrentJob()
{
    main->Cargo->ClearCurrentJob();
}

QString CargoWin::CurrentField(int n) const
{
    // An empty CurrentJob splits into one empty cell and is padded out, so every field then reads
    // as an empty string.
    return Cargo_Stats::JobCells(main->Cargo->CurrentJob).at(n - 1);
}

void CargoWin::ShowJobPlanets()
{
    SetFramedCaption(FromBevelButton, QStringLiteral("Collect from "), CurrentField(2), QString());
    SetFramedCaption(ToBevelButton, QStringLiteral("Deliver to "), CurrentField(3), QString());
}

void CargoWin::WorkListBox_Open()
{
    WorkListBox->setHeaderLabels(QStringLiteral("No\tFrom\tTo\tTons\tCommod\tgtu\tig\thcr").split(u'\t'));
}

bool CargoWin::WorkListBox_CellClick(int row, int, int, int)
{
    // The clicked row becomes current and the view repaints before the job is copied from the
    // selection, so the planet captions and the picture follow that row.
    WorkListBox->setCurrentItem(WorkListBox->topLevelItem(row));
    WorkListBox->viewport()->update();
    SetCurrentJob();
    ShowJobPlanets();
    // Field 2 is the collection planet, the one the job's first step concerns.
    UpdateACLocCanvas(CurrentField(2));
    return false;
}

bool CargoWin::WorkListBox_CellBackgroundPaint(QPainter &g, int, int)
{
    // Each cell's clipped area is filled with the panes' background colour.
    g.fillRect(g.clipBoundingRect(), main->Look().background);
    return false;
}

bool CargoWin::WorkListBox_CellTextPaint(QPainter &g, int, int, int, int)
{
    // Sets only the pen colour for the cell text.
    g.setPen(main->Look().FontColor);
    return false;
}

bool CargoWin::WorkListBox_CompareRows(int row1, int row2, int column, int &result)
{
    // Numbers by value before texts, texts by text: an order that never contradicts itself,
    // whatever mix of cells a column holds.
    result = CompareCells(WorkListBox->topLevelItem(row1)->text(column),
                          WorkListBox->topLevelItem(row2)->text(column));
    return true;
}

void CargoWin::ToBevelButton_Action()
{
    if (!main->Cargo->CurrentJob.isEmpty())
        UpdateACLocCanvas(CurrentField(3));
}

void CargoWin::FromBevelButton_Action()
{
    if (!main->Cargo->CurrentJob.isEmpty())
        UpdateACLocCanvas(CurrentField(2));
}

void CargoWin::UpdatePushButton_Action()
{
    // Nothing is sent unless the player is in the game.
    if (main->status != Status::InGame)
        return;
    ClearCurrentJob();
    ClearWorkListBox();
    // capturejobs tells the cargo record to take in the job lines the "work" reply brings.
    main->Cargo->capturejobs = true;
    main->SendLine(QStringLiteral("work"));
    // The server answers this marker once the work list is complete, which ends the capture.
    main->WriteRaw(QStringLiteral("<c-rev-no-op/>\r\n"));
    // "Reset" shows that a job was in progress, so both buttons go back to their first captions.
    if (UpdatePushButton->text() == QLatin1String("Reset")) {
        UpdatePushButton->setText(QStringLiteral("Update"));
        WorkPushButton->setText(QStringLiteral("Accept"));
    }
}

void CargoWin::WorkPushButton_Action()
{
    if (main->status != Status::InGame)
        return;
    const QList<ListRow *> selected = WorkListBox->selectedItems();
    // A selected row with an empty number cell is treated the same as no selection.
    const QString number = selected.isEmpty() ? QString() : selected.first()->text(0);
    if (number.isEmpty()) {
        if (main->platform.prompts)
            main->platform.prompts->message(QStringLiteral("You haven't selected a job yet!"));
        return;
    }
    const QString stage = WorkPushButton->text();
    // The caption is the stage. For example, Accept sends "ac 3" for job 3 and turns the caption
    // into Collect, Collect sends "collect" and turns it into Deliver, and Deliver sends
    // "deliver".
    if (stage == QLatin1String("Accept")) {
        main->SendLine(QStringLiteral("ac ") + number);
        ShowJobPlanets();
        UpdatePushButton->setText(QStringLiteral("Reset"));
        WorkPushButton->setText(QStringLiteral("Collect"));
        // Shows the planet the cargo is collected from, field 2 of the current job as set by the
        // last row click.
        UpdateACLocCanvas(CurrentField(2));
    } else if (stage == QLatin1String("Collect")) {
        main->SendLine(QStringLiteral("collect"));
        WorkPushButton->setText(QStringLiteral("Deliver"));
        // Overwrites the plate's caption, so it no longer names the collection planet.
        FromBevelButton->setText(QStringLiteral("Cargo collected"));
        UpdateACLocCanvas(CurrentField(3));
    } else if (stage == QLatin1String("Deliver")) {
        main->SendLine(QStringLiteral("deliver"));
        UpdateACLocCanvas(QStringLiteral("blank"));
        // Clicking Update runs UpdatePushButton_Action. Because its caption is "Reset", that
        // restores Update and Accept and fetches a fresh job list.
        UpdatePushButton->click();
    }
}

void CargoWin::ACLocCanvas_Open()
{
    UpdateACLocCanvas(QStringLiteral("exchange"));
}

void CargoWin::Event_Open()
{
    // Opens at a fixed offset from the main window's top-left corner.
    move(main->geometry().topLeft() + QPoint(232, 280));
    UpdateACLocCanvas(QStringLiteral("blank"));
}

void CargoWin::closeEvent(QCloseEvent *event)
{
    Event_Close();
    QWidget::closeEvent(event);
}

void CargoWin::Event_Close()
{
    main->cargoactive = false;
    // Gone once closed: a new opening makes a new window, even before this one is deleted.
    if (main->cargoWin == this)
        main->cargoWin = nullptr;
}
