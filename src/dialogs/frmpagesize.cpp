#include "dialogs/frmpagesize.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "platform/forms/frames.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

frmpagesize::frmpagesize(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frmpagesize", QStringLiteral("Page Size"), 7, 6465, 1485);

  Label1 = form.label(QStringLiteral("Please Select Page Size"), this, form.box(120, 120, 3000, 255));
  Label1->setObjectName(QStringLiteral("Label1"));
  optletter = form.option(QStringLiteral("8.5 X 11 Letter"), this, "optletter", form.box(120, 480, 1800, 300));
  optlegal = form.option(QStringLiteral("8.5 X 14 Legal"), this, "optlegal", form.box(2040, 480, 1800, 300));
  optexecutive =
      form.option(QStringLiteral("7.25 X  10.5 Executive"), this, "optexecutive", form.box(3960, 480, 2400, 300));
  optletter->setChecked(true);

  Command1 = form.button(QStringLiteral("&O.K."), "Command1", form.box(3960, 960, 1095, 375));
  Command2 = form.button(QStringLiteral("&Cancel"), "Command2", form.box(5160, 960, 1095, 375));
  Command1->setDefault(true);

  connect(Command1, &QPushButton::clicked, this, &frmpagesize::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmpagesize::Command2_Click);
}

void frmpagesize::load() { move(centred_on_screen(size())); }

void frmpagesize::Command1_Click() {
  int16_t code = 1;
  QString panel = QStringLiteral("Page = 8.5 x 11.0");
  if (optlegal->isChecked()) {
    code = 2;
    panel = QStringLiteral("Page = 8.5 x 14.0");
  } else if (optexecutive->isChecked()) {
    code = 3;
    panel = QStringLiteral("Page = 7.25 x 10.5");
  }
  prog_.design.page_size = code;
  prog_.main->VSElastic7->setCaption(panel);
  prog_.main->setup_label_layout();
  accept();
}

void frmpagesize::Command2_Click() {
  prog_.design.pagesize_dlg_cancel = true;
  QDialog::reject();
}

void frmpagesize::reject() { Command2_Click(); }
