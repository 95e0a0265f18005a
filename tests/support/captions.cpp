#include "support/captions.h"

#include "platform/forms/frames.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <algorithm>

QStringList clippedCaptions(const QWidget &window) {
  QStringList out;
  const auto check = [&out](const QWidget &w, const QString &text, const QSize &wanted) {
    if (wanted.width() > w.width() || wanted.height() > w.height())
      out << QStringLiteral("%1 (%2x%3 in %4x%5)")
                 .arg(text)
                 .arg(wanted.width())
                 .arg(wanted.height())
                 .arg(w.width())
                 .arg(w.height());
    if (!w.parentWidget()->rect().contains(w.geometry())) out << text + QStringLiteral(" (outside its parent)");
  };
  for (const QWidget *w : window.findChildren<QWidget *>()) {
    // Hidden, or placed wholly out of sight on purpose.
    if (!w->isVisibleTo(&window) || !w->parentWidget()->rect().intersects(w->geometry())) continue;
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
      if (!l->text().isEmpty()) check(*l, l->text(), l->sizeHint());
    } else if (const auto *b = qobject_cast<const QPushButton *>(w)) {
      // The style's minimum width of a button is no clipping; its text and margins are.
      const QSize text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
      const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
      check(*b, b->text(), text + QSize(2 * margin, 0));
    } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
      if (!b->text().isEmpty()) check(*b, b->text(), b->sizeHint());
    } else if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
      check(*g, g->title(), QSize(g->minimumSizeHint().width(), 0));
    } else if (const auto *f = qobject_cast<const platform::ElasticFrame *>(w); f && !f->caption().isEmpty()) {
      // The caption is drawn at the panel's left, before its first control.
      int firstChild = f->width();
      for (const QWidget *c : f->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(f)) firstChild = std::min(firstChild, c->x());
      const int captionEnd = f->frameWidth() + 4 + f->fontMetrics().horizontalAdvance(f->caption());
      if (captionEnd > firstChild) out << f->caption() + QStringLiteral(" (runs into its controls)");
      if (!f->parentWidget()->rect().contains(f->geometry())) out << f->caption() + QStringLiteral(" (outside)");
    }
  }
  return out;
}

QString captionProblems(QWidget &window, const QString &state) {
  if (!window.isVisible()) window.show();
  const QString name = window.objectName() + state;
  if (!QTest::qWaitForWindowExposed(&window)) return name + QStringLiteral(": not shown");
  const QStringList clipped = clippedCaptions(window);
  return clipped.isEmpty() ? QString() : name + QStringLiteral(": ") + clipped.join(QStringLiteral(", "));
}
