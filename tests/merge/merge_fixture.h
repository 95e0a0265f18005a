#pragma once

#include "app/app_fixture.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/database.h"
#include "platform/merge_source.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

// A started program in Merge Template Mode, with helpers to put bound objects on the page,
// write merge files and drive the dialogs.
struct MergeApp : AppFixture {
  MergeApp() {
    env.writeIni(fullIni());
    ok = start();
    // As Merge Template Mode leaves it.
    prog->print.cur_page_type = 2;
    main().menuItem(QStringLiteral("mnumdatasource"))->setEnabled(true);
    main().menuItem(QStringLiteral("mnusdatasource"))->setEnabled(true);
  }
  bool ok = false;
  print_globals &pg() const { return prog->print; }

  platform::BarCode &barcode(const QString &tag, const QString &text = QStringLiteral("12345")) {
    design_globals &dg = prog->design;
    platform::BarCode &b = main().BarCode1.load(dg.next_barcode++);
    b.setText(text);
    b.setTag(tag);
    b.show();
    return b;
  }
  platform::XLabel &text(const QString &tag, const QString &caption = QStringLiteral("Text")) {
    design_globals &dg = prog->design;
    platform::XLabel &t = main().text1.load(dg.next_text++);
    t.setCaption(caption);
    t.setTag(tag);
    t.show();
    return t;
  }

  QString writeFile(const QString &name, const QByteArray &bytes) const {
    const QString path = env.path(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
  }

  // An SQLite merge database with one table; rows of QVariants (a null QVariant is a Null).
  QString writeTable(const QString &name, const QString &table, const QStringList &columns,
                     const QList<QVariantList> &rows) const {
    const QString path = env.path(name);
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
      db.setDatabaseName(path);
      db.open();
      QStringList cols, marks;
      for (const QString &c : columns) {
        cols << platform::Database::quoteIdentifier(c);
        marks << QStringLiteral("?");
      }
      QSqlQuery q(db);
      if (!q.exec(
              QStringLiteral("CREATE TABLE %1 (%2)").arg(platform::Database::quoteIdentifier(table), cols.join(u','))))
        qWarning() << q.lastError().text();
      for (const QVariantList &r : rows) {
        q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                      .arg(platform::Database::quoteIdentifier(table), marks.join(u',')));
        for (const QVariant &v : r) q.addBindValue(v);
        q.exec();
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
  }

  // The next modal window of this name is filled in by `fill`.
  template <typename Dialog>
  void onDialog(const char *name, std::function<void(Dialog &)> fill) {
    ui.onModal(QString::fromLatin1(name), [fill](QDialog &d) { fill(static_cast<Dialog &>(d)); });
  }
};

inline void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

// A click on a list's line, as the user clicks it.
inline void clickItem(QListWidget *list, int row) {
  QListWidgetItem *item = list->item(row);
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}
