#pragma once

#include "platform/database.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class Ui;

// The rows of one table as a grid edits them: one row at a time is in editing, its changed
// cells held until the row is written (`submitRow`), which writes them in one transaction by
// the row's key. The last row is an empty one for adding, where adding is allowed.
class TableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TableModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

  // Reads the rows; see TableRows. Anything shown before is dropped.
  void open(std::shared_ptr<Database> db, const QString &table, const QStringList &columns = {},
            const QString &filter = {}, const QVariantList &params = {});
  // Shows nothing.
  void close();
  bool isOpen() const { return rows_.has_value(); }
  const TableRows *rows() const { return rows_ ? &*rows_ : nullptr; }

  // Whether the empty row for adding is offered (and rows can be written at all).
  void setAllowAdd(bool allow);
  bool allowAdd() const { return allowAdd_ && isOpen() && !rows_->readOnly(); }
  bool readOnly() const { return !isOpen() || rows_->readOnly(); }
  // The row for adding, or -1.
  int addRow() const { return allowAdd() ? stored_ : -1; }

  // The row in editing (changed cells not yet written), or -1.
  int editingRow() const { return editRow_; }
  // Writes the row in editing; false (and the row stays in editing) when the database
  // refused it, with the reason in lastError.
  bool submitRow();
  // Forgets the changes of the row in editing.
  void revertRow();
  // Deletes stored rows (the row for adding is passed over); false when refused.
  bool removeStoredRows(const QList<int> &rows);
  const QString &lastError() const { return lastError_; }
  // A check of the text typed into the column named `column`, run as the row is written:
  // the text of its refusal, or an empty text. A refused row stays in editing, as one the
  // database refuses.
  using ValueCheck = std::function<QString(const QString &typed)>;
  void setValueCheck(const QString &column, ValueCheck check) { checks_[column] = std::move(check); }

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::optional<TableRows> rows_;
  int stored_ = 0;  // the stored rows as the views know them
  bool allowAdd_ = true;
  int editRow_ = -1;
  QMap<int, QVariant> changes_;  // column -> typed value (a null QVariant for an emptied cell)
  QString lastError_;
  QMap<QString, ValueCheck> checks_;  // by column name
};

// A data grid over a TableModel: cells edited in place, a row written when the user leaves
// it (another row, or `leaveRow` before the window closes), Delete on the rows whose
// selector (the row heading) is marked, the row after them current, Esc undoing the row in
// editing. A row the database refuses is reported in a message box and stays current,
// highlighted and in editing. Tab and Shift+Tab go along the row and on to the next or
// previous row, never round from the last row to the first.
class DataGrid : public QTableView {
  Q_OBJECT
 public:
  DataGrid(Ui &ui, QWidget *parent = nullptr);

  TableModel *tableModel() const { return model_; }
  // Ends the editing of the current row as leaving it would; false when it was refused.
  bool leaveRow();
  // Deletes the marked rows; false when refused.
  bool deleteMarkedRows();

 protected:
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
  void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;

 private:
  void commitOpenEditor();
  void report();

  Ui &ui_;
  TableModel *model_;
  QPointer<QWidget> editor_;
  bool returning_ = false;
  // The selection was made on the row selectors: only then does Delete delete rows (in a
  // table of one column a selected cell is a selected row too).
  bool rowsMarked_ = false;
  // The cursor went back to a refused row: until the next press or key, nothing else is
  // selected.
  bool keptOnRefusal_ = false;
};

}  // namespace platform
