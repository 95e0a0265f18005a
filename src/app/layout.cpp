// The label-type list and the page layout: label page and template view.
#include "app/label_stock.h"
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "platform/forms/frames.h"
#include "shared/numtext.h"

#include <QComboBox>
#include <QListWidget>

namespace {

constexpr int MaxLabels = 32767;  // the label count is an Integer

}  // namespace

void wysiwyg::get_labeltypes() {
  for (int attempt = 1;; ++attempt) {
    try {
      Data1->Refresh();
      prog.ui.doEvents();
      dg.labeltypes_loading = true;
      platform::Recordset &rs = Data1->recordset();
      for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString entry = label_stock_entry(rs);
        if (!entry.isEmpty()) labeltype->addItem(entry);
      }
      dg.labeltypes_loading = false;
      const QString wanted = trim_blanks(dg.def_labeltype).left(4);
      for (int i = 0; i < labeltype->count(); ++i)
        if (labeltype->itemText(i).left(4) == wanted) labeltype->setEditText(labeltype->itemText(i));
      if (trim_blanks(labeltype->currentText()).isEmpty() && labeltype->count() > 0)
        labeltype->setEditText(labeltype->itemText(0));
      report_reinit();
      return;
    } catch (const platform::RuntimeError &e) {
      dg.labeltypes_loading = false;
      if (attempt > 1) {
        show_error(e.number(), reinit_failed(e), true, QStringLiteral("get_labeltypes"));
        prog.ui.endProgram();
      }
      try_reinit(e);
    }
  }
}

void wysiwyg::setup_screen() {
  const ErrorTrap t = trap(QStringLiteral("setup_screen"));
  t([&] { sizePageWindow(); });
  if (pg.cur_page_type == 2) {
    t([&] { layout_template_view(); });
  } else {
    t([&] { dg.page_size = to_integer(val(dg.def_pagesize)); });
    t([&] { VBAScroll1->setExtentTwips(19600, 19600, prog.ui.twipsPerPixelX(), prog.ui.twipsPerPixelY()); });
    t([&] { layout_label_page(); });
    t([&] { cmdpoint->setValue(true); });
    if (dg.grid_visible) t([&] { show_grid(); });
  }
}

void wysiwyg::setup_label_layout() {
  layout_label_page();
  prog.ui.setMousePointer(platform::PointerNormal);
}

// Lays out the label page for `page_size`: surface, margins, every label's rectangle in
// List3, the outlines and the two status panels.
void wysiwyg::layout_label_page() {
  Picture1->cls();
  prog.ui.setMousePointer(platform::PointerHourglass);

  PageCode pc;
  if (page_code(dg.page_size, pc)) Picture1->setSizeTwips(pc.surfaceWidth * 1440, pc.surfaceHeight * 1440);
  const float pageWidth = static_cast<float>(pc.pageWidth);
  const float pageHeight = static_cast<float>(pc.pageHeight);

  dg.top_margin = val(dg.def_topmargin) * 1440;
  const double settingLeft = val(dg.def_leftmargin) * 1440;
  const QString entry = labeltype->currentText();
  const float H = static_cast<float>(label_entry_height(entry));
  const float W = static_cast<float>(label_entry_width(entry));
  const MarginAndGap mg = margin_and_gap(label_entry_width(entry), settingLeft);
  dg.left_margin = mg.leftMarginTwips;
  const float gap = static_cast<float>(mg.gap);
  const float tm = static_cast<float>(dg.top_margin / 1440);
  const float lm = static_cast<float>(dg.left_margin / 1440);

  float top = tm, left = lm, right = left + W, bottom = top + H;
  int n = 0;
  List3->clear();
  Picture1->hide();
  // A label with no height or width would never end a column: such stock lays out no label.
  if (H > 0 && W > 0) {
    for (;;) {
      ++n;
      List3->addItem(label_rect_entry(n, left, top, right, bottom));
      Picture1->box(left, top, right, bottom, Qt::black);
      top = top + H;
      bottom = top + H;
      if (top + H + tm > pageHeight) {
        top = tm;
        bottom = tm + H;
        left = right + gap;
        right = right + W + gap;
      }
      if (left + W > pageWidth || n >= MaxLabels) break;
    }
  }
  dg.label_count = static_cast<int16_t>(n);
  VSElastic6->setCaption(QStringLiteral("Number of Labels = ") + num_text(n));
  VSElastic9->setCaption(QStringLiteral("Label Type = ") + entry.left(4));
  Picture1->show();
}

void wysiwyg::layout_template_view() {
  Picture1->cls();
  prog.ui.setMousePointer(platform::PointerHourglass);
  const QString entry = labeltype->currentText();
  const double H = label_entry_height(entry);
  const double W = label_entry_width(entry);
  const double tm = val(dg.def_topmargin);
  const double lm = val(dg.def_leftmargin);

  Picture1->setSizeTwips((W + 2 * lm + 0.1) * 1440, (H + 2 * tm + 0.1) * 1440);
  Picture1->box(lm, tm, lm + W, tm + H, Qt::black);

  const double tx = prog.ui.twipsPerPixelX(), ty = prog.ui.twipsPerPixelY();
  double winH = (H + 6 * tm) * 1440;
  double winW = (W + 2 * lm + 0.3) * 1440;
  const double frameW = VSElastic4->width() * tx;
  const double frameH = VSElastic4->height() * ty;
  if (winW > frameW) winW = frameW - 360;
  if (winH > frameH) winH = frameH - 792;
  MhMDI1->resize(qMax(0, qRound(winW / tx)), qMax(0, qRound(winH / ty)));

  VBAScroll1->setExtentTwips((W + 2 * lm + 0.13) * 1440, (H + 2 * tm + 0.13) * 1440, tx, ty);
  prog.ui.doEvents();
  Picture1->show();
  if (dg.grid_visible) show_grid();
}
