#pragma once

#include "app/objects.h"
#include "platform/database.h"
#include "shared/error_report.h"
#include "shared/program.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPainter;
class PageSurface;
class LinePalette;
class HandleBox;
struct MergeRun;

namespace platform {
class BarCode;
class CommonDialog;
struct Picture;
class ElasticFrame;
class ImageBox;
class ImageMan;
class PageScroller;
class PictureButton;
class Printer;
class RoText;
class XLabel;
}  // namespace platform

// The main window: the page, its objects and tools, the menus and the status bar.
// Its routines live in one source file per concern (settings, layout, grid, ...).
class wysiwyg : public QMainWindow {
  Q_OBJECT
 public:
  explicit wysiwyg(Program &program);
  ~wysiwyg() override;

  Program &prog;
  design_globals &dg;
  print_globals &pg;

  // The main half of the start-up.
  void load();

  // ---- settings file ----
  void check_ini_file();
  void setup_hard_defaults();
  // The built-in values in memory, the file untouched.
  void hard_default_values();
  void write_ini_defaults();
  void get_ini_defaults();
  void set_defaults();
  // After the label stock failed to load from the settings' database: the user's file kept
  // beside it as zorbel.ini.bak (or .bak2, .bak3, ... when taken), then the built-in defaults,
  // written to the file only when that copy is on the disk.
  void try_reinit(const platform::RuntimeError &failure);
  // The label stock loaded after try_reinit: the user is told what happened.
  void report_reinit();
  // It failed once more: the fatal report's text. The user's own settings file is put back.
  QString reinit_failed(const platform::RuntimeError &failure);
  // The settings file could not be written when recreated: this run keeps the built-in values.
  bool ini_unwritable = false;
  // What try_reinit replaced: the database that failed and why, the user's settings file.
  struct Reinit {
    QString database, reason, backup;  // backup empty: no copy could be kept
    QByteArray settings;
    bool hadSettings = false;
    bool leftAsItWas = false;  // a settings file without a copy: not replaced
  };
  std::optional<Reinit> reinit;

  // ---- error report ----
  void show_error(int32_t err, const QString &error, bool fatal, const QString &routine);
  // A trap that reports through show_error (not fatal) under the routine's name.
  ErrorTrap trap(const QString &routine);

  // ---- label stock and page layout ----
  void get_labeltypes();
  void setup_screen();
  void setup_label_layout();

  // ---- grid ----
  void show_grid();

  // ---- selection handles ----
  void setup_handles();
  void hidehandles();
  void showhandles(const QString &handletype);
  void display_line_handles();
  void Handles_MouseDown(int index, int button, int shift, float x, float y);
  // Places a handle's top-left corner (inches).
  void placeHandle(int index, double left, double top);
  // Places the four corner handles of an object: 1, 2, 4, 5 (first = 1) or 9 to 12
  // (first = 9), each `offset` inches up and left of its corner.
  void placeCornerHandles(int first, const QRectF &object, double offset);
  bool handle_drag = false;
  int16_t drag_handle = 0;
  int16_t edit_line = 0;

  // ---- creating objects ----
  void cmdbarcode_Click();
  void cmdtext_click();
  void cmdpicture_click();
  void cmdlinetool_Click();
  void cmdshape_Click();
  void barcodecode_Change();
  void VSElastic13_MouseDown(int button, int shift, float x, float y);
  // The border width of the green sample of the line-width palette; 0 when none is green.
  int current_line_width() const;
  // Unloads the real barcodes, texts, pictures and shapes, hides every line and sets the
  // four counters back to 2.
  void clear_objects();
  // The next place at the top of the stacking order of lines and shapes.
  int bringGraphicToFront();

  // ---- mouse on the page surface ----
  void picture1_mousedown(int button, int shift, float x, float y);
  void picture1_mousemove(int button, int shift, float x, float y);
  void picture1_mouseup(int button, int shift, float x, float y);
  void handle_drag_step(float x, float y);
  bool line_grabbed = false;
  int16_t line_grab_x1 = 0, line_grab_y1 = 0;
  int16_t obj_grab_x = 0, obj_grab_y = 0;

  // ---- mouse on barcodes, texts and pictures ----
  void barcode_mousedown(int index, int button, int shift, float x, float y);
  void barcode_mousemove(int index, int button, int shift, float x, float y);
  void barcode_mouseup(int index, int button, int shift, float x, float y);
  void barcode_click(int index);
  void barcode_resized(int index);
  void getcurrentattrib(int16_t index);
  void text1_MouseDown(int index, int button, int shift, float x, float y);
  void text1_MouseMove(int index, int button, int shift, float x, float y);
  void text1_MouseUp(int index, int button, int shift, float x, float y);
  void MhPicture1_MouseDown(int index, int button, int shift, float x, float y);
  void MhPicture1_MouseMove(int index, int button, int shift, float x, float y);
  void MhPicture1_MouseUp(int index, int button, int shift, float x, float y);
  bool obj_drag = false;
  bool obj_moving = false;
  bool placing_barcode_ = false;  // the barcode tool is setting up a new barcode
  // The barcode pressed last, whose left edge `bar_keep_left` holds; none once it is gone.
  QPointer<platform::BarCode> pressed_barcode_;

  // ---- keyboard ----
  void Form_KeyDown(int keyCode, int shift);

  // ---- stretching ----
  void StretchPicTop(float x, float y, int handle);
  void StretchPicBottom(float x, float y, int handle);
  void STRETCHTEXTTOP(float x, float y, int handle);
  void STRETCHTEXTBOTTOM(float x, float y, int handle);
  void stretchshapetop(float x, float y, int handle);
  void stretchshapebottom(float x, float y, int handle);
  void stretchbartop(float x, float y);
  void stretchbarbottom(float x, float y);
  void MoveEastBorder(int16_t x, int16_t y);
  void MoveWestBorder(int16_t x, int16_t y);

  // ---- stacking, delete, clear ----
  void cmdbringfront_Click();
  void cmdsendback_Click();
  void mnudelete_Click();
  void cmderase_Click();
  void cmdclearpage_Click();
  void clear_page();

  // ---- printing ----
  void cmdprint_Click();
  void mnuTempPrintSetup_Click();
  // The run time's printer: Qt's (CUPS printers and PDF files) unless a test gave another.
  platform::Printer &printer();
  std::shared_ptr<platform::Printer> Printer;

  // ---- clipboards and copy to all ----
  // The Edit menu's clipboard items (the wysiwyg constructor connects them).
  void connectClipboards();
  void mnucut_click();
  void mnucopy_click();
  void mnupaste_Click();
  void mnucleariclip_Click();
  void mnucutwin_click();
  void mnucopywin_click();
  void mnupastewin_Click();
  void mnuclearwclip_Click();
  void mnucopyall_Click();
  // -1 when (left, top) lies in label 1 (left and top edges inside, right and bottom outside).
  int16_t det_control(double top, double left, double height, double width) const;
  // True when either end of the line lies in label 1.
  bool det_line(double x1, double y1, double x2, double y2) const;
  // Copies element `source` of the kind `cntype` ("BARCODE", "LINE", "SHAPE", "PICTURE",
  // "TEXT") onto labels 2 to n; false when no further element of the kind could be created.
  bool copy_to_all_labels(int source, const QString &cntype);
  // A barcode drawn as a bitmap: the symbol at the top left, `margin` inches of background
  // right of and below it (through Picture4).
  QImage barcode_bitmap(platform::BarCode &b, double margin);
  // Writes a pasted picture to a new hidden bitmap file; returns its path (error 75 when no
  // folder takes it).
  QString write_pasted_bitmap(const QImage &bitmap) const;
  // Copy of a barcode to the system clipboard: emptied, then the bitmap with a thin margin.
  void copy_barcode_bitmap(platform::BarCode &bar, const ErrorTrap &t);
  // The selected barcode, text or picture while its element still exists (it may be
  // hidden); nullptr when nothing is selected or a clear has unloaded it.
  QWidget *clip_source() const;

  // ---- events ----
  void labeltype_Click();
  void labeltype_KeyPress(int keyAscii);
  void mnuexit_Click();
  void mnuabout_Click();
  void mnushowgrid_Click();

  // ---- options dialogs ----
  void mnupageprop_Click();
  void mnugidsettings_Click();
  void mnuprogdefaults_Click();

  // ---- merge and serial data ----
  // Connects File > Merge Data Source and File > Serial Data Source and watches the page's
  // barcodes and texts, so that any change of them marks the field tables dirty.
  void setup_merge_data();
  void tmplt_cntrl_comp();
  int16_t func_add_data_field(const QString &name);
  void merge_reset_text();
  // Takes every collected object's text as it stands now as the design text that
  // merge_reset_text puts back: an edit since the collection is the user's design.
  void capture_design_texts();
  // A collected entry's object, or nullptr when it is no longer on the page.
  platform::BarCode *collected_barcode(const merge_barcode_rec &entry) const;
  platform::XLabel *collected_text(const merge_text_rec &entry) const;
  void mnumdatasource_Click();
  void mnusdatasource_Click();
  bool OpenDataSource();
  QString get_next_data_record();
  void f_pop_data_fields_db();
  void f_pop_data_fields_file();
  // Closes the merge text file (file 10) and the merge table's reader, if open.
  void close_merge_source();
  // One message for a merge source the open cannot use; the print says nothing more.
  void refuse_merge_source(const QString &text);
  bool OpenSerialDataSource(double &start);
  // Writes the counter row's next start only where the row still holds what this run last
  // read or wrote; another run moved it: a message naming the counter, and false.
  bool update_serial_start(double start);
  // Before the printer dialog of a run from a counter row: false (and the user told why)
  // when the row cannot be written, so that nothing is printed whose numbers would be lost.
  bool serial_counter_writable();
  std::shared_ptr<MergeRun> merge_run;
  // ---- end of merge and serial data ----

  // ---- page storage ----
  // Saving (the Save button, File > Save and Save As) and opening pages and templates; the
  // three commands that start a fresh page. While a save or an open runs, input to the main
  // window is refused (a BusyScope).
  void cmdsave_click();
  void mnusave_Click();
  void mnusaveas_Click();
  void mrg_delete_form(QString &del_id, int16_t &del_ok);
  void mnuopen_Click();
  void show_all_barcodes();
  void show_all_text();
  void show_all_lines();
  void show_all_pics();
  void show_all_shapes();
  void mnunew_Click();
  void mnudesign_Click();
  void mnutemplate1_Click();
  void connectStorage();
  // The rows a save would write for the page as it stands (ids left out).
  QStringList page_snapshot();
  // Before the program ends: false when the user keeps it (Cancel, or a save that did not
  // complete); asks about saving when the page differs from the one last saved or opened, or,
  // never saved or opened, when it holds objects.
  bool may_end();
  bool save_completed = false;  // the last save command wrote the page
  QStringList saved_page;       // page_snapshot() at the last save or open (never empty), or empty
  bool open_damaged = false;    // the page opened with objects that could not be loaded
  int loader_errors = 0;
  platform::Recordset open_shapes;  // the opened page's shapes, read with its other rows
  // ---- end of page storage ----

  // ---- table maintenance ----
  // The Maintenance menu: the label stock, the saved pages and templates, the serial counters
  // and a merge table in the maintenance window.
  void connectMaintenance();
  void mnumodifyldb_Click();
  void mnu_mnt_pagedb_Click();
  void mnu_mnt_mrgdb_Click();
  void mnu_mnt_serial_Click();
  void mnu_mnt_data_Click();
  // ---- end of table maintenance ----

  // Above 0 while a BusyScope lives (app/busy.h): the window refuses its input, and
  // setup_rotext lets no events run of its own.
  int busy_depth = 0;
  bool busy_escape_passes = false;

  // The status text (VSElastic3's own caption).
  void setStatusText(const QString &text);
  QString statusText() const;

  // ---- controls ----
  platform::ElasticFrame *VSElastic1;  // top bar
  QLabel *lblbarcodetype;
  QLabel *lblbarcodecode;
  platform::ElasticFrame *VSElastic2;  // tool palette
  platform::PictureButton *cmdpoint, *cmdclearpage, *cmdbarcode, *cmdtext, *cmdlinetool, *cmdshape, *cmdpicture,
      *cmderase, *cmdprint, *cmdsave, *cmdbringfront, *cmdsendback;
  LinePalette *VSElastic13;
  platform::ElasticFrame *VSElastic4;  // work area
  QComboBox *labeltype;
  platform::ElasticFrame *MhMDI1;
  platform::PageScroller *VBAScroll1;
  PageSurface *Picture1;
  platform::ElasticFrame *VSElastic3;  // status bar
  platform::ElasticFrame *VSElastic7, *VSElastic9, *VSElastic6, *VSElastic5;
  platform::ElasticFrame *VSElastic12;  // hidden holder
  platform::DataControl *Data1, *Data2, *Data3, *Data4, *Data5, *Data6, *Datamerge, *dataserial;
  QListWidget *List3;
  QLineEdit *barcodecode;

  // The page objects (elements 0 and 1 are hidden templates; lines: element 0).
  ControlArray<platform::BarCode> BarCode1;
  ControlArray<platform::XLabel> text1;
  ControlArray<platform::ImageBox> mhpicture1;
  ControlArray<LineObject> Line1;
  ControlArray<ShapeObject> Shape1;
  ControlArray<HandleBox> Handles;
  // The internal clipboard's holders.
  platform::BarCode *CLIPBAR;
  platform::XLabel *cliptext;
  platform::ImageBox *Image1;
  ShapeObject Shape2;
  LineObject Line8;
  // Scratch boxes: measuring a picture, a bitmap for a clipboard; the pasted bitmap.
  platform::ImageBox *Picture4;
  platform::ImageBox *Picture5;
  platform::RoText *RoText1;
  platform::ImageMan *ImageMan1;
  platform::CommonDialog *CMDialog1;

  // A page object's (or handle's) position and size in inches on the page surface: the
  // model values it holds itself (platform::PlacedWidget), never its pixels. The setters raise
  // 380 for a value that is not a number, a size below zero or a place far off the page; any
  // other widget raises 438.
  double objLeft(const QWidget &w) const;
  double objTop(const QWidget &w) const;
  double objWidth(const QWidget &w) const;
  double objHeight(const QWidget &w) const;
  void setObjLeft(QWidget &w, double inches) const;
  void setObjTop(QWidget &w, double inches) const;
  void setObjWidth(QWidget &w, double inches) const;
  void setObjHeight(QWidget &w, double inches) const;
  // The page window's scroll position in twips (the corner of the page in view).
  double scrollXTwips() const;
  double scrollYTwips() const;

  // Menu items by name (mnufile, mnunew, ...).
  QAction *menuItem(const QString &name) const;
  QMenu *menu(const QString &name) const;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  void buildFrames();
  void buildPalette();
  void buildWorkArea();
  void buildStatusBar();
  void buildHidden();
  void buildMenus();
  void buildObjects();
  std::unique_ptr<platform::BarCode> makeBarcode(int index, const platform::BarCode *templ);
  std::unique_ptr<platform::XLabel> makeText(int index, const platform::XLabel *templ);
  std::unique_ptr<platform::ImageBox> makePicture(int index, const platform::ImageBox *templ);
  std::unique_ptr<HandleBox> makeHandle(int index, const HandleBox *templ);
  void drawLinesAndShapes(QPainter &p);
  int topGraphicZ_ = 0;
  void connectTools();
  void sizePageWindow();
  // Runs one step of the load; a failing step is reported and tried again, a few times.
  void loadStep(const std::function<void()> &step);
  // The label-page layout shared by setup_screen and setup_label_layout.
  void layout_label_page();
  void layout_template_view();
  void pointAllDataControls(const QString &database);
  void placeShapeHandles(const ShapeObject &s);
  void placeObjectHandles(const QWidget &w);
  void showObjectHandles();
  bool edit_shape(ShapeObject &shape);
  void pass_move_to_page(const QWidget &w, int button, int shift, float x, float y);
  void object_drag_step(QWidget &w, float x, float y, bool hideAll);
  // The user moved or sized `w`: when it is the pressed barcode, its resize keeps this left edge.
  void user_placed(const QWidget &w);
  void replace_picture(platform::ImageBox &pic, const ErrorTrap &t);
  void delete_selection();
  bool keyPreview(QObject *watched, QEvent *event);
  const QEvent *lastKeyEvent_ = nullptr;
  QPointer<QWidget> lastKeyTarget_;
  QPointF snapped(float x, float y) const;
  bool stretch_handles(int first, int handle, QPointF p, QRectF &rect);
  void stretch_widget(QWidget &w, int handle, float x, float y, double topShift, double heightGrow);
  void stretch_barcode(float x, float y, bool leadingEdge);
  QWidget *selected_widget() const;
  void restack(bool front, const char *lineMessage, const char *shapeMessage);
  // The picture file dialog of the picture tool and of a right press on a picture: an empty
  // path after a cancel, which has been undone already.
  QString choose_picture_file(const char *filter, const ErrorTrap &t);
  // Presses the selector again and restores the pointer; `placed`: a picture was given.
  void end_picture_choice(bool placed);
  // Gives a picture object a picture at its natural size (through the measuring box).
  void show_picture(platform::ImageBox &box, const platform::Picture &picture, const QString &path);

  std::map<QString, QAction *> items_;
  std::map<QString, QMenu *> menus_;
};

// The run time's key codes the main window acts on.
inline constexpr int KeyDelete = 46;
inline constexpr int KeyEscape = 27;
int key_code(const QKeyEvent &e);

// Screen twips from a window's design size.
int twipsX(const Program &p, double twips);
int twipsY(const Program &p, double twips);
