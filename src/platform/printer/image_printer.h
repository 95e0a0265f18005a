#pragma once

#include "platform/printer/printer.h"

#include <QImage>
#include <QList>

namespace platform {

// A printer that keeps every document it was given, with its state and its pages drawn as
// images at its resolution (300 dpi unless told otherwise), for the tests to look at. It
// prints copies itself, so a document keeps the number of copies asked for and its pages once.
class ImagePrinter : public Printer {
 public:
  explicit ImagePrinter(int dpi = 300);
  ~ImagePrinter() override { KillDoc(); }

  struct Document {
    enum State { Open, Ended, Killed };
    State state = Open;
    int copies = 1;
    QList<QImage> pages;
  };
  QList<Document> documents;
  int runs = 0;  // print runs begun

  int dpi() const { return dpi_; }
  void setPaperSize(const QSizeF &inches) override { paper_ = inches; }
  QSizeF paperSize() const override { return paper_; }
  bool startRun() override;

 protected:
  QPaintDevice *beginDocument() override;
  void nextPage(QPainter &painter) override;
  void endDocument() override;
  void killDocument() override;

 private:
  QImage blankPage() const;

  int dpi_;
  QSizeF paper_{8.5, 11};
};

}  // namespace platform
