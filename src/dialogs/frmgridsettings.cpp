#include "dialogs/frmgridsettings.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "platform/spin/mhspin.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// A grid-step spinner: twips from 1 to 32767, 30 at a time, with its label beside it.
platform::MhSpin *grid_spinner(const DialogLayout &form, const char *name, const QString &tag, double top) {
  auto *spin = new platform::MhSpin(QString::fromLatin1(name), &form.dialog());
  spin->setRange(1, 32767);
  spin->setIncrement(30);
  spin->setTag(tag);
  spin->setGeometry(form.box(960, top, 1200, 330));
  DialogLayout::label(tag, &form.dialog(), form.box(120, top + 30, 780, 270));
  return spin;
}

}  // namespace

frmgridsettings::frmgridsettings(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frmgridsettings", QStringLiteral("Grid Settings"), 7, 4095, 1965);

  MhSpin1 = grid_spinner(form, "MhSpin1", QStringLiteral("Xcord"), 120);
  MhSpin2 = grid_spinner(form, "MhSpin2", QStringLiteral("Ycord"), 570);
  Check3D2 = new QCheckBox(QStringLiteral("Show Grid"), this);
  form.named(Check3D2, "Check3D2", form.box(120, 1080, 1500, 300));

  Command1 = form.button(QStringLiteral("&OK"), "Command1", form.box(2640, 120, 1215, 375));
  Command2 = form.button(QStringLiteral("&Cancel"), "Command2", form.box(2640, 600, 1215, 375));
  Command1->setDefault(true);

  connect(Command1, &QPushButton::clicked, this, &frmgridsettings::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmgridsettings::Command2_Click);
}

void frmgridsettings::load() {
  move(centred_on_screen(size()));
  const design_globals &dg = prog_.design;
  MhSpin1->setValue(dg.grid_x);
  MhSpin2->setValue(dg.grid_y);
  Check3D2->setChecked(dg.grid_visible);
}

void frmgridsettings::Command1_Click() {
  design_globals &dg = prog_.design;
  dg.grid_x = static_cast<int16_t>(MhSpin1->value());
  dg.grid_y = static_cast<int16_t>(MhSpin2->value());
  dg.grid_visible = Check3D2->isChecked();
  accept();
}

void frmgridsettings::Command2_Click() {
  prog_.design.grid_dlg_cancel = true;
  QDialog::reject();
}

void frmgridsettings::reject() { Command2_Click(); }
