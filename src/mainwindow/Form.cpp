// The main window's form: every control, where it lies and what it shows when made.
// The rows below are in the order of creation, which is also the keyboard focus order
// and the stacking order (a later control lies on top of an earlier one).
#include "app/MainWin.h"
#include "mainwindow/Captions.h"
#include "mainwindow/Form.h"
#include "mainwindow/FormWidgets.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>

namespace {

// Which control Make builds for a row; caption plates and move buttons share one push-button
// branch, and popup menus and combo boxes share the combo-box branch.
enum class Kind {
    TabPanel, ListBox, CaptionPlate, MoveButton, EditField, InputLine, Canvas, StaticText,
    PushButton, PopupMenu, ComboBox, HScrollBar, VScrollBar, GroupBox, ProgressBar, Placard, Light
};

// Bit flags combined with | in a row's style field; Make and Styled test each bit on its own, so
// any mix is allowed, and a bit a kind does not read has no effect.
enum Style {
    Centred = 1, Bold = 2, Underline = 4, FlushLeft = 8, NoFocusRing = 16, Heading = 32,
    NoScrollBar = 64, MultiLine = 128, Inset10 = 256, LabelsFirst = 512,
    Framed = 1024   // server text between the window's own ends
};

// Where the built control goes in the window's member.
struct Slot {
    // Binds a row to a typed member: the callback casts the built widget to the member's type and
    // writes it into that member, asserting in debug builds that the cast succeeded. The
    // conversion is implicit so rows can be written in brace form.
    template <class T>
    Slot(T *&member) : set([&member](QWidget *w) { member = qobject_cast<T *>(w); Q_ASSERT(member); }) {}
    // For destinations other than a single member, such as the console lights appended to a list.
    explicit Slot(std::function<void(QWidget *)> f) : set(std::move(f)) {}
    std::function<void(QWidget *)> set;
};

// One control of the form as data: what it is, where it goes and what it shows. Every field after
// locks has a default, so a row may end at the locks.
struct Row {
    Slot slot;
    const char *name;
    Kind kind;
    const char *in;       // container: "" the window, else a tab panel or group box
    int page;             // page of a tab panel, counted from 1
    // Rectangle in window coordinates whatever the container; BuildForm hands it to the locks
    // alongside the container's own rectangle.
    int left, top, width, height;
    // Bits L, T, R and B, passed unchanged to the locks.
    int locks;
    const char *text = "";   // caption, text, page names or items, "|" between them
    int style = 0;
    int size = 0;            // text size; 0 is the default
    // List column count; anything below 1 still gets one column.
    int columns = 0;
    const char *widths = "";
    // Move buttons only: a MainWin method that returns the button's picture.
    QImage (MainWin::*icon)() = nullptr;
};

// Supplies a row's first two fields, the slot and the member's name as a string, so each object
// name matches its member.
#define C(member) Slot(member), #member

// Size is set only when positive, but bold and underline are always written, so a row without
// those bits clears them even if the starting font had them.
QFont Styled(QFont f, const Row &r)
{
    if (r.size > 0)
        f.setPointSize(r.size);
    f.setBold(r.style & Bold);
    f.setUnderline(r.style & Underline);
    return f;
}

QWidget *Make(const Row &r, QWidget *parent, MainWin *win)
{
    // Builds one widget of the row's kind and names it; placing it is left to the caller.
    const QString text = QString::fromLatin1(r.text);
    QWidget *w = nullptr;
    switch (r.kind) {
    case Kind::TabPanel: {
        auto *tab = new QTabWidget(parent);
        // Each text between | becomes a page named after the panel, so the first page of TabPanel1
        // is "TabPanel1PageLoc"; BuildForm reaches pages by index, not by these names.
        for (const QString &page : text.split(QLatin1Char('|'))) {
            auto *pageWidget = new QWidget;
            pageWidget->setObjectName(QString::fromLatin1(r.name) + QStringLiteral("Page") + page);
            tab->addTab(pageWidget, page);
        }
        tab->setCurrentIndex(0);
        w = tab;
        break;
    }
    case Kind::ListBox: {
        auto *list = new ListBox(parent);
        // A header shows only with Heading; NoScrollBar removes the vertical bar for good,
        // otherwise it appears when needed.
        list->setColumnCount(qMax(1, r.columns));
        list->setHeaderHidden(!(r.style & Heading));
        list->setVerticalScrollBarPolicy((r.style & NoScrollBar) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        list->setColumnWidths(QString::fromLatin1(r.widths));
        if (r.style & LabelsFirst)
            list->setLabelColumn(0);
        w = list;
        break;
    }
    case Kind::CaptionPlate:
    case Kind::MoveButton: {
        // Framed picks the plate that draws server text between the window's own ends; neither
        // kind takes focus or Return.
        auto *button = (r.style & Framed) ? new FramedPlate(text, parent) : new QPushButton(text, parent);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        if (r.kind == Kind::CaptionPlate) {
            button->setFlat(true);
            // Left-aligned text with 10 pixels of padding for Inset10 and 2 for FlushLeft; Inset10
            // wins when both are set.
            if (r.style & (FlushLeft | Inset10))
                button->setStyleSheet(QStringLiteral("text-align: left; padding-left: %1px;")
                                          .arg((r.style & Inset10) ? 10 : 2));
        } else {
            QFont font = button->font();
            // Move buttons default to 12 points when the row gives no size, so only
            // BoardBevelButton, at 14, differs.
            font.setPointSize(r.size > 0 ? r.size : 12);
            font.setBold(r.style & Bold);
            button->setFont(font);
            if (r.icon) {
                const QImage picture = (win->*r.icon)();
                if (!picture.isNull()) {
                    button->setIcon(QIcon(QPixmap::fromImage(picture)));
                    // The icon keeps a 2-pixel margin on each side: on a 28 by 28 button it is at
                    // most 24 by 24, and a smaller picture keeps its own size. A null picture
                    // leaves the button without an icon.
                    button->setIconSize(picture.size().boundedTo(QSize(r.width - 4, r.height - 4)));
                }
            }
        }
        w = button;
        break;
    }
    case Kind::EditField: {
        // Read-only display with no horizontal bar; Tab moves focus on, and no undo history is
        // kept.
        auto *edit = new QPlainTextEdit(parent);
        edit->setReadOnly(true);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setTabChangesFocus(true);
        edit->setUndoRedoEnabled(false);
        w = edit;
        break;
    }
    case Kind::InputLine:
        // Starts with the row's text.
        w = new QLineEdit(text, parent);
        break;
    case Kind::Canvas: {
        auto *canvas = new Canvas(parent);
        canvas->setFocusPolicy(Qt::NoFocus);
        w = canvas;
        break;
    }
    case Kind::StaticText: {
        // Text is shown as plain, never rich; MultiLine turns on word wrap and Centred centres
        // horizontally, both held at the top.
        auto *label = (r.style & Framed) ? new FramedCaption(text, parent) : new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(((r.style & Centred) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->setWordWrap(r.style & MultiLine);
        label->setFont(Styled(label->font(), r));
        w = label;
        break;
    }
    case Kind::PushButton: {
        auto *button = new QPushButton(text, parent);
        button->setAutoDefault(false);
        w = button;
        break;
    }
    case Kind::PopupMenu:
    case Kind::ComboBox: {
        auto *combo = new QComboBox(parent);
        // A ComboBox is editable with no completer and never adds typed text as an item; a
        // PopupMenu is fixed, filled from the row text and set to its first item.
        if (r.kind == Kind::ComboBox) {
            combo->setEditable(true);
            combo->setCompleter(nullptr);
            combo->setInsertPolicy(QComboBox::NoInsert);
        } else {
            combo->addItems(text.split(QLatin1Char('|')));
            combo->setCurrentIndex(0);
        }
        w = combo;
        break;
    }
    case Kind::HScrollBar:
    case Kind::VScrollBar: {
        auto *bar = new QScrollBar(r.kind == Kind::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
        // Starts at 0 of 0 to 100, moves 1 per arrow and 5 per page, reports while dragged, and
        // takes focus by tab or click.
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setSingleStep(1);
        bar->setPageStep(5);
        bar->setTracking(true);
        bar->setFocusPolicy(Qt::StrongFocus);
        w = bar;
        break;
    }
    case Kind::GroupBox:
        w = new QGroupBox(text, parent);
        break;
    case Kind::ProgressBar: {
        auto *bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        w = bar;
        break;
    }
    case Kind::Placard: {
        auto *plate = new QFrame(parent);
        plate->setFrameStyle(QFrame::Panel | QFrame::Raised);
        // Disabled raised panel, a backdrop only; Placard1 lies under the console lights.
        plate->setEnabled(false);
        w = plate;
        break;
    }
    case Kind::Light:
        w = new RectangleShape(parent);
        break;
    }
    w->setObjectName(QString::fromLatin1(r.name));
    // The attribute only affects the macOS focus ring.
    if (r.style & NoFocusRing)
        w->setAttribute(Qt::WA_MacShowFocusRect, false);
    return w;
}

} // namespace

// Builds the whole form from the tables below: each row becomes a widget, is stored in its member,
// is registered if it can hold others, and is handed to the locks with its container.
void MainWin::BuildForm()
{
    Content = new QWidget(this);
    Content->setObjectName(QStringLiteral("MainWinContent"));
    // Minimum 750 by 600; the maximum of 32000 sets no practical limit.
    Content->setMinimumSize(750, 600);
    Content->setMaximumSize(32000, 32000);
    setCentralWidget(Content);
    setWindowTitle(QStringLiteral("QuillonX - Starmere II"));
    // No close box: the frame offers minimise and maximise only.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::CustomizeWindowHint);
    // The design size, the same rectangle Content is registered with below.
    SetContentSize(1000, 762);
    // The locks must exist before the first row is built, since build hands every control to them.
    Locks = std::make_unique<FormLocks>(Content);

    // Rows name their container by string and lookup happens as each row is built, so a tab panel
    // or group box must come before any row inside it: TabPanel3 lies on page 1 of TabPanel2 and
    // is listed after it.
    const Row rows[] = {
        // Location contents panel.
        {C(TabPanel5), Kind::TabPanel, "", 0, 12, 5, 199, 212, L | T, "Location"},
        {C(LocationListBox), Kind::ListBox, "TabPanel5", 1, 24, 37, 174, 165, L | T, "", 0, 0, 1},
        // Information panel.
        {C(TabPanel1), Kind::TabPanel, "", 0, 219, 5, 567, 212, L | T | R, "Loc|Examine|Spynet|Exch|TBeam|Prices"},
        {C(RoomNameBevelButton), Kind::CaptionPlate, "TabPanel1", 1, 469, 191, 303, 18, L | T | R, "", Centred},
        {C(InfoBevelButton), Kind::CaptionPlate, "TabPanel1", 1, 323, 191, 146, 18, L | T, "", Centred},
        {C(PlayersBevelButton), Kind::CaptionPlate, "TabPanel1", 1, 230, 191, 93, 18, L | T, "", Centred},
        {C(LocationEditField), Kind::EditField, "TabPanel1", 1, 230, 37, 542, 148, L | T | R},
        {C(ExamineCanvas), Kind::Canvas, "TabPanel1", 2, 234, 68, 80, 96, L | T},
        {C(ExamineEditField), Kind::EditField, "TabPanel1", 2, 326, 68, 444, 133, L | T | R},
        {C(ExamineBevelButton), Kind::CaptionPlate, "TabPanel1", 2, 234, 39, 536, 20, L | T | R, "Examine ", Centred | Framed},
        {C(SpynetBevelButton), Kind::CaptionPlate, "TabPanel1", 3, 234, 39, 536, 20, L | T | R, "Spynet Report", Centred | Framed},
        {C(SpynetCanvas), Kind::Canvas, "TabPanel1", 3, 234, 68, 80, 96, L | T},
        {C(SpynetEditField), Kind::EditField, "TabPanel1", 3, 326, 68, 444, 134, L | T | R},
        {C(CommodCanvas), Kind::Canvas, "TabPanel1", 4, 230, 72, 100, 60, L | T},
        {C(ExchangeListBox), Kind::ListBox, "TabPanel1", 4, 506, 37, 268, 165, L | T | R, "", Heading, 0, 4, "40%"},
        {C(BuyPushButton), Kind::PushButton, "TabPanel1", 4, 230, 177, 63, 25, L | T, "Buy"},
        {C(SellPushButton), Kind::PushButton, "TabPanel1", 4, 299, 177, 63, 25, L | T, "Sell"},
        {C(PricePushButton), Kind::PushButton, "TabPanel1", 4, 368, 177, 129, 25, L | T, "Update"},
        {C(CommodityStaticText), Kind::StaticText, "TabPanel1", 4, 335, 69, 162, 20, L | T, "", Centred | MultiLine | Bold | Underline},
        {C(SellStaticText), Kind::StaticText, "TabPanel1", 4, 335, 116, 162, 20, L | T, "", Centred | MultiLine},
        {C(BuyStaticText), Kind::StaticText, "TabPanel1", 4, 335, 138, 162, 20, L | T, "", Centred | MultiLine},
        {C(StockStaticText), Kind::StaticText, "TabPanel1", 4, 335, 90, 162, 20, L | T, "", Centred},
        {C(ExchangeNameBevelButton), Kind::CaptionPlate, "TabPanel1", 4, 228, 35, 277, 20, L | T, "", FlushLeft | Framed},
        {C(BasePriceStaticText), Kind::StaticText, "TabPanel1", 4, 230, 136, 100, 22, L | T, "", Centred | MultiLine},
        {C(TightBeamCanvas), Kind::Canvas, "TabPanel1", 5, 234, 68, 80, 96, L | T},
        {C(TightBeamEditField), Kind::EditField, "TabPanel1", 5, 326, 68, 444, 134, L | T | R},
        {C(TightBeamBevelButton), Kind::CaptionPlate, "TabPanel1", 5, 234, 39, 536, 20, L | T | R, "Tight Beam Comms", Centred | Framed},
        {C(EndTBPushButton), Kind::PushButton, "TabPanel1", 5, 234, 173, 80, 27, L | T, "End TB"},
        {C(PriceCheckListBox), Kind::ListBox, "TabPanel1", 6, 379, 37, 393, 165, L | T | R, "", Heading, 0, 5, "25%,20%"},
        {C(PremPricesPushButton), Kind::PushButton, "TabPanel1", 6, 229, 177, 139, 25, L | T, "Premium Prices"},
        {C(StaticText1), Kind::StaticText, "TabPanel1", 6, 229, 36, 135, 20, L | T, "Display"},
        {C(StaticText2), Kind::StaticText, "TabPanel1", 6, 229, 80, 135, 20, L | T, "Group"},
        {C(StaticText3), Kind::StaticText, "TabPanel1", 6, 229, 126, 135, 20, L | T, "Commodity"},
        {C(PremDisplayPopupMenu), Kind::PopupMenu, "TabPanel1", 6, 229, 57, 135, 20, L | T, "Both|Sell Only|Buy Only"},
        {C(PremGroupPopupMenu), Kind::PopupMenu, "TabPanel1", 6, 229, 101, 135, 20, L | T,
         "Agricultural|Resource|Industrial|Technical|Biological|Leisure"},
        {C(PremCommodComboBox), Kind::ComboBox, "TabPanel1", 6, 230, 149, 135, 20, L | T},
        // Movement group.
        {C(MovementGroupBox), Kind::GroupBox, "", 0, 801, 559, 184, 165, R | B, "Movement"},
        {C(NorthwestBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 848, 590, 28, 28, L | T, "", 0, 0, 0, "", &MainWin::northwest},
        {C(NorthBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 879, 590, 28, 28, L | T, "", 0, 0, 0, "", &MainWin::north},
        {C(NortheastBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 909, 590, 28, 28, L | T, "", 0, 0, 0, "", &MainWin::northeast},
        {C(WestBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 848, 621, 28, 28, L | T, "", 0, 0, 0, "", &MainWin::west},
        {C(BoardBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 879, 621, 28, 28, L | T, "B", Bold, 14},
        {C(EastBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 910, 621, 28, 28, L | T, "", 0, 0, 0, "", &MainWin::east},
        {C(SouthwestBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 848, 652, 28, 28, L | T, "", 0, 0, 0, "", &MainWin::southwest},
        {C(SouthBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 879, 652, 28, 28, L | T, "", 0, 0, 0, "", &MainWin::south},
        {C(SoutheastBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 909, 652, 28, 28, L | T, "", 0, 0, 0, "", &MainWin::southeast},
        {C(CommandBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 848, 683, 89, 25, L | T, "COMMAND"},
        {C(UpBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 812, 590, 30, 59, L | T, "UP"},
        {C(DownBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 943, 590, 30, 59, L | T, "DN"},
        {C(InBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 812, 653, 30, 56, L | T, "IN"},
        {C(OutBevelButton), Kind::MoveButton, "MovementGroupBox", 0, 943, 652, 30, 57, L | T, "OUT"},
        // Players and friends panel.
        {C(TabPanel4), Kind::TabPanel, "", 0, 802, 227, 184, 317, T | R | B, "Players|Friends"},
        {C(PlayerListBox), Kind::ListBox, "TabPanel4", 1, 818, 263, 151, 260, T | R | B, "", 0, 0, 1},
        {C(FriendsListBox), Kind::ListBox, "TabPanel4", 2, 818, 263, 151, 264, T | R | B, "", 0, 0, 1},
        // Main tab panel.
        {C(TabPanel2), Kind::TabPanel, "", 0, 14, 225, 776, 499, L | T | R | B, "Main|Map|Story|Scrollback"},
        {C(InputEditField), Kind::InputLine, "TabPanel2", 1, 224, 685, 550, 23, L | R | B},
        {C(ScrollbackEditField), Kind::EditField, "TabPanel2", 4, 26, 258, 750, 451, L | T | R | B},
        {C(StoryEditField), Kind::EditField, "TabPanel2", 3, 26, 258, 750, 451, L | T | R | B},
        {C(InfraListBox), Kind::ListBox, "TabPanel2", 2, 24, 258, 186, 301, L | T | B, "", 0, 0, 1},
        {C(MainMapCanvas), Kind::Canvas, "TabPanel2", 2, 224, 258, 530, 433, L | T | R | B},
        {C(SubEditField), Kind::EditField, "TabPanel2", 2, 24, 571, 186, 141, L | B, "", NoFocusRing},
        {C(ScrollBar1), Kind::HScrollBar, "TabPanel2", 2, 222, 696, 535, 15, L | R | B},
        {C(ScrollBar2), Kind::VScrollBar, "TabPanel2", 2, 759, 256, 15, 435, T | R | B},
        {C(MainEditField), Kind::EditField, "TabPanel2", 1, 224, 275, 550, 403, L | T | R | B, "", NoFocusRing},
        // Stats panel.
        {C(TabPanel3), Kind::TabPanel, "TabPanel2", 1, 23, 255, 188, 453, L | T | B, "Score|Spaceship"},
        {C(PlayerCanvas), Kind::Canvas, "TabPanel3", 1, 74, 295, 80, 96, L | T},
        {C(AvatarStatsListBox), Kind::ListBox, "TabPanel3", 1, 33, 447, 162, 147, L | T, "", NoScrollBar | NoFocusRing | LabelsFirst, 0, 2},
        {C(RankStaticText), Kind::StaticText, "TabPanel3", 1, 37, 424, 156, 25, L | T, "Rank", Framed, 16},
        {C(NameStaticText), Kind::StaticText, "TabPanel3", 1, 37, 398, 156, 25, L | T, "Name", Bold, 16},
        {C(StaminaGroupBox), Kind::GroupBox, "TabPanel3", 1, 32, 606, 166, 50, L | T, "Stamina"},
        {C(StaminaProgressBar), Kind::ProgressBar, "StaminaGroupBox", 0, 42, 631, 151, 15, L | T},
        {C(ShipCanvas), Kind::Canvas, "TabPanel3", 2, 42, 293, 148, 96, L | T},
        {C(Placard1), Kind::Placard, "TabPanel3", 2, 40, 399, 148, 20, L | T},
        {C(ShipTypeStaticText), Kind::StaticText, "TabPanel3", 2, 35, 423, 165, 30, L | T, "Ship Type", Bold | Framed, 16},
        {C(FuelGroupBox), Kind::GroupBox, "TabPanel3", 2, 31, 623, 169, 46, L | T, "Fuel"},
        {C(FuelProgressBar), Kind::ProgressBar, "TabPanel3", 2, 39, 647, 155, 15, L | T},
        {C(ShipStatsListBox), Kind::ListBox, "TabPanel3", 2, 31, 454, 170, 162, L | T, "", NoFocusRing | LabelsFirst, 0, 2},
    };
    // The ten console lights: one name, told apart by index, lying on Placard1.
    Twinkle.clear();
    // The index argument is ignored; every slot appends to Twinkle, so its order is the build
    // order, and the clear above keeps it at ten lights.
    auto light = [this](int) { return Slot([this](QWidget *w) { Twinkle.append(qobject_cast<RectangleShape *>(w)); }); };
    // Ten-pixel squares 14 apart from x 45: light 0 spans 45 to 55 and light 9 spans 171 to 181,
    // all inside Placard1's 40 to 188. Built after the rows, they lie on top of the placard.
    const Row lights[] = {
        {light(0), "Twinkle", Kind::Light, "TabPanel3", 2, 45 + 14 * 0, 404, 10, 10, L | T},
        {light(1), "Twinkle", Kind::Light, "TabPanel3", 2, 45 + 14 * 1, 404, 10, 10, L | T},
        {light(2), "Twinkle", Kind::Light, "TabPanel3", 2, 45 + 14 * 2, 404, 10, 10, L | T},
        {light(3), "Twinkle", Kind::Light, "TabPanel3", 2, 45 + 14 * 3, 404, 10, 10, L | T},
        {light(4), "Twinkle", Kind::Light, "TabPanel3", 2, 45 + 14 * 4, 404, 10, 10, L | T},
        {light(5), "Twinkle", Kind::Light, "TabPanel3", 2, 45 + 14 * 5, 404, 10, 10, L | T},
        {light(6), "Twinkle", Kind::Light, "TabPanel3", 2, 45 + 14 * 6, 404, 10, 10, L | T},
        {light(7), "Twinkle", Kind::Light, "TabPanel3", 2, 45 + 14 * 7, 404, 10, 10, L | T},
        {light(8), "Twinkle", Kind::Light, "TabPanel3", 2, 45 + 14 * 8, 404, 10, 10, L | T},
        {light(9), "Twinkle", Kind::Light, "TabPanel3", 2, 45 + 14 * 9, 404, 10, 10, L | T},
    };
    // Built last, after the timers are made, so these controls come last in creation and focus
    // order.
    const Row statusStrip[] = {
        {C(StatusBevelButton1), Kind::CaptionPlate, "", 0, 14, 730, 139, 25, L | B, "", Centred},
        {C(StatusBevelButton2), Kind::CaptionPlate, "", 0, 157, 730, 139, 25, L | B, "", Centred},
        {C(StatusBevelButton3), Kind::CaptionPlate, "", 0, 302, 730, 139, 25, L | B, "", Centred},
        {C(StatusBevelButton4), Kind::CaptionPlate, "", 0, 445, 730, 540, 25, L | R | B, "", Inset10},
        // Lies above the content area's top edge: never seen, never written.
        {C(PlanetStaticText), Kind::StaticText, "", 0, 871, -42, 114, 24, L | T, "", Centred | Bold, 16},
        // Mini map panel.
        {C(TabPanel6), Kind::TabPanel, "", 0, 799, 5, 192, 212, T | R, "Mini Map"},
        {C(LocMapCanvas), Kind::Canvas, "TabPanel6", 1, 806, 33, 176, 176, T | R},
    };

    // A container's widget with its rectangle in window coordinates, keyed by object name.
    struct Container { QWidget *widget; QRect form; };
    QHash<QString, Container> containers;
    // The empty name stands for Content itself, so rows with in "" lie directly on it.
    containers.insert(QString(), {Content, QRect(0, 0, 1000, 762)});
    auto build = [&](const Row &r) {
        const Container c = containers.value(QString::fromLatin1(r.in));
        QWidget *parent = c.widget;
        // A child of a tab panel goes on the page the row names, clamped into range: page 6 of
        // TabPanel1's six pages is index 5, and page 0 falls back to the first page.
        if (auto *tab = qobject_cast<QTabWidget *>(c.widget))
            parent = tab->widget(qBound(1, r.page, tab->count()) - 1);
        QWidget *w = Make(r, parent, this);
        // The member is set at once, before any later step reads it; the Slot asserts that the
        // kind matched the member's type.
        r.slot.set(w);
        const QRect form(r.left, r.top, r.width, r.height);
        // Only tab panels and group boxes become containers, under their own object name.
        if (r.kind == Kind::TabPanel || r.kind == Kind::GroupBox)
            containers.insert(QString::fromLatin1(r.name), {w, form});
        // The locks get the widget, the registered container (the tab panel itself, not its page)
        // and both rectangles in window coordinates.
        Locks->add(w, c.widget, form, c.form, r.locks);
    };

    for (const Row &r : rows)
        build(r);
    for (const Row &r : lights)
        build(r);

    // Controls without a place on the screen.
    auto makeTimer = [this](QTimer *&timer, const char *name, int ms) {
        timer = new QTimer(this);
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(ms);
        // Each timer starts single-shot and stopped; only TwinkleTimer is then switched to repeat
        // and started.
        timer->setSingleShot(true);
    };
    makeTimer(TwinkleTimer, "TwinkleTimer", 100);
    // Repeats every 100 ms, ten ticks a second, from the moment the form is built; the
    // console-lights option stops and restarts it.
    TwinkleTimer->setSingleShot(false);
    TwinkleTimer->start();   // runs from the moment it is made
    makeTimer(NumPadDelay, "NumPadDelay", 1500);
    makeTimer(VoteDelay, "VoteDelay", 1000);
    makeTimer(SoundTimer, "SoundTimer", 3000);
    for (const Row &r : statusStrip)
        build(r);
    makeTimer(CharsTimer, "CharsTimer", 20000);
    makeTimer(WaitTimer, "WaitTimer", 500);
    makeTimer(KeyTimer, "KeyTimer", 50);

    // Runs after every control exists, so FitCaptions sees the full tree under Content.
    FitCaptions(Content);
    // Bound last, once every member the handlers use has been set.
    BindFormEvents();
}

#undef C
