#include "printing/frmprintsetup.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "platform/forms/frames.h"
#include "platform/spin/spin_button.h"
#include "shared/program.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMaxCopies = 32767;  // print_copies is an Integer

QLineEdit *valueBox(const char *name, QWidget *parent, const QRect &geometry) {
  auto *box = new QLineEdit(parent);
  DialogLayout::named(box, name, geometry);
  box->setEnabled(false);  // changed by its spin button only
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(12);
  f.setBold(true);
  box->setFont(f);
  box->setAlignment(Qt::AlignRight);
  return box;
}
}  // namespace

frmPrintSetup::frmPrintSetup(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frmPrintSetup", QStringLiteral("Print Setup"), 8, 4050, 2100);

  VSElastic1 = new platform::ElasticFrame(QStringLiteral("VSElastic1"), this);
  auto *fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(VSElastic1);

  form.label(QStringLiteral("Copies"), VSElastic1, form.box(240, 120, 1500, 255));
  txtCopies = valueBox("txtCopies", VSElastic1, form.box(240, 420, 1200, 435));
  txtCopies->setProperty("Tag", QStringLiteral("Copies"));
  spinbutton1 = new platform::SpinButton(QStringLiteral("spinbutton1"), VSElastic1);
  spinbutton1->setGeometry(form.box(1460, 420, 255, 435));

  form.label(QStringLiteral("Starting Label"), VSElastic1, form.box(2160, 120, 1600, 255));
  txtStartLabel = valueBox("txtStartLabel", VSElastic1, form.box(2160, 420, 1200, 435));
  txtStartLabel->setProperty("Tag", QStringLiteral("Starting Label"));
  Spinbutton2 = new platform::SpinButton(QStringLiteral("Spinbutton2"), VSElastic1);
  Spinbutton2->setGeometry(form.box(3380, 420, 255, 435));

  cmdOK = new QPushButton(QStringLiteral("OK"), VSElastic1);
  DialogLayout::named(cmdOK, "cmdOK", form.box(480, 1260, 1215, 435));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), VSElastic1);
  DialogLayout::named(cmdCancel, "cmdCancel", form.box(2280, 1260, 1215, 435));

  connect(spinbutton1, &platform::SpinButton::SpinUp, this, &frmPrintSetup::spinbutton1_SpinUp);
  connect(spinbutton1, &platform::SpinButton::SpinDown, this, &frmPrintSetup::spinbutton1_SpinDown);
  connect(Spinbutton2, &platform::SpinButton::SpinUp, this, &frmPrintSetup::Spinbutton2_SpinUp);
  connect(Spinbutton2, &platform::SpinButton::SpinDown, this, &frmPrintSetup::Spinbutton2_SpinDown);
  connect(cmdOK, &QPushButton::clicked, this, &frmPrintSetup::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPrintSetup::cmdCancel_Click);
}

int frmPrintSetup::shown(const QLineEdit &box) { return box.text().toInt(); }

void frmPrintSetup::show(QLineEdit &box, int value) { box.setText(QString::number(value)); }

void frmPrintSetup::load() {
  move(centred_on_screen(size()));
  const print_globals &pg = prog_.print;
  show(*txtCopies, pg.print_copies == 0 ? 1 : pg.print_copies);
  show(*txtStartLabel, pg.start_label == 0 ? 1 : pg.start_label);
}

void frmPrintSetup::spinbutton1_SpinUp() {
  const int copies = shown(*txtCopies);
  if (copies >= kMaxCopies) {
    prog_.ui.msgBox(QStringLiteral("The number of copies cannot be more than 32767"), platform::mb::OKOnly);
    return;
  }
  show(*txtCopies, copies + 1);
}

void frmPrintSetup::spinbutton1_SpinDown() {
  const int copies = shown(*txtCopies);
  if (copies > 1) show(*txtCopies, copies - 1);
}

void frmPrintSetup::Spinbutton2_SpinUp() {
  const int label = shown(*txtStartLabel);
  if (label < prog_.main->List3->count())
    show(*txtStartLabel, label + 1);
  else
    prog_.ui.msgBox(QStringLiteral("You have reached the last label on the page"), platform::mb::OKOnly);
}

void frmPrintSetup::Spinbutton2_SpinDown() {
  const int label = shown(*txtStartLabel);
  if (label > 1) show(*txtStartLabel, label - 1);
}

void frmPrintSetup::cmdOK_Click() {
  print_globals &pg = prog_.print;
  const int copies = shown(*txtCopies);
  pg.multi_copy = copies > 1 ? -1 : 0;
  pg.print_copies = static_cast<int16_t>(copies);
  pg.start_label = static_cast<int16_t>(shown(*txtStartLabel));
  accept();
}

void frmPrintSetup::cmdCancel_Click() { reject(); }
