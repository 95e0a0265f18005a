#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace platform {
class Database;
}

// The page database's queries and statements. User text and ids are always parameters;
// names compare without regard to letter case, of any alphabet, in every query (the name
// test, the search).
namespace page_sql {

inline const QString kNameTaken =
    QStringLiteral("Select name from save_page where page_type = ? and casefold(name) = casefold(?)");
// The search: the name contains the text anywhere, taken literally.
inline const QString kSearch =
    QStringLiteral("SELECT * FROM save_page where page_type = ? and instr(casefold(name), casefold(?)) > 0");
inline const QString kPageById = QStringLiteral("SELECT * FROM save_page where id = ? and page_type = ?");
inline const QString kBarcodes = QStringLiteral("SELECT * FROM save_barcode where PAGEID = ?");
inline const QString kTexts = QStringLiteral("SELECT * FROM save_text where PAGEID = ?");
inline const QString kPictures = QStringLiteral("SELECT * FROM PICTURE_DATA where PAGE_ID = ?");
inline const QString kLines = QStringLiteral("SELECT * FROM save_lines where pid = ?");
inline const QString kShapes = QStringLiteral("SELECT * FROM save_shapes where pageid = ?");

// The deletes of a re-save, in their order; PICTURE_DATA compares the id as text.
struct Delete {
  const char *sql;
  bool idAsText;
};
inline constexpr Delete kDeletes[] = {
    {"delete from save_page where id = ?", false},        {"delete from save_barcode where pageid = ?", false},
    {"delete from save_text where pageid = ?", false},    {"delete from save_lines where pid = ?", false},
    {"delete from PICTURE_DATA where PAGE_ID = ?", true}, {"delete from save_shapes where pageid = ?", false},
};

// Adds the texts' italic column to a database made before it; nothing when it is there.
void addItalicColumn(platform::Database &db);

// The page type the lookup and the name test filter on: 2 for a template, else 1.
inline int pageType(int16_t curPageType) { return curPageType == 2 ? 2 : 1; }

// A page id's parameter: the number for the number columns, its digits for PICTURE_DATA.
// An id that is not all digits (it only ever comes from the database) is refused.
QVariant idNumber(const QString &digits);
QVariant idText(const QString &digits);

}  // namespace page_sql
