// Printing a merge template over its data: label by label from the starting label, every
// sheet its own document, each record or serial value on as many labels as the set-up's
// copies, until the data runs out, the serial count is reached or the user presses Esc.
#include "app/busy.h"
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "merge/merge_run.h"
#include "merge/serial_counter.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/rotext.h"
#include "platform/controls/xlabel.h"
#include "platform/forms/image_box.h"
#include "platform/printer/printer.h"
#include "printing/print_page.h"
#include "shared/message_value.h"
#include "shared/numtext.h"
#include "shared/program.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QPointF>

#include <cmath>
#include <vector>

namespace {

const QString kStatus = QStringLiteral("Printing.  Press Esc to Cancel");

// The left and top (inches) of every label of the label-rectangle list, in its order.
std::vector<QPointF> label_origins(const QListWidget &list) {
  std::vector<QPointF> origins;
  origins.reserve(size_t(list.count()));
  for (int i = 0; i < list.count(); ++i) {
    const QString entry = list.item(i)->text();
    origins.emplace_back(float(val(entry.mid(7, 7))), float(val(entry.mid(14, 7))));
  }
  return origins;
}

// What a run changes on the printer and the window, put back on every way out.
struct RunScope {
  explicit RunScope(platform::Printer &p) : printer(p) { printer.setWriteBehind(true); }
  ~RunScope() {
    try {
      printer.flush();
    } catch (const platform::RuntimeError &) {
      // reported by the run already, or the run is being left through another error
    }
    printer.setWriteBehind(false);
    printer.beforeHandOver = nullptr;
  }
  platform::Printer &printer;
};

// The page repaints a few times a second while a run fills its objects, enough to show how
// far it is; repainting it for every label would cost more than printing the label.
class PageRepaints {
 public:
  explicit PageRepaints(QWidget &page) : page_(page) {
    page_.setUpdatesEnabled(false);
    clock_.start();
  }
  ~PageRepaints() { page_.setUpdatesEnabled(true); }
  // Before events run: the page repaints in them when its time has come.
  void beforeEvents() {
    if (clock_.elapsed() < kIntervalMs) return;
    page_.setUpdatesEnabled(true);
    clock_.restart();
    open_ = true;
  }
  void afterEvents() {
    if (!open_) return;
    page_.setUpdatesEnabled(false);
    open_ = false;
  }

 private:
  static constexpr qint64 kIntervalMs = 200;
  QWidget &page_;
  QElapsedTimer clock_;
  bool open_ = false;
};

}  // namespace

void merge_page(Program &prog) {
  wysiwyg &w = *prog.main;
  design_globals &dg = prog.design;
  print_globals &pg = prog.print;
  const ErrorTrap t = w.trap(QStringLiteral("merge_page"));
  const auto report = [&w](int32_t err, const QString &text) {
    w.show_error(err, text, false, QStringLiteral("merge_page"));
  };

  w.hidehandles();
  const std::vector<QPointF> origins = label_origins(*w.List3);
  const int labels = int(origins.size());
  const int start = std::max<int>(1, pg.start_label);
  // A job begun beyond the sheet would hold no label: nothing is printed.
  if (start > labels) {
    prog.ui.msgBox(QStringLiteral("The starting label is beyond the last label on the page"), platform::mb::OKOnly);
    return;
  }
  // Numbers that could not be stored would be printed again by the next run.
  if (!w.serial_counter_writable()) return;

  if (!printer_dialog(prog, report)) return;
  platform::Printer &printer = w.printer();
  prog.ui.setMousePointer(platform::PointerHourglass);
  t([&] {
    printer.ScaleMode = 1;
    printer.Copies = 1;  // the labels per record come from the print set-up
    printer.Print(QStringLiteral(" "));
  });
  // Without a document every label would fail the same way: one report is enough.
  if (!printer.documentOpen()) {
    prog.ui.setMousePointer(platform::PointerNormal);
    return;
  }

  const bool merge = pg.has_merge != 0;
  const bool serial = pg.has_serial != 0;
  if (merge && !w.OpenDataSource()) {
    if (!w.merge_run->open_refused)
      prog.ui.msgBox(QStringLiteral("Could not open data source for printing"), platform::mb::OKOnly);
    t([&] { printer.KillDoc(); });
    prog.ui.setMousePointer(platform::PointerNormal);
    return;
  }
  double counter = 0;
  if (serial) {
    if (pg.serial_kind == 1) {
      const bool opened = w.OpenSerialDataSource(counter);
      counter = counter_first(counter);
      // A number that cannot be counted would print the numbers of earlier runs again, or one
      // number on every label: none is printed.
      if (!opened || !counter_countable(counter)) {
        prog.ui.msgBox(
            opened
                ? QStringLiteral("The serial counter \"%1\" holds %2, which %3, so no labels were printed.")
                      .arg(message_value(pg.serial_tag), message_value(counter_digits(counter)), counter_fault(counter))
                : QStringLiteral("Could not open serial data source for printing"),
            platform::mb::OKOnly);
        t([&] { printer.KillDoc(); });
        w.close_merge_source();
        prog.ui.setMousePointer(platform::PointerNormal);
        return;
      }
    } else {
      counter = pg.serial_start;
    }
  }
  const int serialCount = pg.serial_count;
  int serialTaken = 1;
  QString serialText = pg.serial_prefix + counter_digits(counter) + pg.serial_suffix;
  const QPointF origin0 = origins.front();

  // Every sheet's counter row value, written as its job is handed over: never behind a label
  // that went to the printer.
  const bool counterRow = serial && pg.serial_kind == 1;
  std::vector<double> sheetNext;
  bool counterFailed = false;
  BusyScope busy(w, BusyScope::Escape::Passes);
  RunScope run(printer);
  PageRepaints repaints(*w.Picture1);
  printer.beforeHandOver = [&](int n) {
    if (!counterRow || n < 1 || n > int(sheetNext.size())) return true;
    if (w.update_serial_start(sheetNext[size_t(n) - 1])) return true;
    counterFailed = true;
    return false;
  };
  bool printFailed = false;
  const auto endSheet = [&](double next) {
    sheetNext.push_back(next);
    try {
      printer.EndDoc();
    } catch (const platform::RuntimeError &e) {
      report(e.number(), e.text());
      printFailed = true;
    }
  };

  int pos = start;
  int copy = 1;
  const int copies = std::max<int>(1, pg.print_copies);
  enum class Status { OK, Eof, Stop } status = Status::OK;
  int item = 1;  // the record or serial value being printed, from 1
  bool refused = false;
  bool atLimit = false;  // stopped before a serial number the counter cannot count
  bool first = true;
  dg.print_cancel = false;
  w.setStatusText(kStatus);

  // Errors of the first label's early steps are reported; later ones pass silently.
  const auto step = [&](bool reportable, const auto &statement) {
    try {
      statement();
    } catch (const platform::RuntimeError &e) {
      if (first && reportable) report(e.number(), e.text());
    }
  };

  while (pos <= labels && status == Status::OK && !dg.print_cancel && !refused && !counterFailed && !printFailed) {
    repaints.beforeEvents();
    prog.ui.doEvents();
    repaints.afterEvents();
    try {
      printer.poll();
    } catch (const platform::RuntimeError &e) {
      report(e.number(), e.text());
      printFailed = true;
      break;
    }
    const QPointF at = origins[size_t(pos) - 1];
    const double dx = at.x() - origin0.x(), dy = at.y() - origin0.y();

    // Fill the bound objects. A barcode that refuses its value would still show the last
    // one: the run stops before such a label is printed.
    for (int i = 1; i <= pg.merge_barcode_count && !refused; ++i) {
      const merge_barcode_rec &e = pg.merge_barcodes[i];
      if (e.kind != 1 && e.kind != 2) continue;
      platform::BarCode *b = w.collected_barcode(e);
      if (!b) continue;
      const QString value = e.kind == 1 ? pg.tmpl_fields[e.tmpl_pos].value : serialText;
      if (b->text() == value) continue;
      dg.skip_bar_resize = true;
      try {
        b->setText(value);
      } catch (const platform::RuntimeError &) {
        refused = true;
        prog.ui.msgBox(
            QStringLiteral("Record %1: the value \"%2\" cannot be printed in this barcode. Printing stopped.")
                .arg(item)
                .arg(message_value(value)),
            platform::mb::OKOnly);
      }
      dg.skip_bar_resize = false;
    }
    if (refused) break;
    for (int i = 1; i <= pg.merge_text_count; ++i) {
      const merge_text_rec &e = pg.merge_texts[i];
      if (e.kind != 1 && e.kind != 2) continue;
      platform::XLabel *x = w.collected_text(e);
      if (!x) continue;
      const QString value = e.kind == 1 ? pg.tmpl_fields[e.tmpl_pos].value : serialText;
      if (x->caption() != value) step(true, [&] { x->setCaption(value); });
    }

    // Print the label's objects at its offset from the first label.
    for (int i = 2; i < dg.next_barcode; ++i) {
      step(true, [&] {
        platform::BarCode *b = w.BarCode1.get(i);
        if (!b || !shown(*b)) return;
        b->setScaleMode(1);
        b->setPrinterLeft(static_cast<float>((w.objLeft(*b) + dx) * 1440));
        b->setPrinterTop(static_cast<float>((w.objTop(*b) + dy) * 1440));
        b->setPrinterHDC(printer.hDC());
      });
    }
    for (int i = 2; i < dg.next_text; ++i) {
      step(true, [&] {
        platform::XLabel *text = w.text1.get(i);
        if (!text || !shown(*text)) return;
        if (text->fontName() == QLatin1String("MS Sans Serif")) text->setFontName(QStringLiteral("ARIAL"));
        double xoffset = 0, yoffset = 0;
        setup_rotext(prog, text->alignmentH(), text->alignmentV(), xoffset, yoffset, i, false);
        platform::RoText &ro = *w.RoText1;
        ro.setPrintTop(w.objTop(*text) + dy + yoffset);
        ro.setPrintLeft(w.objLeft(*text) + dx + xoffset);
        ro.setPrintMode(1);
        ro.setPrinterHDC(printer.hDC());
      });
    }
    // Pictures are painted at the label's place; the design objects never move.
    for (int i = 2; i < dg.next_picture; ++i) {
      step(false, [&] {
        const platform::ImageBox *pic = w.mhpicture1.get(i);
        if (!pic || !shown(*pic) || pic->picture().isNull()) return;
        printer.PaintPicture(pic->picture(), (w.objLeft(*pic) + dx) * 1440, (w.objTop(*pic) + dy) * 1440,
                             w.objWidth(*pic) * 1440, w.objHeight(*pic) * 1440);
      });
    }
    for (int i = 1; i <= dg.last_line; ++i) {
      step(false, [&] {
        const LineObject *l = w.Line1.get(i);
        if (!l || !shown(*l)) return;
        printer.DrawWidth = l->BorderWidth;
        printer.Line((l->X1 + dx) * 1440, (l->Y1 + dy) * 1440, (l->X2 + dx) * 1440, (l->Y2 + dy) * 1440,
                     platform::QBColorBlack);
      });
    }
    for (int i = 0; i <= dg.next_shape; ++i) {
      step(false, [&] {
        const ShapeObject *s = w.Shape1.get(i);
        if (!s || !shown(*s)) return;
        printer.DrawWidth = s->style.BorderWidth;
        printer.FillStyle = s->style.FillStyle;
        printer.FillColor = s->style.FillColor;
        // Every kind as the page draws it, as page printing does.
        printer.Shape(s->style, (s->Left + dx) * 1440, (s->Top + dy) * 1440, s->Width * 1440, s->Height * 1440);
      });
    }
    first = false;

    // Sheet step: a full sheet is its own job; the next one begins at label 1.
    if (pos == labels) {
      endSheet(counter + 1);
      pos = 1;
      // A next sheet that cannot begin would lose every later label without a word.
      try {
        if (!printFailed) printer.Print(QStringLiteral(" "));
      } catch (const platform::RuntimeError &e) {
        report(e.number(), e.text());
        printFailed = true;
      }
    } else {
      ++pos;
    }

    const bool lastCopy = copy >= copies;
    if (serial && lastCopy) {
      counter += 1;
      ++serialTaken;
      serialText = pg.serial_prefix + counter_digits(counter) + pg.serial_suffix;
      if (serialTaken > serialCount) status = Status::Stop;
    }
    if (merge && lastCopy) status = w.get_next_data_record() == QLatin1String("OK") ? Status::OK : Status::Eof;
    if (serial && status == Status::OK && !counter_countable(counter)) {
      status = Status::Stop;
      atLimit = true;
    }
    if (lastCopy) {
      if (!merge && !serial)
        status = Status::Stop;
      else
        copy = 1;
      ++item;
    } else {
      ++copy;
    }
  }

  // End of the run.
  const bool cancelled = dg.print_cancel || refused || counterFailed || printFailed;
  if (cancelled) {
    t([&] { printer.KillDoc(); });
    prog.ui.setMousePointer(platform::PointerNormal);
    w.setStatusText(QString());
  }
  if (pos > 1) {
    if (printer.documentOpen()) endSheet(counter + (copy > 1 ? 1 : 0));
  } else {
    // Begun after a full sheet and holding no label: never sent.
    t([&] { printer.KillDoc(); });
  }
  prog.ui.setMousePointer(platform::PointerNormal);
  try {
    printer.flush();
  } catch (const platform::RuntimeError &e) {
    report(e.number(), e.text());
  }
  // Past every value used, a cancelled sheet's included.
  if (counterRow && !counterFailed) w.update_serial_start(counter + (copy > 1 ? 1 : 0));
  w.close_merge_source();
  if (atLimit && !cancelled)
    prog.ui.msgBox(QStringLiteral("Printing stopped after the serial number %1, the highest number a serial counter "
                                  "can count.")
                       .arg(counter_digits(kCounterLimit)),
                   platform::mb::OKOnly);
}
