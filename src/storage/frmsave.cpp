#include "storage/frmsave.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "platform/database.h"
#include "platform/error.h"
#include "shared/numtext.h"
#include "shared/program.h"
#include "storage/page_sql.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmSave::frmSave(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frmSave", QStringLiteral("Save To Database"), 8, 5160, 2760);
  form.label(QStringLiteral("Name"), this, form.box(120, 60, 2400, 255));
  txtname = new QLineEdit(this);
  form.named(txtname, "txtname", form.box(120, 300, 3360, 315));
  txtname->setMaxLength(20);
  form.label(QStringLiteral("Description"), this, form.box(120, 720, 2400, 255));
  txtdesc = new QPlainTextEdit(this);
  form.named(txtdesc, "txtdesc", form.box(120, 960, 3360, 1560));
  txtdesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtdesc->setTabChangesFocus(true);
  cmdOk = form.button(QStringLiteral("Ok"), "cmdOk", form.box(3720, 300, 1215, 375));
  cmdCancel = form.button(QStringLiteral("Cancel"), "cmdCancel", form.box(3720, 840, 1215, 375));
  // Enter in the name box answers Ok; the description box keeps Enter for its line breaks.
  cmdOk->setDefault(true);
  cmdCancel->setAutoDefault(false);
  Data1 = new platform::DataControl(QStringLiteral("Data1"), this);
  setTabOrder(txtname, txtdesc);
  setTabOrder(txtdesc, cmdOk);
  setTabOrder(cmdOk, cmdCancel);

  connect(txtname, &QLineEdit::textChanged, this, &frmSave::txtname_Change);
  connect(txtdesc, &QPlainTextEdit::textChanged, this, &frmSave::limitDescription);
  connect(cmdOk, &QPushButton::clicked, this, &frmSave::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSave::cmdCancel_Click);
}

void frmSave::load() {
  move(centred_on_screen(size()));
  update();
  cmdOk->setEnabled(false);
  Data1->DatabaseName = prog_.design.def_database;
  // An answer left from an earlier showing is never read as this one's.
  prog_.print.dlg_result = QStringLiteral("cancel");
  txtname->setFocus();
  prog_.ui.setMousePointer(platform::PointerNormal);
}

void frmSave::txtname_Change() {
  // A name of blanks only would be stored empty, and could never be opened.
  cmdOk->setEnabled(!trim_blanks(txtname->text()).isEmpty());
}

namespace {

// Characters as the database counts them: a pair of surrogates is one.
qsizetype characters(QStringView text) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) ++n;
  return n;
}

// The first `count` characters of the text, never half a pair.
QStringView first_characters(QStringView text, qsizetype count) {
  qsizetype i = 0;
  for (; i < text.size() && count > 0; ++i, --count)
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  return text.left(i);
}

}  // namespace

void frmSave::limitDescription() {
  const QString text = txtdesc->toPlainText();
  if (characters(text) <= kMaxDescription) {
    description_ = text;
    return;
  }
  // As a line box's length limit does: of what was just typed or pasted only as much as fits
  // is taken, and nothing that stood in the box before is dropped.
  qsizetype head = 0, tail = 0;
  while (head < description_.size() && head < text.size() && description_[head] == text[head]) ++head;
  while (tail < description_.size() - head && tail < text.size() - head &&
         description_[description_.size() - 1 - tail] == text[text.size() - 1 - tail])
    ++tail;
  if (head > 0 && text[head - 1].isHighSurrogate()) --head;
  if (tail > 0 && text[text.size() - tail].isLowSurrogate()) --tail;
  const QStringView before = QStringView(text).left(head), after = QStringView(text).right(tail);
  const QStringView typed = first_characters(QStringView(text).mid(head, text.size() - head - tail),
                                             kMaxDescription - characters(before) - characters(after));
  txtdesc->setPlainText(before.toString() + typed.toString() + after.toString());  // back here, within the limit
  QTextCursor cursor = txtdesc->textCursor();
  cursor.setPosition(static_cast<int>(head + typed.size()));
  txtdesc->setTextCursor(cursor);
}

void frmSave::cmdOk_Click() {
  if (!cmdOk->isEnabled()) return;
  const QString name = trim_blanks(txtname->text());
  bool taken = false;
  try {
    Data1->RecordSource = page_sql::kNameTaken;
    Data1->Parameters = {page_sql::pageType(prog_.print.cur_page_type), name};
    Data1->Refresh();
    taken = Data1->recordset().recordCount() > 0;
  } catch (const platform::RuntimeError &) {
    prog_.ui.msgBox(QStringLiteral("Database Open Failed"), platform::mb::OKOnly);
    return;
  }
  if (taken) {
    prog_.ui.msgBox(QStringLiteral("Name already exists, please choose another"), platform::mb::OKOnly);
    return;
  }
  prog_.print.page_name = name;
  prog_.print.page_desc = txtdesc->toPlainText();
  prog_.print.dlg_result = QStringLiteral("ok");
  accept();
}

void frmSave::cmdCancel_Click() {
  prog_.print.dlg_result = QStringLiteral("cancel");
  QDialog::reject();
}

void frmSave::reject() { cmdCancel_Click(); }
