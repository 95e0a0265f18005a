/*
 * Builds the main window of a page designer for barcodes, texts, pictures, lines and shapes, and
 * runs its start-up. The constructor makes frames, tools, work area, status bar, hidden controls
 * and menus in dependency order, since later builders use the pointers that earlier ones set.
 * load() then shows the window, sizes the page area and runs the settings and layout steps through
 * loadStep. From there control arrives through Qt signals and through eventFilter, which sees the
 * events of the whole application. Design sizes are in twips and pass through twipsX and twipsY.
 */
#include "app/wysiwyg.h"

#include "app/about.h"
#include "app/busy.h"
#include "app/handles.h"
#include "app/line_palette.h"
#include "app/page_surface.h"
#include "app/pictures.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/rotext.h"
#include "platform/controls/xlabel.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "shared/numtext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

using platform::ElasticFrame;
using platform::PictureButton;

// Rounds to the nearest pixel instead of cutting off. At 15 twips per pixel (96 dpi), 435 twips
// give 29 pixels and 550 give 36.67, so 37. The two directions are separate because the screen's
// horizontal and vertical resolution may differ.
int twipsX(const Program &p, double twips) { return qRound(twips / p.ui.twipsPerPixelX()); }
int twipsY(const Program &p, double twips) { return qRound(twips / p.ui.twipsPerPixelY()); }

// The object arrays get factories that receive an element index and a template pointer. Line1 and
// Shape1 copy the template when there is one and otherwise start from a default object, so a null
// template is a normal case. The factories capture this, so the arrays must not outlive or be
// moved away from the window.
wysiwyg::wysiwyg(Program &program)
    : prog(program),
      dg(program.design),
      pg(program.print),
      BarCode1(QStringLiteral("BarCode1"), [this](int i, const platform::BarCode *t) { return makeBarcode(i, t); }),
      text1(QStringLiteral("text1"), [this](int i, const platform::XLabel *t) { return makeText(i, t); }),
      mhpicture1(QStringLiteral("mhpicture1"),
                 [this](int i, const platform::ImageBox *t) { return makePicture(i, t); }),
      Line1(QStringLiteral("Line1"),
            [](int, const LineObject *t) { return std::make_unique<LineObject>(t ? *t : LineObject{}); }),
      Shape1(QStringLiteral("Shape1"),
             [](int, const ShapeObject *t) { return std::make_unique<ShapeObject>(t ? *t : ShapeObject{}); }),
      Handles(QStringLiteral("Handles"), [this](int i, const HandleBox *t) { return makeHandle(i, t); }) {
  prog.main = this;
  setObjectName(QStringLiteral("wysiwyg"));
  setWindowTitle(QStringLiteral("Zorbel Version 5.0"));
  setWindowIcon(programIcon());
  // Fixed single border, no control box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // 572 by 389 pixels at 15 twips per pixel; this size holds only until load() maximizes the
  // window.
  resize(twipsX(prog, 8580), twipsY(prog, 5835));
  // The order matters: buildFrames makes the parents for the palette, work area and status bar,
  // and menuItem() finds nothing before buildMenus has filled items_. The application-wide filter
  // comes last because eventFilter reads labeltype, which is not set until buildWorkArea has run.
  buildFrames();
  buildPalette();
  buildWorkArea();
  buildStatusBar();
  buildHidden();
  buildObjects();
  buildMenus();
  connectTools();
  setup_merge_data();
  connectClipboards();
  connectMaintenance();
  // Key preview: the window sees every key before the focused control.
  qApp->installEventFilter(this);
}

wysiwyg::~wysiwyg() {
  // Cleared only while it still points here, so that destroying this window cannot wipe out the
  // registration of another one.
  if (prog.main == this) prog.main = nullptr;
}

// Stacks three bands: VSElastic1 on top, a middle row with VSElastic2 at the left and VSElastic4
// beside it, and VSElastic3 at the bottom. The outer bars have one fixed dimension each, so the
// work area takes up every change of the window's size.
void wysiwyg::buildFrames() {
  auto *client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);
  VSElastic1 = new ElasticFrame(QStringLiteral("VSElastic1"), client);
  VSElastic2 = new ElasticFrame(QStringLiteral("VSElastic2"), client);
  VSElastic4 = new ElasticFrame(QStringLiteral("VSElastic4"), client);
  VSElastic3 = new ElasticFrame(QStringLiteral("VSElastic3"), client);
  for (ElasticFrame *f : {VSElastic1, VSElastic2, VSElastic3}) f->setFrameShape(QFrame::Panel);
  VSElastic1->setFixedHeight(twipsY(prog, 435));
  VSElastic2->setFixedWidth(twipsX(prog, 1365));
  VSElastic3->setFixedHeight(twipsY(prog, 435));

  auto *column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(VSElastic1);
  auto *middle = new QHBoxLayout;
  middle->setSpacing(0);
  middle->addWidget(VSElastic2);
  // The stretch factor of 1 here, and again where the row joins the column, sends all spare width
  // and height to VSElastic4.
  middle->addWidget(VSElastic4, 1);
  column->addLayout(middle, 1);
  column->addWidget(VSElastic3);

  // Changes a copy of the label's own palette, so the colours other than the text colour stay as
  // they were.
  const auto darkBlue = [](QLabel *l) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    l->setPalette(pal);
  };
  // Both labels are placed by hand, not by a layout. The first ends at 1440 + 3800 = 5240 twips
  // and the second starts at 5340, which leaves a gap of 100 twips.
  lblbarcodecode = new QLabel(VSElastic1);
  lblbarcodecode->setObjectName(QStringLiteral("lblbarcodecode"));
  lblbarcodecode->setGeometry(twipsX(prog, 1440), 0, twipsX(prog, 3800), twipsY(prog, 435));
  lblbarcodetype = new QLabel(VSElastic1);
  lblbarcodetype->setObjectName(QStringLiteral("lblbarcodetype"));
  lblbarcodetype->setGeometry(twipsX(prog, 5340), 0, twipsX(prog, 3200), twipsY(prog, 435));
  darkBlue(lblbarcodecode);
  darkBlue(lblbarcodetype);

  // The tools put their hint into the status text on mouse movement; moving over the surrounding
  // frames is what takes it away again.
  for (ElasticFrame *f : {VSElastic1, VSElastic2, VSElastic4})
    connect(f, &ElasticFrame::MouseMove, this, [this] { setStatusText(QString()); });
}

void wysiwyg::buildPalette() {
  struct Tool {
    // Address of the window's member pointer, so the loop can store each new button in its own
    // member.
    PictureButton **button;
    const char *name;
    const char *hint;
    bool latching;
  };
  const Tool tools[] = {
      {&cmdpoint, "cmdpoint", " Selector Tool", true},
      {&cmdclearpage, "cmdclearpage", " Clear Page Tool", false},
      {&cmdbarcode, "cmdbarcode", " Add Barcode Tool", false},
      {&cmdtext, "cmdtext", " Add Text Tool", false},
      {&cmdlinetool, "cmdlinetool", " Add Line Tool", false},
      {&cmdshape, "cmdshape", " Add Shape Tool", false},
      {&cmdpicture, "cmdpicture", " Add Picture Tool", false},
      {&cmderase, "cmderase", " Erase/Delete Tool", true},
      {&cmdprint, "cmdprint", " Print Page", false},
      {&cmdsave, "cmdsave", " Save Page Tool", false},
      {&cmdbringfront, "cmdbringfront", " Bring to front", false},
      {&cmdsendback, "cmdsendback", " Send to Back", false},
  };
  // Width and height are rounded once and then multiplied, so the buttons meet without gaps or
  // overlaps; rounding each position separately could leave a pixel between them.
  const int w = twipsX(prog, 645), h = twipsY(prog, 550);
  const int left = twipsX(prog, 30), top = twipsY(prog, 60);
  int i = 0;
  for (const Tool &t : tools) {
    const QString name = QString::fromLatin1(t.name);
    auto *b = new PictureButton(name, toolPicture(name), t.latching, VSElastic2);
    // Two columns, filled row by row. For cmderase, i = 7 gives column 1 and row 3: at 15 twips
    // per pixel w = 43, h = 37, left = 2 and top = 4, so it sits at x = 45, y = 115. Inserting a
    // row in the table shifts all buttons after it.
    b->setGeometry(left + (i % 2) * w, top + (i / 2) * h, w, h);
    const QString hint = QString::fromLatin1(t.hint);
    // The leading blank in the table is meant for the status bar only, so the tooltip drops it.
    b->setToolTip(hint.trimmed());
    // The hint is captured by value because the local string is gone when the mouse moves later.
    connect(b, &PictureButton::MouseMove, this, [this, hint] { setStatusText(hint); });
    *t.button = b;
    ++i;
  }
  VSElastic13 = new LinePalette(prog.ui, VSElastic2);
  VSElastic13->setGeometry(0, twipsY(prog, 3660), twipsX(prog, 1365), twipsY(prog, 855));
}

void wysiwyg::buildWorkArea() {
  labeltype = new QComboBox(VSElastic4);
  labeltype->setObjectName(QStringLiteral("labeltype"));
  labeltype->setEditable(true);
  // Typed text is used as it stands in the edit field; without this policy Enter could add it to
  // the list as a new entry.
  labeltype->setInsertPolicy(QComboBox::NoInsert);
  // A saved page keeps the entry in a column of 38 characters, the length of every entry.
  labeltype->lineEdit()->setMaxLength(38);
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::TypeWriter);
  courier.setPointSizeF(8.25);
  labeltype->setFont(courier);
  labeltype->setGeometry(twipsX(prog, 150), twipsY(prog, 90), twipsX(prog, 4815), twipsY(prog, 360));
  labeltype->lineEdit()->installEventFilter(this);
  // activated fires for a choice made by the user, not when code sets the current index.
  connect(labeltype, &QComboBox::activated, this, [this](int) { labeltype_Click(); });

  MhMDI1 = new ElasticFrame(QStringLiteral("MhMDI1"), VSElastic4);
  MhMDI1->setFrameShape(QFrame::NoFrame);
  // Only the position is set here; the size follows in sizePageWindow, once the work area has its
  // real extent.
  MhMDI1->move(twipsX(prog, 150), twipsY(prog, 540));
  connect(MhMDI1, &ElasticFrame::MouseMove, this, [this] { setStatusText(QString()); });
  VBAScroll1 = new platform::PageScroller(QStringLiteral("VBAScroll1"), MhMDI1);
  auto *fill = new QVBoxLayout(MhMDI1);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(VBAScroll1);
  Picture1 = new PageSurface(prog.ui);
  VBAScroll1->setPage(Picture1);
}

void wysiwyg::buildStatusBar() {
  struct PanelDef {
    ElasticFrame **panel;
    const char *name;
    int width;
    const char *text;
  };
  // Left to right at the right end of the bar.
  const PanelDef panels[] = {{&VSElastic7, "VSElastic7", 1695, "Page = 8.5 x 11.0"},
                             {&VSElastic9, "VSElastic9", 1695, "Label Type = "},
                             {&VSElastic6, "VSElastic6", 1845, "Number of Labels = "},
                             {&VSElastic5, "VSElastic5", 2055, "X=0.25 Y=0.25"}};
  auto *row = new QHBoxLayout(VSElastic3);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The stretch comes before the panels and takes the free width, which pushes them to the right
  // end.
  row->addStretch(1);
  for (const PanelDef &d : panels) {
    auto *p = new ElasticFrame(QString::fromLatin1(d.name), VSElastic3);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setMinimumWidth(twipsX(prog, d.width));
    // With a fixed policy the layout neither stretches nor squeezes a panel: it keeps the width of
    // its size hint, but no less than the minimum set above.
    p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    p->setCaption(QString::fromLatin1(d.text));
    row->addWidget(p);
    *d.panel = p;
  }
}

// Creates controls that work without being seen. Widgets inside VSElastic12 stay invisible because
// Qt shows no child of a hidden parent, yet they still hold their contents. The data controls have
// the window as parent and are deleted with it.
void wysiwyg::buildHidden() {
  VSElastic12 = new ElasticFrame(QStringLiteral("VSElastic12"), this);
  VSElastic12->hide();
  const auto data = [this](const char *name, const char *source) {
    auto *d = new platform::DataControl(QString::fromLatin1(name), this);
    d->RecordSource = QString::fromLatin1(source);
    return d;
  };
  Data1 = data("Data1", "LABEL_TYPES");
  Data2 = data("Data2", "save_page");
  Data3 = data("Data3", "save_barcode");
  Data4 = data("Data4", "save_text");
  Data5 = data("Data5", "PICTURE_DATA");
  Data6 = data("Data6", "save_lines");
  Datamerge = data("Datamerge", "");
  dataserial = data("dataserial", "");
  List3 = new QListWidget(VSElastic12);
  List3->setObjectName(QStringLiteral("List3"));
  barcodecode = new QLineEdit(VSElastic12);
  barcodecode->setObjectName(QStringLiteral("barcodecode"));
}

// Builds the menu bar from one table, read from top to bottom. A row with a menu name opens a menu
// and the rows after it go into that menu, so the first row must be such a row: until then current
// is null. Names must be unique, since a repeated one would replace the earlier entry in items_ or
// menus_.
void wysiwyg::buildMenus() {
  struct Item {
    const char *menu;  // non-null starts a new menu: name, then the caption in `caption`
    const char *name;
    const char *caption;
    QKeyCombination key;
    const char *state;  // "d" disabled, "c" checked, "h" hidden
  };
  const QKeyCombination none{};
  const Item items[] = {
      {"mnufile", nullptr, "&File", none, ""},
      {nullptr, "mnunew", "&New", none, ""},
      {nullptr, "mnuopen", "&Open", none, ""},
      {nullptr, "mnusave", "&Save", none, ""},
      {nullptr, "mnusaveas", "Save &As", none, ""},
      {nullptr, "sep3", "-", none, ""},
      {nullptr, "mnudesign", "&Design Mode", none, "c"},
      {nullptr, "mnutemplate1", "Merge &Template Mode", none, ""},
      {nullptr, "mnumdatasource", "Merge &Data Source", none, "d"},
      {nullptr, "mnusdatasource", "S&erial Data Source", none, "d"},
      {nullptr, "mnuTempPrintSetup", "Template Print Set&up", none, "d"},
      {nullptr, "sep22", "-", none, ""},
      {nullptr, "mnuprint", "&Print", none, ""},
      {nullptr, "mnuclearpage", "&Clear Page", none, ""},
      {nullptr, "mnusep", "-", none, ""},
      {nullptr, "mnuexit", "E&xit", none, ""},
      {"mnuedit", nullptr, "&Edit", none, ""},
      {nullptr, "mnucut", "C&ut to Internal Clipboard", Qt::CTRL | Qt::Key_C, ""},
      {nullptr, "mnucutwinclip", "Cut to Windows Clipboar&d", none, ""},
      {nullptr, "mnusep2", "-", none, ""},
      {nullptr, "mnucopy", "&Copy to Internal Clipboard", Qt::CTRL | Qt::Key_Insert, ""},
      {nullptr, "mnucopywinclip", "Copy to &Windows Clipboard", none, ""},
      {nullptr, "mnusep3", "-", none, ""},
      {nullptr, "mnupaste", "&Paste from Internal Clipboard", Qt::SHIFT | Qt::Key_Insert, "d"},
      {nullptr, "mnupastwinclip", "Paste from Windows &Clipboard", none, "d"},
      {nullptr, "mnusep5", "-", none, ""},
      {nullptr, "mnudelete", "&Delete", Qt::CTRL | Qt::Key_D, ""},
      {nullptr, "mnusep9", "-", none, ""},
      {nullptr, "mnuclearwclip", "Clear Windows Clipboard", none, "d"},
      {nullptr, "mnucleariclip", "Clear Internal Clipboard", none, "d"},
      {nullptr, "mnusep7", "-", none, ""},
      {nullptr, "mnucopyall", "Copy &First Label to all Labels", none, ""},
      {"mnuimport", nullptr, "&Maintenance", none, ""},
      {nullptr, "mnumodifyldb", "&Label Database", none, ""},
      {nullptr, "mnu_mnt_pagedb", "&Page Database", none, ""},
      {nullptr, "mnu_mnt_mrgdb", "&Merge Template Database", none, ""},
      {nullptr, "mnu_mnt_serial", "&Serial Tags", none, ""},
      {nullptr, "mnu_mnt_data", "&Data Tables", none, ""},
      {"mnuproperties", nullptr, "&Options", none, ""},
      {nullptr, "mnupageprop", "Page Properties", none, ""},
      {nullptr, "mnuprogdefaults", "Setup Program Defaults", none, ""},
      {nullptr, "mnudevide", "-", none, ""},
      {nullptr, "mnugidsettings", "&Grid Settings", none, ""},
      {nullptr, "mnushowgrid", "&Show Grid", none, "ch"},
      {"mnutools", nullptr, "&Tools", none, ""},
      {nullptr, "mnubarcode", "&Barcode", Qt::CTRL | Qt::Key_B, ""},
      {nullptr, "mnutext", "&Text", Qt::CTRL | Qt::Key_T, ""},
      {nullptr, "mnupicture", "&Picture", Qt::CTRL | Qt::Key_P, ""},
      {nullptr, "mnuselect", "Se&lect", QKeyCombination(Qt::Key_F4), "h"},
      {nullptr, "mnuline", "&Line ", Qt::CTRL | Qt::Key_L, ""},
      {nullptr, "mnushapes", "&Shapes", QKeyCombination(Qt::Key_F5), ""},
      {"mnuhelp", nullptr, "&Help", none, ""},
      {nullptr, "mnucontents", "&Contents", none, ""},
      {nullptr, "mnusearch", "&Search for help on", none, ""},
      {nullptr, "mnuabout", "&About ", none, ""},
  };
  QMenu *current = nullptr;
  for (const Item &it : items) {
    if (it.menu) {
      current = menuBar()->addMenu(QString::fromLatin1(it.caption));
      current->setObjectName(QString::fromLatin1(it.menu));
      // The action that stands for the menu in the bar gets the same name, but it is not put into
      // items_.
      current->menuAction()->setObjectName(QString::fromLatin1(it.menu));
      menus_[current->objectName()] = current;
      continue;
    }
    const QString caption = QString::fromLatin1(it.caption);
    // A caption of "-" makes a separator; it is named and registered like any other item, so code
    // can find it too.
    QAction *a = caption == QLatin1String("-") ? current->addSeparator() : current->addAction(caption);
    a->setObjectName(QString::fromLatin1(it.name));
    if (it.key != none) a->setShortcut(QKeySequence(it.key));
    const QByteArray state(it.state);
    // State letters can be combined: "ch" makes mnushowgrid checkable, checked and hidden at once.
    if (state.contains('c')) {
      a->setCheckable(true);
      a->setChecked(true);
    } else if (QByteArray(it.name) == "mnutemplate1") {
      // Checkable but starting unchecked, which no state letter expresses; mnudesign starts
      // checked through "c".
      a->setCheckable(true);
    }
    if (state.contains('d')) a->setEnabled(false);
    if (state.contains('h')) a->setVisible(false);
    items_[a->objectName()] = a;
  }
  // The names here must match the table exactly. For an unknown name menuItem returns nullptr, and
  // connect then makes no connection.
  connect(menuItem(QStringLiteral("mnuexit")), &QAction::triggered, this, &wysiwyg::mnuexit_Click);
  connect(menuItem(QStringLiteral("mnuabout")), &QAction::triggered, this, &wysiwyg::mnuabout_Click);
  connect(menuItem(QStringLiteral("mnupageprop")), &QAction::triggered, this, &wysiwyg::mnupageprop_Click);
  connect(menuItem(QStringLiteral("mnugidsettings")), &QAction::triggered, this, &wysiwyg::mnugidsettings_Click);
  connect(menuItem(QStringLiteral("mnuprogdefaults")), &QAction::triggered, this, &wysiwyg::mnuprogdefaults_Click);
  connect(menuItem(QStringLiteral("mnushowgrid")), &QAction::triggered, this, [this] {
    // The run time toggles nothing itself: the handler sets the check mark.
    QAction *a = menuItem(QStringLiteral("mnushowgrid"));
    // Qt has already flipped the mark of a checkable action when triggered arrives. Flipping it
    // back gives mnushowgrid_Click the state from before the click: a checked item that is clicked
    // arrives here unchecked and is checked again before the handler runs.
    a->setChecked(!a->isChecked());
    mnushowgrid_Click();
  });
}

// Finds items and separators, not the menus themselves: "mnufile" gives nullptr here and is found
// by menu(). Callers must expect nullptr for a name that is not in the table.
QAction *wysiwyg::menuItem(const QString &name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

QMenu *wysiwyg::menu(const QString &name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

void wysiwyg::setStatusText(const QString &text) { VSElastic3->setCaption(text); }
QString wysiwyg::statusText() const { return VSElastic3->caption(); }

void wysiwyg::sizePageWindow() {
  const double tx = prog.ui.twipsPerPixelX(), ty = prog.ui.twipsPerPixelY();
  // The margins are 600 twips in height and 400 in width. As MhMDI1 starts 540 down and 150
  // across, 60 remain below it and 250 to its right. At 15 twips per pixel, a work area 1000
  // pixels high gives a height of 960. The lower limit of 0 keeps a very small window from
  // producing a negative size.
  const int h = qMax(0, VSElastic4->height() - qRound(600 / ty));
  const int w = qMax(0, VSElastic4->width() - qRound(400 / tx));
  MhMDI1->resize(w, h);
}

// Each try runs the whole step from its beginning, so a step must cope with its own half-finished
// work. The caller is not told when the last try has failed too. Only platform::RuntimeError is
// caught; any other exception leaves load().
void wysiwyg::loadStep(const std::function<void()> &step) {
  // A step that keeps failing is given up after a few tries, so start-up goes on.
  constexpr int tries = 3;
  for (int attempt = 1; attempt <= tries; ++attempt) {
    try {
      step();
      return;
    } catch (const platform::RuntimeError &e) {
      prog.ui.msgBox(num_text(static_cast<int>(e.number())) + QLatin1Char(' ') + e.text(), platform::mb::OKOnly);
      // load() has set the hourglass; after a failure the pointer is normal again, also for the
      // steps that follow.
      prog.ui.setMousePointer(platform::PointerNormal);
    }
  }
}

// Shows the window before anything is measured, then runs the start-up steps in sequence. Each
// step has its own loadStep, so one that fails for good does not keep the later ones from running;
// they then work with whatever state it left.
void wysiwyg::load() {
  prog.ui.setMousePointer(platform::PointerHourglass);
  // Maximized also where no window manager does it.
  if (const QScreen *screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
  showMaximized();
  repaint();
  // Showing the main window may have covered the splash window, so it is brought to the front
  // again and painted at once, because the steps below run before control returns to the event
  // loop.
  if (prog.splash) {
    prog.splash->raise();
    prog.splash->activateWindow();
    prog.splash->repaint();
  }
  // Must follow showMaximized, since the layout gives VSElastic4 its final size only when the
  // window is shown.
  sizePageWindow();
  repaint();

  loadStep([this] { check_ini_file(); });
  loadStep([this] { get_ini_defaults(); });
  loadStep([this] { set_defaults(); });
  loadStep([this] { setup_screen(); });
  loadStep([this] {
    repaint();
    if (prog.splash) {
      prog.splash->close();
      // Deletion waits for the event loop, while the pointer is cleared at once, so later code
      // that tests prog.splash does not reach a closed window.
      prog.splash->deleteLater();
      prog.splash = nullptr;
    }
    repaint();
  });
  loadStep([this] { prog.ui.setMousePointer(platform::PointerNormal); });
}

bool wysiwyg::eventFilter(QObject *watched, QEvent *event) {
  // Comes first, so a refused event reaches neither the key preview nor the label type field.
  if (refused_while_busy(*this, watched, event)) return true;
  // The result is not used: a key that was previewed still goes on to the control it was meant
  // for.
  keyPreview(watched, event);
  if (watched == labeltype->lineEdit() && event->type() == QEvent::KeyPress) {
    const auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Both Enter keys are passed on as 13, the only code labeltype_KeyPress acts on. Returning
      // true consumes the key, so the combo box does not handle it as well.
      labeltype_KeyPress(13);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void wysiwyg::labeltype_Click() {
  // While the flag is set the list is being filled, and a selection must not lay out the page from
  // a half-loaded list.
  if (dg.labeltypes_loading) return;
  setup_screen();
  prog.ui.setMousePointer(platform::PointerNormal);
}

// The way in for a typed label type: Enter lays out the page as a choice from the list does, but
// without the loading check.
void wysiwyg::labeltype_KeyPress(int keyAscii) {
  if (keyAscii != 13) return;
  setup_screen();
  prog.ui.setMousePointer(platform::PointerNormal);
}

void wysiwyg::mnuexit_Click() {
  if (busy_depth) return;  // a save or an open is running
  // Leaving through the menu and closing the window both depend on may_end, so the user can keep
  // the program running either way.
  if (may_end()) prog.ui.endProgram();
}

// Ignoring the event leaves the window open; without that, Qt would go on to close it whatever the
// user answered.
void wysiwyg::closeEvent(QCloseEvent *event) {
  if (may_end())
    event->accept();
  else
    event->ignore();
}

void wysiwyg::mnuabout_Click() {
  // The dialog lives on the stack and is destroyed when this handler returns, so nothing may keep
  // a pointer to it.
  frmabout about(prog);
  about.load();
  prog.ui.showModal(about);
}
