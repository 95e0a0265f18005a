#include "dialogs/frmdefaults.h"

#include "app/label_stock.h"
#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/symbology.h"
#include "platform/database.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/shapes.h"
#include "platform/merge_source.h"
#include "platform/spin/mhspin.h"
#include "shared/numtext.h"
#include "shared/settings_limits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The tables every main database holds.
const char *const kMainTables[] = {"LABEL_TYPES",  "save_page",  "save_barcode", "save_text",
                                   "PICTURE_DATA", "save_lines", "save_shapes",  "serial_tags"};

// Runs statements that may fail and goes on with the next one, reporting nothing: a value a
// control cannot take leaves that control as it was.
const ErrorTrap kIgnore([](int32_t, const QString &) {});

QString word(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

QLineEdit *text_box(const DialogLayout &form, QWidget *tab, const char *name, const QString &label,
                    const TwipsBox &box) {
  DialogLayout::label(label, tab, form.box(box.left, box.top - 240, box.width, 240));
  auto *t = new QLineEdit(tab);
  DialogLayout::named(t, name, form.box(box));
  return t;
}

platform::MhSpin *spinner(const DialogLayout &form, QWidget *tab, const char *name, const QString &label, int step,
                          const TwipsBox &box) {
  auto *spin = new platform::MhSpin(QString::fromLatin1(name), tab);
  spin->setRange(1, 32767);
  spin->setIncrement(step);
  spin->setTag(label);
  spin->setGeometry(form.box(box));
  DialogLayout::label(label, tab, form.box(box.left, box.top - 240, box.width, 240));
  return spin;
}

QGroupBox *frame(const DialogLayout &form, QWidget *tab, const QString &caption, const TwipsBox &box) {
  auto *f = new QGroupBox(caption, tab);
  f->setGeometry(form.box(box));
  return f;
}

const QString kDatabaseLead = QStringLiteral("The default database must be an existing label database: ");

// The text of the main database check, or empty when `path` is an existing main database.
QString database_refusal(const QString &path) {
  QStringList tables;
  try {
    tables = platform::MergeDatabase(path).tableNames();
  } catch (const platform::RuntimeError &e) {
    if (e.number() == platform::err::DbFileNotFound) return kDatabaseLead + path + QStringLiteral(" was not found");
    return kDatabaseLead + path + QStringLiteral(" is not a database");
  }
  QStringList missing;
  for (const char *name : kMainTables) {
    const QString table = QString::fromLatin1(name);
    bool found = false;
    for (const QString &t : tables) found = found || t.compare(table, Qt::CaseInsensitive) == 0;
    if (!found) missing << table;
  }
  if (missing.isEmpty()) return {};
  return kDatabaseLead + path + QStringLiteral(" has no table ") + missing.join(QStringLiteral(", "));
}

// The text of the label type check against the label stock of the main database at `path`.
// A type that stock does not hold would select another stock at the next start; an empty one
// would make it offer to recreate the settings file. A database with no stock at all takes
// any type but an empty one.
QString label_type_refusal(const QString &type, const QString &path) {
  const bool blank = trim_blanks(type).isEmpty();
  bool stock = false;
  try {
    platform::Recordset rs = platform::Database::open(path)->openRecordset(QStringLiteral("LABEL_TYPES"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      const QString entry = label_stock_entry(rs);
      if (entry.isEmpty()) continue;
      if (!blank && entry.left(4) == type) return {};
      stock = true;
    }
  } catch (const platform::RuntimeError &e) {
    return kDatabaseLead + path + QStringLiteral(" has no readable label stock: ") + e.text();
  }
  if (stock) return QStringLiteral("The label type must be one of the label stock entries of the list");
  return blank ? QStringLiteral("The label type must not be empty") : QString();
}

bool same_file(const QString &a, const QString &b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace

frmdefaults::frmdefaults(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frmdefaults", QStringLiteral("Setup Defaults"), 7, 8250, 3915);

  VSIndexTab1 = new QTabWidget(this);
  form.named(VSIndexTab1, "VSIndexTab1", form.box(60, 60, 8130, 3240));
  pageTab_ = new QWidget;
  barcodeTab_ = new QWidget;
  fontTab_ = new QWidget;
  databaseTab_ = new QWidget;
  VSIndexTab1->addTab(pageTab_, QStringLiteral("Page Defaults"));
  VSIndexTab1->addTab(barcodeTab_, QStringLiteral("Barcode Defaults"));
  VSIndexTab1->addTab(fontTab_, QStringLiteral("Font Defaults"));
  VSIndexTab1->addTab(databaseTab_, QStringLiteral("Database Defaults"));

  // ---- Page Defaults ----
  QWidget *tab = pageTab_;
  DialogLayout::label(QStringLiteral("Label Type"), tab, form.box(120, 120, 1500, 240));
  Combo2 = new QComboBox(tab);
  form.named(Combo2, "Combo2", form.box(120, 360, 4815, 330));
  Combo2->setEditable(true);
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Combo2->setFont(prog_.main->labeltype->font());  // the fixed pitch that lines the columns up
  Text1 = text_box(form, tab, "Text1", QStringLiteral("Left Margin"), {120, 1080, 1200, 330});
  Text2 = text_box(form, tab, "Text2", QStringLiteral("Top Margin"), {1440, 1080, 1200, 330});
  Label1 =
      DialogLayout::label(QStringLiteral("Note: Margin values are added to windows default settings for your printer."),
                          tab, form.box(120, 1560, 3600, 780));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  paperFrame = frame(form, tab, QStringLiteral("Paper Type"), {5100, 60, 2760, 1140});
  optletter = form.option(QStringLiteral("8.5 x 11 Letter"), paperFrame, "optletter", form.box(120, 270, 2500, 270));
  optlegal = form.option(QStringLiteral("8.5 x 14 Legal"), paperFrame, "optlegal", form.box(120, 555, 2500, 270));
  optexecutive =
      form.option(QStringLiteral("7.25 x 10.5 Executive"), paperFrame, "optexecutive", form.box(120, 840, 2500, 270));
  optletter->setChecked(true);
  MhSpin2 = spinner(form, tab, "MhSpin2", QStringLiteral("Xcord"), 30, {5100, 1560, 1200, 330});
  MhSpin3 = spinner(form, tab, "MhSpin3", QStringLiteral("Ycord"), 30, {6420, 1560, 1200, 330});
  Check3D2 = new QCheckBox(QStringLiteral("Show Grid"), tab);
  form.named(Check3D2, "Check3D2", form.box(5100, 2040, 1500, 300));

  // ---- Barcode Defaults ----
  tab = barcodeTab_;
  DialogLayout::label(QStringLiteral("Barcode Type"), tab, form.box(120, 120, 1500, 240));
  Combo1 = new QComboBox(tab);
  form.named(Combo1, "Combo1", form.box(120, 360, 4815, 330));
  QGroupBox *density = frame(form, tab, QStringLiteral("Density"), {120, 840, 3000, 600});
  Option3D1 = form.option(QStringLiteral("Low"), density, "Option3D1", form.box(120, 270, 800, 255));
  Option3D2 = form.option(QStringLiteral("Medium"), density, "Option3D2", form.box(960, 270, 1000, 255));
  Option3D3 = form.option(QStringLiteral("High"), density, "Option3D3", form.box(2040, 270, 800, 255));
  QGroupBox *rotation = frame(form, tab, QStringLiteral("Rotation"), {3240, 840, 2640, 600});
  Option3D4 = form.option(QStringLiteral("Horizontal"), rotation, "Option3D4", form.box(120, 270, 1200, 255));
  Option3D5 = form.option(QStringLiteral("Vertical"), rotation, "Option3D5", form.box(1380, 270, 1100, 255));
  Text3 = text_box(form, tab, "Text3", QStringLiteral("Height"), {120, 1800, 1200, 330});
  MhSpin1 = spinner(form, tab, "MhSpin1", QStringLiteral("Bar Width"), 1, {1440, 1800, 1200, 330});
  Check3D1 = new QCheckBox(QStringLiteral("Use Checksums"), tab);
  form.named(Check3D1, "Check3D1", form.box(3240, 1815, 1800, 300));

  // ---- Font Defaults ----
  tab = fontTab_;
  Text5 = text_box(form, tab, "Text5", QStringLiteral("Font Name"), {120, 360, 5400, 1200});
  Command3D1 = new QPushButton(QStringLiteral("&Font..."), tab);
  form.named(Command3D1, "Command3D1", form.box(5700, 360, 1200, 390));

  // ---- Database Defaults ----
  tab = databaseTab_;
  Text4 = text_box(form, tab, "Text4", QStringLiteral("Default Database"), {120, 360, 6900, 330});
  Command3D2 = new QPushButton(QStringLiteral("..."), tab);
  form.named(Command3D2, "Command3D2", form.box(7080, 360, 400, 330));

  Command1 = form.button(QStringLiteral("&Save"), "Command1", form.box(5640, 3390, 1200, 390));
  Command2 = form.button(QStringLiteral("&Cancel"), "Command2", form.box(6960, 3390, 1200, 390));
  CMDialog1 = new platform::CommonDialog(prog_.ui, QStringLiteral("CMDialog1"), this);

  connect(Command3D1, &QPushButton::clicked, this, &frmdefaults::Command3D1_Click);
  connect(Command3D2, &QPushButton::clicked, this, &frmdefaults::Command3D2_Click);
  connect(Command1, &QPushButton::clicked, this, &frmdefaults::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmdefaults::Command2_Click);
}

void frmdefaults::load() {
  const design_globals &dg = prog_.design;
  const QComboBox &labeltype = *prog_.main->labeltype;
  move(centred_on_screen(size()));
  update();

  for (int i = 0; i < labeltype.count(); ++i) Combo2->addItem(labeltype.itemText(i));
  // Only a matching entry is shown: none leaves the box empty.
  Combo2->setCurrentIndex(-1);
  const QString wanted = trim_blanks(dg.def_labeltype).left(4);
  for (int i = 0; i < Combo2->count(); ++i)
    if (Combo2->itemText(i).left(4) == wanted) Combo2->setEditText(Combo2->itemText(i));

  ::fill_barcode_type(Combo1);
  const double type = val(dg.def_barcodetype);
  for (int i = 0; i < Combo1->count(); ++i)
    if (barcode_type_of_entry(Combo1->itemText(i)) == type) Combo1->setCurrentIndex(i);

  Text1->setText(dg.def_leftmargin);
  Text2->setText(dg.def_topmargin);

  Text5->setText(dg.def_textfont);
  kIgnore([&] { sample_.italic = to_boolean(dg.def_textitalic); });
  kIgnore([&] { sample_.bold = to_boolean(dg.def_textbold); });
  kIgnore([&] { sample_.underline = to_boolean(dg.def_textunderline); });
  const double size = val(dg.def_textsize);
  if (size > 0 && size < 32768) sample_.size = static_cast<float>(size);
  kIgnore([&] { sample_.color = to_long(val(dg.def_textforecolor)); });
  showSample();

  Text4->setText(dg.def_database);
  Text3->setText(dg.def_barheight);

  const double density = val(dg.def_bardensity);
  if (density == 1) Option3D1->setChecked(true);
  if (density == 2) Option3D2->setChecked(true);
  if (density == 3) Option3D3->setChecked(true);
  const double rotation = val(dg.def_barrotation);
  if (rotation == 0) Option3D4->setChecked(true);
  if (rotation == 1) Option3D5->setChecked(true);
  const double paper = val(dg.def_pagesize);
  if (paper == 2) optlegal->setChecked(true);
  if (paper == 3) optexecutive->setChecked(true);
  Check3D1->setChecked(val(dg.def_barchecksum) == 1);

  kIgnore([&] { MhSpin1->setValue(to_integer(val(dg.def_barwidth))); });
  MhSpin2->setValue(dg.grid_x);
  MhSpin3->setValue(dg.grid_y);
  Check3D2->setChecked(dg.grid_visible);
  prog_.ui.setMousePointer(platform::PointerNormal);
}

void frmdefaults::showSample() {
  QFont f = font();
  f.setPointSizeF(sample_.size);
  f.setBold(sample_.bold);
  f.setItalic(sample_.italic);
  f.setUnderline(sample_.underline);
  Text5->setFont(f);
  QPalette pal = Text5->palette();
  pal.setColor(QPalette::Text, platform::bgrColor(sample_.color));
  Text5->setPalette(pal);
}

void frmdefaults::Command3D1_Click() {
  platform::CommonDialog &d = *CMDialog1;
  // Preset from what the sample shows: the settings, or the choice made before.
  d.FontName = Text5->text();
  d.FontSize = sample_.size;
  d.FontBold = sample_.bold;
  d.FontItalic = sample_.italic;
  d.Color = sample_.color;
  d.Flags = 257;
  d.CancelError = false;
  bool chosen = false;
  kIgnore([&] { chosen = d.setAction(platform::CommonDialog::ShowFont); });
  if (!chosen) return;
  Text5->setText(d.FontName);
  sample_.italic = d.FontItalic;
  sample_.bold = d.FontBold;
  if (d.FontSize > 0) sample_.size = d.FontSize;
  sample_.color = d.Color;
  showSample();
  fontChosen_ = true;
}

void frmdefaults::Command3D2_Click() {
  platform::CommonDialog &d = *CMDialog1;
  d.Filter = QStringLiteral("DataBase (*.mdb)|*.mdb");
  d.FilterIndex = 1;
  d.Filename = Text4->text();
  d.CancelError = false;
  // An existing database is picked, never written: an open dialog, which asks nothing about
  // replacing the file.
  bool chosen = false;
  kIgnore([&] { chosen = d.setAction(platform::CommonDialog::ShowOpen); });
  if (chosen && !d.Filename.isEmpty()) Text4->setText(QFileInfo(d.Filename).absoluteFilePath());
}

bool frmdefaults::refuse(const QString &message, QWidget *tab, QWidget *control) {
  if (message.isEmpty()) return false;
  prog_.ui.msgBox(message, platform::mb::OKOnly);
  VSIndexTab1->setCurrentWidget(tab);
  control->setFocus();
  return true;
}

bool frmdefaults::refuses() {
  const QString database = database_refusal(Text4->text());
  if (database.isEmpty() && refuse(label_type_refusal(Combo2->currentText().left(4), Text4->text()), pageTab_, Combo2))
    return true;
  const QString paper = optlegal->isChecked()       ? QStringLiteral("2")
                        : optexecutive->isChecked() ? QStringLiteral("3")
                                                    : QStringLiteral("1");
  return refuse(settings_value_refusal(QStringLiteral("leftmargin"), Text1->text(), paper), pageTab_, Text1) ||
         refuse(settings_value_refusal(QStringLiteral("topmargin"), Text2->text(), paper), pageTab_, Text2) ||
         refuse(settings_value_refusal(QStringLiteral("barheight"), Text3->text()), barcodeTab_, Text3) ||
         refuse(database, databaseTab_, Text4);
}

void frmdefaults::Command1_Click() {
  if (refuses()) return;
  design_globals &dg = prog_.design;
  wysiwyg &main = *prog_.main;

  dg.def_labeltype = Combo2->currentText().left(4);
  for (int i = 0; i < main.labeltype->count(); ++i)
    if (main.labeltype->itemText(i).left(4) == dg.def_labeltype)
      main.labeltype->setEditText(main.labeltype->itemText(i));

  dg.def_leftmargin = Text1->text();
  dg.def_topmargin = Text2->text();
  dg.def_barheight = Text3->text();
  dg.def_textfont = Text5->text();
  dg.def_textitalic = word(sample_.italic);
  if (fontChosen_) {
    dg.def_textsize = num_text_single(sample_.size).trimmed();
    dg.def_textbold = word(sample_.bold);
    dg.def_textforecolor = QString::number(sample_.color);
  }
  const QString database = Text4->text();
  if (!same_file(database, dg.def_database)) {
    // Every later read and write goes to the new database, and the page on the screen is no
    // page of it: the next save asks for a name instead of replacing a page by its id there.
    for (platform::DataControl *d : {main.Data1, main.Data2, main.Data3, main.Data4, main.Data5, main.Data6})
      d->DatabaseName = database;
    prog_.print.page_new = -1;
  }
  dg.def_database = database;

  dg.def_barcodetype = Combo1->currentText().right(2);
  dg.def_barwidth = num_text(MhSpin1->value());
  dg.grid_x = static_cast<int16_t>(MhSpin2->value());
  dg.grid_y = static_cast<int16_t>(MhSpin3->value());
  dg.grid_visible = Check3D2->isChecked();
  if (Option3D1->isChecked()) dg.def_bardensity = QStringLiteral("1");
  if (Option3D2->isChecked()) dg.def_bardensity = QStringLiteral("2");
  if (Option3D3->isChecked()) dg.def_bardensity = QStringLiteral("3");
  dg.def_barchecksum = Check3D1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  if (Option3D4->isChecked()) dg.def_barrotation = QStringLiteral("0");
  if (Option3D5->isChecked()) dg.def_barrotation = QStringLiteral("1");
  dg.def_pagesize = optlegal->isChecked()       ? QStringLiteral("2")
                    : optexecutive->isChecked() ? QStringLiteral("3")
                                                : QStringLiteral("1");
  main.write_ini_defaults();
  dg.defaults_saved = true;
  accept();
}

void frmdefaults::Command2_Click() { QDialog::reject(); }

void frmdefaults::reject() { Command2_Click(); }
