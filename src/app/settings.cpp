// The settings file zorbel.ini: probe, built-in defaults, writer, reader, applying, recovery.
#include "app/label_stock.h"
#include "app/wysiwyg.h"

#include "platform/forms/frames.h"
#include "shared/message_value.h"
#include "shared/numtext.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

#include <tuple>

namespace {

constexpr int ReadBuffer = 255;

// Built-in values the start-up also falls back on when the file's own cannot be used.
constexpr int16_t BuiltInGridStep = 120;
constexpr char BuiltInBarHeight[] = ".5";
constexpr char BuiltInLeftMargin[] = ".03125";
constexpr char BuiltInTopMargin[] = ".0625";
constexpr char BuiltInPageSize[] = "1";

// A message about the file, with the way to correct it on its last line.
QString missingKeyMessage(const QString &firstLine) {
  return firstLine + QLatin1Char('\r') +
         QStringLiteral(" to correct this problem select setup program default from the main menu");
}

// Why a database could not be read, in the engine's words where it gave some.
QString failure_reason(const platform::RuntimeError &e) { return e.reason().isEmpty() ? e.text() : e.reason(); }

QString stock_source(const QString &database, const QString &reason) {
  return QDir::toNativeSeparators(database) + QStringLiteral(" (") + reason + QLatin1Char(')');
}

// Writes a whole file, atomically; false when it could not be written.
bool write_file(const QString &path, const QByteArray &bytes) {
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// Makes the names in a file's folder durable (a new file's entry is the folder's).
bool sync_folder(const QString &file) {
  const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Keeps a copy of the settings file under the first free name of zorbel.ini.bak,
// zorbel.ini.bak2, zorbel.ini.bak3, ...: a backup of an earlier start is never written over.
// The name written, or empty when no copy could be kept on the disk.
QString write_backup(const QString &settingsPath, const QByteArray &bytes) {
  for (int n = 1;; ++n) {
    const QString path = settingsPath + QStringLiteral(".bak") + (n > 1 ? QString::number(n) : QString());
    QFile f(path);
    // NewOnly: a name is taken only when nothing, not even a dangling link, holds it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      const QFileInfo taken(path);
      if (taken.exists() || taken.isSymLink()) continue;
      return {};
    }
    if (f.write(bytes) != bytes.size() || !f.flush()) {
      f.remove();  // a cut copy is nobody's settings
      return {};
    }
    // On the disk, name and all, before the settings file is rewritten: a crash in between
    // must not leave the user's settings nowhere. A copy that could not be synced is left as
    // it is, all its bytes there, but it does not count as kept.
    if (::fsync(f.handle()) == 0 && sync_folder(path)) return path;
    return {};
  }
}

// The first failure, as the user is told of it.
QString first_failure(const QString &database, const QString &reason) {
  if (database.trimmed().isEmpty()) return QStringLiteral("The settings name no database for the label stock");
  return QStringLiteral("The label stock could not be read from ") + stock_source(database, reason);
}

QString defaultKeyMessage(const QString &key) {
  return QStringLiteral("The default ") + key + QStringLiteral(" is not setup in your ini file");
}

}  // namespace

void wysiwyg::check_ini_file() {
  bool recreated = false;
  for (;;) {
    QString value;
    int n = 0;
    try {
      n = prog.ini.getString(QStringLiteral("Label"), QStringLiteral("labeltype"), QString(), value, 128);
    } catch (const platform::RuntimeError &) {
      // errors inside the probe are ignored
    }
    if (n != 0) {
      setStatusText(QString());
      return;
    }
    if (recreated) {
      // The built-in values did not reach the file: asking again would loop for ever.
      prog.ui.msgBox(QStringLiteral("The settings file %1 cannot be written: the program starts with the built-in "
                                    "defaults")
                         .arg(QDir::toNativeSeparators(prog.ini.path())),
                     platform::mb::OKOnly | platform::mb::Exclamation);
      ini_unwritable = true;
      setStatusText(QString());
      return;
    }
    const int answer = prog.ui.msgBox(QStringLiteral("Could not get defaults from ini file recreate ?"),
                                      platform::mb::YesNo | platform::mb::Critical);
    if (answer != platform::mb::Yes) prog.ui.endProgram();
    try {
      setup_hard_defaults();
    } catch (const platform::RuntimeError &) {
    }
    recreated = true;
  }
}

void wysiwyg::setup_hard_defaults() {
  hard_default_values();
  write_ini_defaults();
}

void wysiwyg::hard_default_values() {
  dg.grid_x = BuiltInGridStep;
  dg.grid_y = BuiltInGridStep;
  dg.def_labeltype = QStringLiteral("5160");
  dg.def_barcodetype = QStringLiteral("1");
  dg.def_bardensity = QStringLiteral("3");
  dg.def_barheight = QString::fromLatin1(BuiltInBarHeight);
  dg.def_barchecksum = QStringLiteral("0");
  dg.def_barrotation = QStringLiteral("0");
  dg.def_barwidth = QStringLiteral("15");
  dg.def_textfont = QStringLiteral("arial");
  dg.def_textsize = QStringLiteral("8");
  dg.def_textbold = QStringLiteral("-1");
  dg.def_textitalic = QStringLiteral("0");
  dg.def_textunderline = QStringLiteral("0");
  dg.def_textforecolor = QStringLiteral("0");
  dg.def_database = QDir(prog.appDir).filePath(QStringLiteral("barcodes.mdb"));
  dg.def_leftmargin = QString::fromLatin1(BuiltInLeftMargin);
  dg.def_topmargin = QString::fromLatin1(BuiltInTopMargin);
  dg.def_pagesize = QString::fromLatin1(BuiltInPageSize);
}

void wysiwyg::write_ini_defaults() {
  const platform::ProfileFile &ini = prog.ini;
  const auto w = [&ini](const char *section, const char *key, const QString &value) {
    ini.writeString(QString::fromLatin1(section), QString::fromLatin1(key), value);
  };
  w("Grid", "gridx", num_text(static_cast<int>(dg.grid_x)));
  w("Grid", "gridy", num_text(static_cast<int>(dg.grid_y)));
  w("Grid", "displaygrid", QStringLiteral("False"));
  w("Label", "labeltype", dg.def_labeltype);
  w("barcode", "barcodetype", dg.def_barcodetype);
  w("barcode", "bardensity", dg.def_bardensity);
  w("barcode", "barheight", dg.def_barheight);
  w("barcode", "barchecksum", dg.def_barchecksum);
  w("barcode", "barrotation", dg.def_barrotation);
  w("barcode", "barwidth", dg.def_barwidth);
  w("text", "textfont", dg.def_textfont);
  w("text", "textsize", dg.def_textsize);
  w("text", "textbold", dg.def_textbold);
  w("text", "textitalic", dg.def_textitalic);
  w("text", "textunderline", dg.def_textunderline);
  w("text", "textforecolor", dg.def_textforecolor);
  w("files", "database", dg.def_database);
  w("page", "leftmargin", dg.def_leftmargin);
  w("page", "topmargin", dg.def_topmargin);
  w("paper", "pagesize", dg.def_pagesize);
}

void wysiwyg::get_ini_defaults() {
  // A file that could not be recreated has nothing to read: the built-in values stand.
  if (ini_unwritable) {
    dg.grid_visible = false;
    return;
  }
  const ErrorTrap t = trap(QStringLiteral("get_ini_defaults"));
  QStringList missing;  // keys whose missing-key message was shown
  // Reads one key into `field`; a missing key shows its message (when it has one).
  const auto read = [&](const char *section, const char *key, QString &field, const QString &message) {
    t([&] {
      QString value;
      const int n =
          prog.ini.getString(QString::fromLatin1(section), QString::fromLatin1(key), QString(), value, ReadBuffer);
      field = value;
      if (n == 0 && !message.isEmpty()) {
        prog.ui.msgBox(missingKeyMessage(message), platform::mb::OKOnly);
        missing << QString::fromLatin1(key);
      }
    });
  };
  const auto named = [](const char *key) { return defaultKeyMessage(QString::fromLatin1(key)); };

  read("text", "textfont", dg.def_textfont, QStringLiteral("The default font is not setup in your ini file"));
  read("text", "textsize", dg.def_textsize, QStringLiteral("The default font size is not setup in your ini file"));
  read("text", "textbold", dg.def_textbold,
       QStringLiteral("The default fontbold setting is not setup in your ini file"));
  read("text", "textforecolor", dg.def_textforecolor,
       QStringLiteral("The default fontforecolor setting is not setup in your ini file"));
  read("text", "textunderline", dg.def_textunderline,
       QStringLiteral("The default fontunderline setting is not setup in your ini file"));
  read("text", "textitalic", dg.def_textitalic,
       QStringLiteral("The default fontitalic setting is not setup in your ini file"));
  read("Label", "labeltype", dg.def_labeltype, named("labeltype"));
  read("barcode", "barcodetype", dg.def_barcodetype, named("barcodetype"));
  read("barcode", "barchecksum", dg.def_barchecksum, named("barchecksum"));
  read("barcode", "bardensity", dg.def_bardensity, named("bardensity"));
  read("barcode", "barheight", dg.def_barheight, named("barheight"));
  read("barcode", "barwidth", dg.def_barwidth, named("barwidth"));
  read("barcode", "barrotation", dg.def_barrotation, named("barrotation"));
  read("paper", "pagesize", dg.def_pagesize, named("pagesize"));
  read("Page", "leftmargin", dg.def_leftmargin, named("leftmargin"));
  read("Page", "topmargin", dg.def_topmargin, named("topmargin"));
  read("files", "database", dg.def_database, named("database"));

  QString gridx, gridy, displaygrid;
  read("Grid", "gridx", gridx, QStringLiteral("The default grid settings are not setup in your ini file"));
  if (missing.contains(QLatin1String("gridx"))) missing << QStringLiteral("gridy");  // one message for the grid
  read("Grid", "gridy", gridy, QString());
  read("Grid", "displaygrid", displaygrid, QString());
  dg.grid_visible = displaygrid.left(5) != QLatin1String("False");

  // Values no page can be laid out with are replaced by the built-in ones for this run (the
  // file keeps them) and named in one message; a missing key has had its own message.
  QStringList unusable;
  const auto replace = [&](const char *key, QString &value, const char *why, const char *builtin) {
    if (!(trim_blanks(value).isEmpty() && missing.contains(QLatin1String(key))))
      unusable << QStringLiteral("%1=%2 %3; %4 is used")
                      .arg(QLatin1String(key), message_value(value), QLatin1String(why), QLatin1String(builtin));
    value = QString::fromLatin1(builtin);
  };
  t([&] {
    // A page code or grid step is stored in an Integer, rounded half to even.
    const double code = val(dg.def_pagesize);
    if (!page_code_usable(code)) {
      replace("pagesize", dg.def_pagesize, "is not a page size (1 Letter, 2 Legal, 3 Executive)", BuiltInPageSize);
    }
    PageCode page;
    page_code(to_integer(val(dg.def_pagesize)), page);
    const double top = val(dg.def_topmargin);
    if (!margin_usable(top, page.pageHeight)) {
      replace("topmargin", dg.def_topmargin, "lies beyond the page", BuiltInTopMargin);
    }
    const double left = val(dg.def_leftmargin);
    if (!margin_usable(left, page.pageWidth)) {
      replace("leftmargin", dg.def_leftmargin, "lies beyond the page", BuiltInLeftMargin);
    }
    if (!bar_height_usable(val(dg.def_barheight))) {
      replace("barheight", dg.def_barheight, "is not a bar height", BuiltInBarHeight);
    }
    for (auto [key, text, step] : {std::tuple("gridx", &gridx, &dg.grid_x), std::tuple("gridy", &gridy, &dg.grid_y)}) {
      const double v = val(trim_blanks(*text));
      if (grid_step_usable(v)) {
        *step = to_integer(v);
      } else {
        replace(key, *text, "is not a grid step from 1 to 32767", "120");
        *step = BuiltInGridStep;
      }
    }
  });
  if (!unusable.isEmpty())
    prog.ui.msgBox(
        missingKeyMessage(
            QStringLiteral("These settings in %1 cannot be used:\r").arg(QDir::toNativeSeparators(prog.ini.path())) +
            unusable.join(QLatin1Char('\r'))),
        platform::mb::OKOnly | platform::mb::Exclamation);
}

void wysiwyg::pointAllDataControls(const QString &database) {
  for (platform::DataControl *d : {Data1, Data2, Data3, Data4, Data5, Data6, Datamerge}) d->DatabaseName = database;
}

void wysiwyg::set_defaults() {
  try {
    dg.bar_keep_left = 0;
    dg.next_barcode = 2;
    dg.next_text = 2;
    dg.next_picture = 2;
    dg.next_shape = 2;
    dg.last_line = 0;
    pg.cur_page_type = 1;
    menuItem(QStringLiteral("mnudesign"))->setChecked(true);
    pg.page_new = -1;
    pointAllDataControls(dg.def_database);
    pg.start_label = 1;
    pg.print_copies = 1;
    pg.cur_page_type = 1;
    get_labeltypes();
    setup_handles();
  } catch (const platform::RuntimeError &e) {
    show_error(e.number(), e.text(), true, QStringLiteral("set_defaults"));
    prog.ui.endProgram();
  }
}

void wysiwyg::try_reinit(const platform::RuntimeError &failure) {
  Reinit r;
  r.database = dg.def_database;
  r.reason = failure_reason(failure);
  // The user's own file is kept before the built-in values replace it; where no copy could
  // be kept it is not replaced, and the built-in values hold for this run only.
  QFile file(prog.ini.path());
  if (file.open(QIODevice::ReadOnly)) {
    r.settings = file.readAll();
    r.hadSettings = true;
    file.close();
    r.backup = write_backup(prog.ini.path(), r.settings);
  }
  r.leftAsItWas = r.backup.isEmpty() && QFileInfo::exists(prog.ini.path());
  reinit = r;
  if (r.leftAsItWas)
    hard_default_values();
  else
    setup_hard_defaults();
  pointAllDataControls(dg.def_database);
}

void wysiwyg::report_reinit() {
  if (!reinit) return;
  QString text =
      first_failure(reinit->database, reinit->reason) + QStringLiteral(". Zorbel starts with its built-in settings");
  if (!reinit->backup.isEmpty())
    text += QStringLiteral("; your settings were kept in %1.").arg(QDir::toNativeSeparators(reinit->backup));
  else if (reinit->leftAsItWas)
    text += QStringLiteral("; your settings file was left as it was.");
  else
    text += QLatin1Char('.');
  reinit.reset();
  prog.ui.msgBox(text, platform::mb::OKOnly | platform::mb::Exclamation);
}

QString wysiwyg::reinit_failed(const platform::RuntimeError &failure) {
  const Reinit r = reinit.value_or(Reinit{});
  reinit.reset();
  // The program cannot go on: its own values would only replace the user's for nothing.
  const bool restored = r.leftAsItWas || (r.hadSettings && write_file(prog.ini.path(), r.settings));
  QString text = first_failure(r.database, r.reason);
  if (r.database.trimmed().isEmpty())
    text += QStringLiteral(", and it could not be read from ") + stock_source(dg.def_database, failure_reason(failure));
  else if (QFileInfo(r.database).absoluteFilePath() != QFileInfo(dg.def_database).absoluteFilePath())
    text += QStringLiteral(" nor from ") + stock_source(dg.def_database, failure_reason(failure));
  text += QLatin1Char('.');
  if (restored) text += QStringLiteral(" Your settings file was left as it was.");
  return text;
}
