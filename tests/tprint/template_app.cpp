#include "template_app.h"

#include "merge/frm_map_flds.h"
#include "merge/frm_merge_source.h"
#include "merge/frm_serial_source.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/database.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/printer/printer.h"
#include "platform/spin/spin_button.h"
#include "printing/frmprintsetup.h"
#include "shared/numtext.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace {
void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
void clickItem(QListWidget *list, int row) {
  QListWidgetItem *item = list->item(row);
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}
}  // namespace

TemplateApp::TemplateApp() {
  env.writeIni(fullIni());
  ok = start();
  if (!ok) return;
  // As Merge Template Mode leaves it.
  pg().cur_page_type = 2;
  main().menuItem(QStringLiteral("mnumdatasource"))->setEnabled(true);
  main().menuItem(QStringLiteral("mnusdatasource"))->setEnabled(true);
  main().menuItem(QStringLiteral("mnuTempPrintSetup"))->setEnabled(true);
}

double TemplateApp::x0() const { return val(main().List3->item(0)->text().mid(7, 7)); }
double TemplateApp::y0() const { return val(main().List3->item(0)->text().mid(14, 7)); }

platform::BarCode &TemplateApp::barcode(const QString &tag, int type, const QString &text, double left, double top) {
  design_globals &dg = prog->design;
  platform::BarCode &b = main().BarCode1.load(dg.next_barcode++);
  b.setBarCodeType(type);
  b.setText(text);
  b.setTag(tag);
  main().setObjLeft(b, left);
  main().setObjTop(b, top);
  b.show();
  pg().fields_dirty = true;
  return b;
}

platform::XLabel &TemplateApp::text(const QString &tag, const QString &caption, double left, double top, double width,
                                    double height) {
  design_globals &dg = prog->design;
  platform::XLabel &t = main().text1.load(dg.next_text++);
  t.setCaption(caption);
  t.setTag(tag);
  main().setObjLeft(t, left);
  main().setObjTop(t, top);
  main().setObjWidth(t, width);
  main().setObjHeight(t, height);
  t.show();
  pg().fields_dirty = true;
  return t;
}

QString TemplateApp::writeMergeFile(const QString &name, const QString &header, const QStringList &records) const {
  const QString path = env.path(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(header.toLatin1() + "\r\n");
  for (const QString &r : records) f.write(r.toLatin1() + "\r\n");
  return path;
}

void TemplateApp::answerMergeFile(const QString &path) {
  ui.onModal(QStringLiteral("frm_merge_source"), [path](QDialog &d) {
    auto &m = static_cast<frm_merge_source &>(d);
    click(m.opt_file);
    m.txt_filename->setText(path);
    m.txt_sep_char->clear();
    QTest::keyClicks(m.txt_sep_char, QStringLiteral(","));
    click(m.cmd_ok);
  });
}

void TemplateApp::answerMergeTable(const QString &database, const QString &table) {
  ui.onModal(QStringLiteral("frm_merge_source"), [database, table](QDialog &d) {
    auto &m = static_cast<frm_merge_source &>(d);
    click(m.opt_table);
    m.txt_filename->setText(database);
    m.txt_tabname->setText(table);
    click(m.cmd_ok);
  });
}

void TemplateApp::answerMapping() {
  ui.onModal(QStringLiteral("frm_map_flds"), [](QDialog &d) {
    auto &m = static_cast<frm_map_flds &>(d);
    for (int k = 0; k < m.lst_tmp_fields->count(); ++k) {
      const QString name = m.lst_tmp_fields->item(k)->text();
      if (name.contains(QStringLiteral(" : "))) continue;
      const QList<QListWidgetItem *> data = m.lst_data_fields->findItems(name, Qt::MatchExactly);
      if (data.isEmpty()) continue;
      clickItem(m.lst_tmp_fields, k);
      clickItem(m.lst_data_fields, m.lst_data_fields->row(data[0]));
      click(m.cmdMap);
    }
    // A click on an entry runs the OK rule when everything was mapped before.
    if (m.lst_tmp_fields->count() > 0) clickItem(m.lst_tmp_fields, 0);
    click(m.cmdOk);
  });
}

void TemplateApp::answerSerialManual(int start, int count, const QString &prefix, const QString &suffix) {
  ui.onModal(QStringLiteral("frm_serial_source"), [=](QDialog &d) {
    auto &s = static_cast<frm_serial_source &>(d);
    click(s.opt_file);
    s.txtStartValue->setText(QString::number(start));
    s.txtCount->setText(QString::number(count));
    s.txtPrefix->setText(prefix);
    s.txtSuffix->setText(suffix);
    click(s.cmd_ok);
  });
}

void TemplateApp::answerSerialCounter(const QString &name, int count) {
  ui.onModal(QStringLiteral("frm_serial_source"), [=](QDialog &d) {
    auto &s = static_cast<frm_serial_source &>(d);
    click(s.opt_table);
    s.cmbSerial->setCurrentIndex(s.cmbSerial->findText(name));
    s.txtCount->setText(QString::number(count));
    click(s.cmd_ok);
  });
}

void TemplateApp::setUp(int copies, int startLabel) {
  ui.onModal(QStringLiteral("frmPrintSetup"), [=](QDialog &d) {
    auto &f = static_cast<frmPrintSetup &>(d);
    for (int i = 1; i < copies; ++i) QTest::mouseClick(f.spinbutton1->upArrow(), Qt::LeftButton);
    for (int i = 1; i < startLabel; ++i) QTest::mouseClick(f.Spinbutton2->upArrow(), Qt::LeftButton);
    click(f.cmdOK);
  });
  main().menuItem(QStringLiteral("mnuTempPrintSetup"))->trigger();
}

void TemplateApp::answerPrinter(const QString &pdf) {
  ui.commonDialogAnswers << [pdf](platform::CommonDialog &c, int action) {
    if (action != platform::CommonDialog::ShowPrinter) return false;
    if (!pdf.isEmpty()) c.printer->dialogPrinter()->setOutputFileName(pdf);
    return true;
  };
}

void TemplateApp::addCounter(const QString &name, const QVariant &start) const {
  platform::Database::open(env.databasePath())
      ->execute(QStringLiteral("INSERT INTO serial_tags (name, description, start) VALUES (?, '', ?)"), {name, start});
}

QVariant TemplateApp::counterStart(const QString &name) const {
  return platform::Database::open(env.databasePath())
      ->openRecordset(QStringLiteral("SELECT start FROM serial_tags WHERE name = ?"), {name})
      .field(QStringLiteral("start"));
}

void TemplateApp::filePrint() { main().menuItem(QStringLiteral("mnuprint"))->trigger(); }
