#include "printing/print_page.h"

#include "app/busy.h"
#include "app/wysiwyg.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/rotext.h"
#include "platform/controls/xlabel.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/image_box.h"
#include "platform/printer/printer.h"
#include "shared/error_report.h"
#include "shared/program.h"

#include <QtMath>

#include <cmath>

namespace {

// The paper of the page sizes the page layout knows (1 Letter, 2 Legal, 3 Executive).
bool paper_inches(int pageSize, QSizeF &out) {
  switch (pageSize) {
    case 1:
      out = {8.5, 11};
      return true;
    case 2:
      out = {8.5, 14};
      return true;
    case 3:
      out = {7.25, 10.5};
      return true;
    default:
      return false;
  }
}

}  // namespace

bool printer_dialog(Program &prog, const std::function<void(int32_t, const QString &)> &report) {
  wysiwyg &w = *prog.main;
  platform::Printer &printer = w.printer();
  platform::CommonDialog &dialog = *w.CMDialog1;
  try {
    QSizeF paper;
    if (paper_inches(prog.design.page_size, paper)) printer.setPaperSize(paper);
    dialog.printer = &printer;
    dialog.Flags = 12;
    dialog.CancelError = true;
    dialog.setAction(platform::CommonDialog::ShowPrinter);
  } catch (const platform::RuntimeError &e) {
    if (e.number() == platform::err::CancelPressed) return false;
    report(e.number(), e.text());
  }
  return true;
}

void setup_rotext(Program &prog, int alignh, int alignv, double &xoffset, double &yoffset, int index, bool letEvents) {
  wysiwyg &w = *prog.main;
  platform::XLabel &text = w.text1[index];
  platform::RoText &ro = *w.RoText1;
  ro.setCaption(text.caption());
  ro.setFontSize(text.fontSize());
  ro.setFontName(text.fontName());
  ro.setFontBold(text.fontBold());
  ro.setFontUnderline(text.fontUnderline());
  ro.setFontItalic(text.fontItalic());
  ro.setForeColor(text.foreColor());
  const double bw = w.objWidth(text), bh = w.objHeight(text);
  ro.setHeight(bh);
  ro.setWidth(bw);
  ro.setAngle(text.angle());
  ro.setPrintWidth(bw);
  ro.setPrintHeight(bh);
  ro.refresh();
  if (letEvents) prog.ui.doEvents();

  // The caption's extent on the page, turned by its angle.
  const QSizeF size = platform::XLabel::textSizeTwips(ro.font(), ro.caption()) / 1440.0;
  const double a = qDegreesToRadians(double(ro.angle()));
  const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const double tw = size.width() * c + size.height() * s;
  const double th = size.width() * s + size.height() * c;

  const double dx = bw / 2 - tw / 2;
  const double dy = bh / 2 - th / 2;
  xoffset = alignh == 0 ? -dx : alignh == 2 ? dx : 0;
  yoffset = alignv == 0 ? -dy : alignv == 2 ? dy : 0;
}

void print_page(Program &prog) {
  wysiwyg &w = *prog.main;
  design_globals &dg = prog.design;
  const ErrorTrap t([&prog](int32_t err, const QString &text) {
    report_error(prog.ui, err, text, false, QStringLiteral("print_page"));
  });
  platform::Printer &printer = w.printer();
  const platform::CommonDialog &dialog = *w.CMDialog1;

  // The printer dialog; Cancel ends the print quietly.
  if (!printer_dialog(prog, [&prog](int32_t err, const QString &text) {
        report_error(prog.ui, err, text, false, QStringLiteral("print_page"));
      })) {
    prog.ui.setMousePointer(platform::PointerNormal);
    return;
  }
  prog.ui.setMousePointer(platform::PointerHourglass);
  // Events run once per text: a second print, a save or a tool pressed meanwhile is thrown
  // away, never run inside this one.
  const BusyScope busy(w, BusyScope::Escape::Passes);

  t([&] {
    printer.ScaleMode = 1;
    printer.Copies = dialog.Copies;
    printer.Print(QStringLiteral(" "));
  });
  // Without a document every later step would fail the same way: one report is enough.
  if (!printer.documentOpen()) {
    prog.ui.setMousePointer(platform::PointerNormal);
    return;
  }

  // The kinds in this order: a later kind covers an earlier one.
  for (int i = 0; i < dg.next_barcode; ++i) {
    t([&] {
      platform::BarCode &b = w.BarCode1[i];
      if (!shown(b)) return;
      b.setScaleMode(1);
      b.setPrinterTop(static_cast<float>(w.objTop(b) * 1440));
      b.setPrinterLeft(static_cast<float>(w.objLeft(b) * 1440));
      b.setPrinterHDC(printer.hDC());
    });
  }

  for (int i = 0; i <= dg.last_line; ++i) {
    t([&] {
      const LineObject &l = w.Line1[i];
      if (!shown(l)) return;
      printer.DrawWidth = l.BorderWidth;
      printer.Line(l.X1 * 1440, l.Y1 * 1440, l.X2 * 1440, l.Y2 * 1440, platform::QBColorBlack);
    });
  }

  for (int i = 0; i <= dg.next_shape; ++i) {
    try {
      const ShapeObject *s = w.Shape1.get(i);
      if (!s || !shown(*s)) continue;
      printer.DrawWidth = s->style.BorderWidth;
      printer.FillStyle = s->style.FillStyle;
      printer.FillColor = s->style.FillColor;
      // Every kind as the page draws it: border, fill and colours.
      printer.Shape(s->style, s->Left * 1440, s->Top * 1440, s->Width * 1440, s->Height * 1440);
    } catch (const platform::RuntimeError &) {
      // a shape that cannot be drawn is passed over
    }
  }

  for (int i = 2; i < dg.next_picture; ++i) {
    t([&] {
      const platform::ImageBox &pic = w.mhpicture1[i];
      if (!shown(pic)) return;
      // A picture whose file was missing holds no image: the paper gets nothing.
      if (pic.picture().isNull()) return;
      printer.PaintPicture(pic.picture(), w.objLeft(pic) * 1440, w.objTop(pic) * 1440, w.objWidth(pic) * 1440,
                           w.objHeight(pic) * 1440);
    });
  }

  for (int i = 0; i < dg.next_text; ++i) {
    t([&] {
      platform::XLabel &text = w.text1[i];
      if (!shown(text)) return;
      if (text.fontName() == QLatin1String("MS Sans Serif")) text.setFontName(QStringLiteral("ARIAL"));
      double xoffset = 0, yoffset = 0;
      setup_rotext(prog, text.alignmentH(), text.alignmentV(), xoffset, yoffset, i);
      platform::RoText &ro = *w.RoText1;
      ro.setPrintTop(w.objTop(text) + yoffset);
      ro.setPrintLeft(w.objLeft(text) + xoffset);
      ro.setPrintMode(1);
      ro.setPrinterHDC(printer.hDC());
    });
  }

  t([&] { printer.EndDoc(); });
  prog.ui.setMousePointer(platform::PointerNormal);
}
