#include "dialogs/frmtxtprop.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "platform/controls/xlabel.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/frames.h"
#include "shared/numtext.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int kRibbonIcon = 16;

// AlignmentH and AlignmentV that alignment buttons 1 to 9 set, and the buttons' order along
// their row.
struct Alignment {
  int h, v;
};
constexpr std::array<Alignment, 9> kRibbonAlign = {
    {{0, 0}, {1, 2}, {0, 2}, {0, 1}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}}};
constexpr std::array<int, 9> kRibbonOrder = {1, 5, 4, 6, 3, 7, 8, 2, 9};

// Four short text lines placed in a square at an alignment, the picture of an alignment button.
QIcon alignment_picture(Alignment a) {
  QPixmap pm(kRibbonIcon, kRibbonIcon);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  const std::array<int, 4> lengths = {8, 6, 8, 5};
  const int step = 2, blockHeight = 4 * step - 1;
  const int top = a.v == 0 ? 1 : a.v == 1 ? (kRibbonIcon - blockHeight) / 2 : kRibbonIcon - 1 - blockHeight;
  for (int i = 0; i < 4; ++i) {
    const int len = lengths[i];
    const int left = a.h == 0 ? 1 : a.h == 1 ? (kRibbonIcon - len) / 2 : kRibbonIcon - 1 - len;
    p.drawLine(left, top + i * step, left + len - 1, top + i * step);
  }
  return QIcon(pm);
}

}  // namespace

frmtxtprop::frmtxtprop(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frmtxtprop", QStringLiteral("Text Properties"), 7, 7500, 2880);

  form.label(QStringLiteral("Text"), this, form.box(120, 30, 1200, 240));
  txt_text = new QPlainTextEdit(this);
  form.named(txt_text, "txt_text", form.box(120, 270, 3600, 780));
  txt_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  XLabel1 = new platform::XLabel(this);
  form.named(XLabel1, "XLabel1", form.box(3840, 90, 3540, 960));
  XLabel1->setCaption(QStringLiteral("ABCDEF"));
  XLabel1->setFontName(QStringLiteral("Arial"));
  XLabel1->setFontSize(14.25f);
  XLabel1->setFontBold(true);
  XLabel1->setAlignmentH(1);
  XLabel1->setAlignmentV(1);

  form.label(QStringLiteral("Angle"), this, form.box(120, 1140, 600, 255));
  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  form.named(HScroll1, "HScroll1", form.box(720, 1140, 2400, 255));
  HScroll1->setRange(0, 360);
  Label2 = new QLabel(QStringLiteral("0"), this);
  form.named(Label2, "Label2", form.box(3180, 1140, 540, 255));

  const std::array<platform::PictureButton **, 9> ribbon = {&SSRibbon1, &SSRibbon2, &SSRibbon3, &SSRibbon4, &SSRibbon5,
                                                            &SSRibbon6, &SSRibbon7, &SSRibbon8, &SSRibbon9};
  auto *ribbons = new QButtonGroup(this);
  for (int i = 0; i < 9; ++i) {
    const int number = kRibbonOrder[i];
    auto *b = new platform::PictureButton(QStringLiteral("SSRibbon%1").arg(number),
                                          alignment_picture(kRibbonAlign[number - 1]), true, this);
    b->setIconSize(QSize(kRibbonIcon, kRibbonIcon));
    b->setGeometry(form.box(3840 + i * 390, 1110, 375, 375));
    ribbons->addButton(b);
    connect(b, &platform::PictureButton::Click, this, [this, number] { SSRibbon_Click(number); });
    *ribbon[number - 1] = b;
  }

  VSElastic2 =
      form.panel(QStringLiteral("VSElastic2"), QStringLiteral("Field Type"), this, form.box(120, 1560, 3540, 420));
  opt_type_merge = form.option(QStringLiteral("Merge"), VSElastic2, "opt_type_merge", form.box(870, 90, 840, 255));
  opt_type_serial = form.option(QStringLiteral("Serial"), VSElastic2, "opt_type_serial", form.box(1740, 90, 780, 255));
  opt_type_reg = form.option(QStringLiteral("Regular"), VSElastic2, "opt_type_reg", form.box(2550, 90, 930, 255));

  fieldNameLabel_ = form.label(QStringLiteral("Field Name"), this, form.box(3750, 1635, 780, 270));
  txt_text_field_name = new QLineEdit(this);
  form.named(txt_text_field_name, "txt_text_field_name", form.box(4530, 1590, 2850, 330));

  cmdfont = form.button(QStringLiteral("Font..."), "cmdfont", form.box(120, 2040, 1200, 360));
  Command1 = form.button(QStringLiteral("&Save"), "Command1", form.box(4860, 2040, 1200, 360));
  Command2 = form.button(QStringLiteral("&Cancel"), "Command2", form.box(6180, 2040, 1200, 360));

  VSElastic3 = form.panel(
      QStringLiteral("VSElastic3"),
      QStringLiteral(
          "Note: Only True Type fonts can be rotated. Also alignment controls will not work on rotated text"),
      this, form.box(0, 2460, 7500, 420));

  CMDialog1 = new platform::CommonDialog(prog_.ui, QStringLiteral("CMDialog1"), this);

  connect(opt_type_merge, &QRadioButton::toggled, this, [this](bool on) {
    if (on) opt_type_merge_Click();
  });
  connect(opt_type_reg, &QRadioButton::toggled, this, [this](bool on) {
    if (on) opt_type_reg_Click();
  });
  connect(txt_text_field_name, &QLineEdit::textChanged, this, [this] { prog_.print.fields_dirty = true; });
  connect(HScroll1, &QScrollBar::valueChanged, this, &frmtxtprop::HScroll1_Change);
  connect(cmdfont, &QPushButton::clicked, this, &frmtxtprop::cmdfont_Click);
  connect(Command1, &QPushButton::clicked, this, &frmtxtprop::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmtxtprop::Command2_Click);
}

void frmtxtprop::load() {
  fontChosen_ = false;
  move(centred_on_screen(size()));
  update();
  platform::XLabel &t = prog_.main->text1[prog_.print.edit_text];
  if (prog_.print.cur_page_type == 2) {
    VSElastic2->show();
    showFieldName(true);
    const QString tag = t.tag();
    if (tag.isEmpty()) {
      opt_type_merge->setChecked(true);
    } else if (tag.startsWith(QLatin1Char('1'))) {
      opt_type_merge->setChecked(true);
      showFieldName(true);
      txt_text_field_name->setText(tag.mid(1, 100));
    } else if (tag.startsWith(QLatin1Char('2'))) {
      showFieldName(false);
      opt_type_serial->setChecked(true);
    } else {
      showFieldName(false);
      opt_type_reg->setChecked(true);
    }
  } else {
    VSElastic2->hide();
    showFieldName(false);
  }
  XLabel1->setAlignmentH(t.alignmentH());
  XLabel1->setAlignmentV(t.alignmentV());
  loadedCaption_ = t.caption();
  txt_text->setPlainText(platform::displayText(loadedCaption_));
  XLabel1->setFontName(t.fontName());
  XLabel1->setFontSize(t.fontSize());
  XLabel1->setFontBold(t.fontBold());
  XLabel1->setFontUnderline(t.fontUnderline());
  XLabel1->setFontItalic(t.fontItalic());
  XLabel1->setAngle(t.angle());
  HScroll1->setValue(qRound(t.angle()));
  XLabel1->setForeColor(t.foreColor());
}

void frmtxtprop::Form_Activate() {
  txt_text->setFocus();
  prog_.ui.setMousePointer(platform::PointerNormal);
}

bool frmtxtprop::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(e);
}

void frmtxtprop::showFieldName(bool shown) {
  txt_text_field_name->setVisible(shown);
  fieldNameLabel_->setVisible(shown);
}

void frmtxtprop::opt_type_merge_Click() { showFieldName(true); }

void frmtxtprop::opt_type_reg_Click() { showFieldName(false); }

void frmtxtprop::HScroll1_Change() {
  Label2->setText(num_text(HScroll1->value()));
  XLabel1->setAngle(static_cast<float>(HScroll1->value()));
}

void frmtxtprop::SSRibbon_Click(int number) {
  XLabel1->setAlignmentH(kRibbonAlign[number - 1].h);
  XLabel1->setAlignmentV(kRibbonAlign[number - 1].v);
}

void frmtxtprop::cmdfont_Click() {
  fontChosen_ = true;
  const platform::XLabel &t = prog_.main->text1[prog_.print.edit_text];
  platform::CommonDialog &d = *CMDialog1;
  d.FontName = t.fontName();
  d.FontSize = t.fontSize();
  d.FontBold = t.fontBold();
  d.FontUnderline = t.fontUnderline();
  d.FontItalic = t.fontItalic();
  d.Color = t.foreColor();
  d.Flags = 257;
  d.CancelError = false;
  // A cancelled dialog keeps the preset, so the preview shows the object's own font again.
  d.setAction(platform::CommonDialog::ShowFont);
  XLabel1->setFontName(d.FontName);
  XLabel1->setFontSize(d.FontSize);
  XLabel1->setFontBold(d.FontBold);
  XLabel1->setFontUnderline(d.FontUnderline);
  XLabel1->setFontItalic(d.FontItalic);
  XLabel1->setForeColor(d.Color);
}

void frmtxtprop::Command1_Click() {
  platform::XLabel &t = prog_.main->text1[prog_.print.edit_text];
  if (prog_.print.cur_page_type == 2) {
    const QChar digit = opt_type_merge->isChecked()    ? QLatin1Char('1')
                        : opt_type_serial->isChecked() ? QLatin1Char('2')
                                                       : QLatin1Char('3');
    const QString tag = digit + txt_text_field_name->text();
    if (tag != t.tag()) prog_.print.fields_dirty = true;  // a new binding needs a new collection
    t.setTag(tag);
  }
  // An untouched box gives the caption back as it was, with its own line breaks.
  const QString typed = txt_text->toPlainText();
  t.setCaption(typed == platform::displayText(loadedCaption_)
                   ? loadedCaption_
                   : QString(typed).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
  const float oldAngle = t.angle();
  t.setAngle(static_cast<float>(HScroll1->value()));
  t.setAlignmentH(XLabel1->alignmentH());
  t.setAlignmentV(XLabel1->alignmentV());
  const bool turned = t.angle() != oldAngle;
  if (fontChosen_) {
    const platform::CommonDialog &d = *CMDialog1;
    if (!d.FontName.isEmpty()) t.setFontName(d.FontName);
    t.setFontSize(d.FontSize);
    t.setForeColor(d.Color);
    t.setFontBold(d.FontBold);
    t.setFontItalic(d.FontItalic);
    t.setFontUnderline(d.FontUnderline);
    t.setAngle(static_cast<float>(HScroll1->value()));
  }
  // A new angle needs a box of another shape as much as a new font does: a text turned
  // upright in a one-line box would show only a few letters.
  if (fontChosen_ || turned) fitCaption(t);
  prog_.print.dlg_result = QStringLiteral("save");
  accept();
}

void frmtxtprop::fitCaption(platform::XLabel &t) const {
  // The box that holds the caption turned by its angle; an object not wider than it gets it
  // plus a quarter inch, and a turned caption the same along the height.
  const QSizeF size = platform::XLabel::textSizeTwips(t.captionFont(), t.caption()) / 1440;
  const int angle = HScroll1->value();
  const double rad = angle * std::numbers::pi / 180;
  const double c = std::abs(std::cos(rad)), s = angle % 180 == 0 ? 0 : std::abs(std::sin(rad));
  const double width = size.width() * c + size.height() * s;
  const double height = size.width() * s + size.height() * c;
  if (!(prog_.main->objWidth(t) > width)) prog_.main->setObjWidth(t, width + 0.25);
  if (s > 0 && !(prog_.main->objHeight(t) > height)) prog_.main->setObjHeight(t, height + 0.25);
}

void frmtxtprop::Command2_Click() {
  prog_.print.dlg_result = QStringLiteral("cancel");
  QDialog::reject();
}

void frmtxtprop::reject() { Command2_Click(); }
